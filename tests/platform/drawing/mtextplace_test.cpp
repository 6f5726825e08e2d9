// Multi-line texts another program wrote hang from their insertion point by
// their attachment point (top, middle or bottom row; left, centre or right
// column): the drawing window paints them there and their box, which picks
// and zooms go by, lies there, also after our save. One made here hangs
// from its top left.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "platform/drawing/drawing.h"
#include "platform/drawing/drawingview.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

using namespace platform;

namespace {

// Nine texts "WALL", 10 high, each at its own insertion point (100 * a, 0)
// with attachment point a.
const char* const writer = R"PY(
import sys, ezdxf
doc = ezdxf.new("R2000")
for a in range(1, 10):
    doc.modelspace().add_mtext("WALL", dxfattribs={"insert": (100 * a, 0), "char_height": 10,
                                                 "attachment_point": a})
doc.saveas(sys.argv[1])
)PY";

// Where a box lies against its text's insertion point, in text heights:
// the side its attachment names must be within a third of a height of it.
void expectplaced(const Box3& box, int a, double insertx, const std::string& what) {
    SCOPED_TRACE(what + " attachment " + std::to_string(a));
    const double h = 10, tolerance = h / 3;
    ASSERT_GT(box.max.x - box.min.x, h);  // the text's width, four letters
    const int column = (a - 1) % 3, row = (a - 1) / 3;
    const double x = column == 0 ? box.min.x : column == 1 ? (box.min.x + box.max.x) / 2 : box.max.x;
    const double y = row == 0 ? box.max.y : row == 1 ? (box.min.y + box.max.y) / 2 : box.min.y;
    EXPECT_NEAR(x, insertx, tolerance);
    EXPECT_NEAR(y, 0, tolerance);
}

void expectdrawing(const Document& doc, const std::string& what) {
    std::map<int, Box3> shown;
    for (const DisplayItem& item : displaylist(doc, 0.1, nullptr))
        if (item.kind == DisplayItem::Kind::Text && item.entity) shown[mtextattachment(*item.entity)] = item.box;
    int texts = 0;
    for (Entity* e : doc.modelspace()) {
        if (e->kind != EntityKind::MText) continue;
        ++texts;
        const int a = mtextattachment(*e);
        const double insertx = 100.0 * a;
        ASSERT_NEAR(e->p1.x, insertx, 1e-9);
        Point3 lower, upper;
        e->GetBoundingBox(lower, upper);
        expectplaced(Box3{lower, upper}, a, insertx, what + ", its box");
        ASSERT_TRUE(shown.contains(a)) << a;
        expectplaced(shown[a], a, insertx, what + ", painted");
    }
    EXPECT_EQ(texts, 9);
}

}  // namespace

TEST(MTextPlace, HangsByItsAttachmentPointPaintedBoxedAndSaved) {
    testsupport::TempRoot root;
    const std::string theirs = root.host("theirs.dxf"), script = root.host("write.py");
    std::ofstream(script) << writer;
    testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + theirs + "'");
    auto doc = Document::open(theirs);
    expectdrawing(*doc, "read");
    const std::string ours = root.host("ours.dxf");
    doc->save(ours);
    expectdrawing(*Document::open(ours), "saved");

    // One made here: its top left at its insertion point.
    Document made;
    Entity* e = made.AddMText("WALL", {100, 0, 0}, 10, 0);
    EXPECT_EQ(mtextattachment(*e), 1);
    Point3 lower, upper;
    e->GetBoundingBox(lower, upper);
    expectplaced(Box3{lower, upper}, 1, 100, "made here");
}
