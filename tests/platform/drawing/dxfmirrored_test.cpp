// Entities another program placed in the plane of an extrusion other than
// the drawing's own (a mirror's (0,0,-1), or any other) are read where
// their author put them: each one's box is the box python3-ezdxf gives
// the same file. Moved and saved, they are where they were moved for
// ezdxf too, the save audits clean, and read back and saved again it
// gives the same bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

using namespace platform;
using nlohmann::json;

namespace {

// "write FILE": mirrored polylines (one with an arc and an elevation),
// texts (left, turned, aligned right), inserts (one turned and scaled, one
// with an attribute), an arc,
// a circle and a multi-line text as a mirror leaves them, and a polyline
// in a tilted plane. "boxes FILE": the audit's findings and each
// model-space entity's box by handle.
const char* const script = R"PY(
import sys, json, ezdxf
from ezdxf import bbox
if sys.argv[1] == "write":
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    m = {"extrusion": (0, 0, -1)}
    doc.blocks.new("B").add_lwpolyline([(0, 0), (4, 0), (4, 2)])
    msp.add_lwpolyline([(10, 0), (20, 0), (20, 5), (10, 5)], close=True, dxfattribs=m)
    msp.add_lwpolyline([(10, 10, 0, 0, 0.5), (20, 10), (20, 15)], dxfattribs=dict(m, elevation=3))
    msp.add_polyline2d([(10, 20), (20, 20), (20, 25)], dxfattribs=m)
    msp.add_text("MIRRORED", dxfattribs=dict(m, insert=(10, 30), height=2.5))
    msp.add_text("TURNED", dxfattribs=dict(m, insert=(10, 35), height=2.5, rotation=30))
    t = msp.add_text("RIGHT", dxfattribs=dict(m, height=2.5))
    t.set_placement((10, 40), align=ezdxf.enums.TextEntityAlignment.TOP_RIGHT)
    msp.add_blockref("B", (10, 50), dxfattribs=dict(m, rotation=90, yscale=1.5))
    i = msp.add_blockref("B", (10, 90), dxfattribs=m)
    i.add_attrib("TAG", "VALUE", insert=(10, 85), dxfattribs=dict(m, height=2.5))
    msp.add_arc((10, 60), 3, 30, 120, dxfattribs=m)
    msp.add_circle((10, 70), 2, dxfattribs=m)
    msp.add_mtext("MTEXT", dxfattribs=dict(m, insert=(-10, 80), char_height=2.5, text_direction=(-1, 0, 0)))
    msp.add_lwpolyline([(1, 2), (6, 2), (6, 9)], dxfattribs={"extrusion": (1, 2, 3)})
    doc.saveas(sys.argv[2])
else:
    doc = ezdxf.readfile(sys.argv[2])
    a = doc.audit()
    out = {"audit": [str(e.message) for e in a.errors] + [str(f.message) for f in a.fixes], "boxes": {}}
    for e in doc.modelspace():
        b = bbox.extents([e])
        kind = e.dxftype() + (" ATTRIB" if e.dxftype() == "INSERT" and e.attribs else "")
        out["boxes"][e.dxf.handle] = {"type": kind, "box": list(b.extmin) + list(b.extmax)}
    print(json.dumps(out))
)PY";

json run(testsupport::TempRoot& root, const std::string& mode, const std::string& file) {
    const std::string py = root.host("mirrored.py");
    std::ofstream(py) << script;
    const std::string out =
        testsupport::commandoutput("/usr/bin/python3 '" + py + "' " + mode + " '" + file + "' 2>/dev/null");
    if (mode == "write") return {};
    try {
        return json::parse(out);
    } catch (const std::exception&) {
        ADD_FAILURE() << out;
        return json::object();
    }
}

std::string bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines and arcs agree to ezdxf's flattening of arcs; a text's letters
// are measured in another font there, so its box agrees to a part of its
// height (a text read in the wrong place is off by its width or more).
double tolerance(const std::string& type) { return type.find("TEXT") != std::string::npos || type.find("ATTRIB") != std::string::npos ? 1.5 : 1e-3; }

// Each entity's box against ezdxf's, shifted by dx.
void expectboxes(const Document& doc, const json& theirs, double dx, const std::string& what) {
    ASSERT_TRUE(theirs.contains("boxes")) << theirs;
    EXPECT_EQ(theirs["boxes"].size(), 12u) << what;
    for (const auto& [handle, b] : theirs["boxes"].items()) {
        SCOPED_TRACE(what + ": " + b["type"].get<std::string>() + " " + handle);
        const Entity* e = doc.HandleToObject(handle);
        ASSERT_NE(e, nullptr);
        const Box3 mine = e->boundingbox();
        const double tol = tolerance(b["type"]);
        const auto& v = b["box"];
        EXPECT_NEAR(mine.min.x, v[0].get<double>() + dx, tol);
        EXPECT_NEAR(mine.min.y, v[1].get<double>(), tol);
        EXPECT_NEAR(mine.min.z, v[2].get<double>(), tol);
        EXPECT_NEAR(mine.max.x, v[3].get<double>() + dx, tol);
        EXPECT_NEAR(mine.max.y, v[4].get<double>(), tol);
        EXPECT_NEAR(mine.max.z, v[5].get<double>(), tol);
    }
}

TEST(DxfMirrored, EntitiesInOtherPlanesLieWhereEzdxfPutsThemMovedSavedAndReadAgain) {
    testsupport::TempRoot root;
    const std::string file = root.host("mirrored.dxf"), saved = root.host("moved.dxf"),
                      again = root.host("again.dxf");
    run(root, "write", file);
    const json theirs = run(root, "boxes", file);
    auto doc = Document::open(file);
    expectboxes(*doc, theirs, 0, "read");

    // Painted where its box is: a text seen from behind stands on the
    // other side of its baseline.
    for (const DisplayItem& item : displaylist(*doc, 0.01, nullptr)) {
        if (item.kind != DisplayItem::Kind::Text || item.entity->kind != EntityKind::Text) continue;
        SCOPED_TRACE(item.text);
        const Box3 box = item.entity->boundingbox();
        EXPECT_NEAR(item.box.min.y, box.min.y, 1e-9);
        EXPECT_NEAR(item.box.max.y, box.max.y, 1e-9);
        EXPECT_LT(item.widthfactor, 0);  // its letters read backwards
    }

    // Moved +5 here: +5 for ezdxf too.
    for (Entity* e : doc->modelspace()) e->Move({0, 0, 0}, {5, 0, 0});
    expectboxes(*doc, theirs, 5, "moved");
    doc->save(saved);
    const json moved = run(root, "boxes", saved);
    EXPECT_EQ(moved["audit"], json::array()) << moved;
    ASSERT_TRUE(moved.contains("boxes")) << moved;
    for (const auto& [handle, b] : theirs["boxes"].items()) {
        SCOPED_TRACE("saved: " + b["type"].get<std::string>() + " " + handle);
        ASSERT_TRUE(moved["boxes"].contains(handle));
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(moved["boxes"][handle]["box"][i].get<double>(),
                        b["box"][i].get<double>() + (i % 3 == 0 ? 5 : 0), 1e-3)
                << i;
    }

    // Read back, where it was saved. Saved again, the same bytes: an angle
    // mirrored there and back is the one read (a tilted plane's points
    // pass through its axes, and may differ in the last digit).
    auto back = Document::open(saved);
    expectboxes(*back, theirs, 5, "read back");
    for (Entity* e : back->modelspace())
        if (!(e->normal.x == 0 && e->normal.y == 0 && e->normal.z < 0)) e->Delete();
    back->save(again);
    auto third = Document::open(again);
    const std::string last = root.host("last.dxf");
    third->save(last);
    EXPECT_TRUE(bytes(again) == bytes(last));
}

}  // namespace
