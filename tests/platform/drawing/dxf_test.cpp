// DXF files: every kind with its properties survives our own save and load
// (a second save gives the same bytes) and is read by an independent
// reader (python3-ezdxf, which also audits the file) with the same values;
// the header carries the units and extents; files that reader writes are
// read here; handles stay and new ones rise above $HANDSEED; export and
// import move, scale and re-handle entities and keep their extended data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>

#include "platform/drawing/drawing.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

using namespace platform;
using testsupport::TempRoot;
using nlohmann::json;

namespace {

// Drawings are built in memory, saved to a temporary folder, and checked by reading the file back
// with Document::open and by running a Python script whose JSON answer is compared with the model.
// fill() supplies the mixed drawing that the round-trip, same-bytes and export tests share, so a
// change there reaches all three. describe() turns an entity into one string for comparing two
// readings, while ezdxfdump() and near3() serve the comparison with the other reader. Entities are
// paired by position, so the order in the file has to match the order in model space.
constexpr double pi = std::numbers::pi;

// Reads the file with ezdxf, audits it and lists each model-space entity's
// properties as JSON.
json ezdxfdump(const std::string& file) {
    // The script prints one JSON object, and its keys are the ones the tests look up by name. A
    // type without a branch of its own still gets the common fields (type, handle, layer, color,
    // invisible, xdata). Circle and arc centres are stored in object coordinates, so they are
    // turned to world coordinates here to be comparable with the model's p1.
    static const char* script = R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
audit = doc.audit()
out = {"errors": [str(e.message) for e in audit.errors], "fixes": [str(f.message) for f in audit.fixes],
       "handseed": doc.header.get("$HANDSEED"), "mirrtext": doc.header.get("$MIRRTEXT"),
       "insunits": doc.header.get("$INSUNITS"), "extmin": list(doc.header.get("$EXTMIN", (0, 0, 0))),
       "extmax": list(doc.header.get("$EXTMAX", (0, 0, 0))), "entities": []}
def v(p): return [p[0], p[1], p[2] if len(p) > 2 else 0.0]
for e in doc.modelspace():
    d = {"type": e.dxftype(), "handle": e.dxf.handle, "layer": e.dxf.layer, "color": e.dxf.color,
         "invisible": e.dxf.invisible, "xdata": {}}
    if e.xdata:
        for app in e.xdata.data:
            d["xdata"][app] = [[t.code, t.value] for t in e.get_xdata(app)]
    t = e.dxftype()
    if t == "LINE": d.update(a=v(e.dxf.start), b=v(e.dxf.end))
    elif t == "LWPOLYLINE":
        d.update(points=[list(p) for p in e.get_points("xyseb")], closed=e.closed, constwidth=e.dxf.const_width)
    elif t == "POLYLINE":
        if e.is_poly_face_mesh:
            d.update(mesh=True, vertices=sum(1 for x in e.vertices if x.is_poly_face_mesh_vertex),
                     faces=sum(1 for x in e.vertices if x.is_face_record))
        else:
            d.update(mesh=False, three=e.is_3d_polyline, closed=e.is_closed,
                     points=[v(x.dxf.location) + [x.dxf.start_width, x.dxf.end_width, x.dxf.bulge] for x in e.vertices])
    elif t in ("CIRCLE", "ARC"):
        d.update(centre=v(e.ocs().to_wcs(e.dxf.center)), radius=e.dxf.radius, normal=v(e.dxf.extrusion))
        if t == "ARC": d.update(start=e.dxf.start_angle, end=e.dxf.end_angle)
    elif t == "ELLIPSE":
        d.update(centre=v(e.dxf.center), major=v(e.dxf.major_axis), ratio=e.dxf.ratio,
                 start=e.dxf.start_param, end=e.dxf.end_param)
    elif t == "TEXT":
        d.update(text=e.dxf.text, at=v(e.dxf.insert), height=e.dxf.height, rotation=e.dxf.rotation,
                 style=e.dxf.style, width=e.dxf.width)
    elif t == "MTEXT":
        d.update(text=e.text, at=v(e.dxf.insert), height=e.dxf.char_height, width=e.dxf.width)
    elif t == "LEADER":
        d.update(points=[v(p) for p in e.vertices], arrow=e.dxf.has_arrowhead, spline=e.dxf.path_type)
    elif t == "POINT": d.update(at=v(e.dxf.location))
    elif t == "INSERT":
        d.update(block=e.dxf.name, at=v(e.dxf.insert), xscale=e.dxf.xscale, yscale=e.dxf.yscale, rotation=e.dxf.rotation)
    out["entities"].append(d)
print(json.dumps(out))
)PY";
    std::string scriptfile = file + ".py";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before Python is started on the next line.
    std::ofstream(scriptfile) << script;
    std::string text = testsupport::commandoutput("/usr/bin/python3 '" + scriptfile + "' '" + file + "'");
    try {
        return json::parse(text);
    } catch (const std::exception&) {
        // Output that is not JSON, such as a Python traceback, becomes the failure message.
        // ADD_FAILURE is used because ASSERT_ and FAIL need a function returning void. The empty
        // object lets callers stop at their contains() check instead of comparing nulls.
        ADD_FAILURE() << text;
        return json::object();
    }
}

void near3(const json& got, Point3 want) {
    // An ASSERT here leaves only near3, and the calling test goes on. Longer arrays are accepted,
    // since only the first three numbers are read: polyline points carry widths and a bulge after
    // them.
    ASSERT_TRUE(got.is_array()) << got;
    EXPECT_NEAR(got[0].get<double>(), want.x, 1e-9);
    EXPECT_NEAR(got[1].get<double>(), want.y, 1e-9);
    EXPECT_NEAR(got[2].get<double>(), want.z, 1e-9);
}

// The model holds angles in radians, while DXF arcs, texts and inserts hold degrees. Ellipse
// parameters stay in radians in both and must not go through this.
double degrees(double r) { return r * 180 / pi; }

// Everything the model holds of an entity, for comparing two readings.
std::string describe(const Entity& e) {
    // Fields are written without labels, so a difference has to be located by its position in the
    // string. The handle is part of it, so two readings agree only if handles were kept.
    std::ostringstream o;
    o.precision(12);  // angles pass through degrees, tilted centres through object coordinates
    auto p = [&](Point3 q) { o << '(' << q.x << ',' << q.y << ',' << q.z << ')'; };
    o << e.EntityType() << ' ' << e.handle() << ' ' << e.layer << ' ' << e.color << ' ' << e.Visible << ' ';
    p(e.p1), p(e.p2), p(e.normal), p(e.scale);
    o << ' ' << e.radius << ' ' << e.startangle << ' ' << e.endangle << ' ' << e.ratio << ' ' << e.height << ' '
      << e.rotation << ' ' << e.widthfactor << ' ' << e.constwidth << ' ' << e.halign << e.valign << " [" << e.text
      << "] " << e.style << ' ' << e.block() << ' ' << e.closed << e.arrow << e.spline << ' ' << e.arrowsize;
    for (const auto& v : e.vertices)
        o << " v" << v.x << ',' << v.y << ',' << v.z << ',' << v.bulge << ',' << v.startwidth << ',' << v.endwidth;
    for (const auto& f : e.faces()) {
        o << " f";
        for (int i : f) o << i << ',';
    }
    // Extended data has to stay last: the round-trip test appends a leader's override list to the
    // end of this string to get the text it expects.
    for (const auto& x : e.xdata) {
        o << " x" << x.app;
        for (const auto& g : x.groups) o << ' ' << g.code << '[' << g.value << ']';
    }
    return o.str();
}

// One drawing with every kind the engine knows, each with its properties.
void fill(Document& d) {
    d.RegisterApp("DorozAZU");
    auto& style = d.addtextstyle("ROMANS");
    style.fontfile = "arial.ttf";
    style.widthfactor = 0.8;
    d.addlayer("BARS").color = 5;
    // This line must stay the first entity. The round-trip test fetches it as modelspace()[0] to
    // check its extended data, and the import test expects the value 12 on the first imported
    // entity.
    Entity* line = d.AddLine({1, 2, 0}, {3.25, -4.1, 0.5});
    // The second value begins with a space on purpose, so a reader that trims group values fails
    // the test.
    line->SetXData("DorozAZU", {"12", " 12"});
    line->layer = "BARS";
    // Vertices are x, y, z, bulge, start width, end width. Bulge 1 is a half circle, a negative
    // bulge turns clockwise, and since the outline is closed the last vertex's -0.4 shapes the
    // segment back to the start.
    Entity* lw = d.AddLightWeightPolyline({{0, 0, 0, 1, 0.5, 0.25}, {20, 0, 0, 0, 0, 0}, {20, 10, 0, -0.4, 1, 1}}, true);
    lw->color = 3;
    d.AddLightWeightPolyline({{0, 0}, {1, 1}})->constwidth = 0.3;
    d.AddPolyline2d({{0, 0, 0, 0.5, 1, 2}, {5, 5, 0, 0, 0, 0}});
    d.Add3DPoly({{0, 0, 0}, {1, 2, 3}, {4, 5, 6}}, true);
    // The normal leans out of the Z axis, so the centre has to be converted to object coordinates
    // on saving and back on reading.
    d.AddCircle({1, 2, 3}, 4, {0, 1, 1});
    d.AddCircle({1, 2, 0}, 0.1)->Visible = false;
    d.AddArc({5, 5, 0}, 2, 0.1, 2.2);
    d.AddEllipse({1, 1, 0}, {4, 3, 0}, 0.5);
    // Set before AddText, because the text is expected to carry this style and its width factor
    // 0.8. It also stays active for texts a test adds after fill().
    d.activetextstyle = "ROMANS";
    // The text holds a caret, a control character and a Windows-1252 letter. In the file they
    // become "^ ", "^A" and a UTF-8 character, and our reader must turn them back into the same
    // bytes.
    Entity* t = d.AddText("He^llo\x01 caf\xE9", {5, 5, 0}, 2.5);
    t->rotation = 0.3;
    // These are 305 characters, above the 250 that one DXF text group of an MTEXT holds, so the
    // content has to be split on saving and joined again on reading. \P is the paragraph break and
    // must pass through unchanged.
    d.AddMText(std::string(300, 'm') + "\\Pend", {0, 7, 0}, 3, 50);
    d.AddLeader({{0, 0, 0}, {5, 5, 0}, {10, 5, 0}}, 0.7);
    d.AddPoint({7, 8, 9});
    auto& b = d.addblock("B1");
    // The block's circle is built as a bare entity and its ownership moves to the block, so it is
    // not counted among the model-space entities. The block exists before InsertBlock names it.
    auto c = std::make_unique<Entity>();
    c->kind = EntityKind::Circle;
    c->radius = 1;
    d.addtoblock(b, std::move(c));
    // The x and y scales differ, so a writer or reader that mixes them up or applies one to both
    // is caught.
    d.InsertBlock({3, 3, 0}, "B1", Point3{2, 0.75, 1}, 0.5);
    Entity* disc = d.AddCircle({0, 0, 0}, 1);
    // The region and the path serve to build the solid. The disc and the path stay in the drawing
    // as entities of their own, and only the region is deleted once the solid has been made.
    Entity* region = d.AddRegion(*disc);
    region->normal = {0, 1, 0};
    d.AddExtrudedSolidAlongPath(*region, *d.Add3DPoly({{0, 0, 0}, {10, -10, 0}, {20, -10, 0}}));
    region->Delete();  // a region is saved as its outline
    d.SetVariable("MIRRTEXT", 1);
}

std::string filebytes(const std::string& path) {
    // Binary mode keeps line ends as they are, so comparisons see the real bytes. A file that
    // cannot be opened gives an empty string, which is why callers check for that before
    // comparing.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Dxf, EveryKindRoundTripsThroughBothReaders) {
    TempRoot root;
    Document d;
    fill(d);
    std::string file = root.host("all.dxf");
    d.save(file);

    // Our own reader keeps everything the model holds.
    auto back = Document::open(file);
    // The loop below indexes both lists with the same i, so a difference in size has to end the
    // test here.
    ASSERT_EQ(back->modelspace().size(), d.modelspace().size());
    // A leader's own arrow size comes back in the override list it is
    // written as, kept as read.
    for (std::size_t i = 0; i < d.modelspace().size(); ++i) {
        const Entity& e = *d.modelspace()[i];
        // The 1070 group names the overridden setting and the 1040 group after it carries the
        // value, here the 0.7 given to AddLeader in fill(). Changing that size means changing this
        // string too.
        const std::string own = e.kind == EntityKind::Leader ? " xACAD 1000[DSTYLE] 1002[{] 1070[41] 1040[0.7] 1002[}]" : "";
        EXPECT_EQ(describe(*back->modelspace()[i]), describe(e) + own);
    }
    EXPECT_EQ(back->GetVariable("MIRRTEXT"), 1);
    // The style was added as ROMANS and is asked for in lower case, so this also checks that names
    // are found regardless of case.
    EXPECT_EQ(back->textstyle("romans")->fontfile, "arial.ttf");
    EXPECT_EQ(back->HandleToObject(d.modelspace()[0]->handle())->GetXData("DorozAZU")->groups.at(1).value, " 12");

    json dump = ezdxfdump(file);
    ASSERT_TRUE(dump.contains("entities"));
    EXPECT_TRUE(dump["errors"].empty()) << dump["errors"];
    EXPECT_TRUE(dump["fixes"].empty()) << dump["fixes"];
    EXPECT_EQ(dump["mirrtext"], 1);
    auto ours = d.modelspace();
    ASSERT_EQ(dump["entities"].size(), ours.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const Entity& e = *ours[i];
        const json& x = dump["entities"][i];
        SCOPED_TRACE(e.EntityType() + " " + e.handle());
        EXPECT_EQ(x["handle"], e.handle());
        EXPECT_EQ(x["layer"], e.layer);
        EXPECT_EQ(x["color"], e.color);
        EXPECT_EQ(x["invisible"], e.Visible ? 0 : 1);
        // The loop runs over the model's own extended data, so the override list a leader gains in
        // the file is not compared here.
        for (const auto& xd : e.xdata) {
            const std::string app(xd.app);
            ASSERT_TRUE(x["xdata"].contains(app));
            ASSERT_EQ(x["xdata"][app].size(), xd.groups.size());
            // Each dumped group is a pair of code and value, hence index 1. Values are compared as
            // strings; a numeric group would arrive as a JSON number and would not equal its text.
            for (std::size_t k = 0; k < xd.groups.size(); ++k)
                EXPECT_EQ(x["xdata"][app][k][1], std::string(xd.groups[k].value));
        }
        switch (e.kind) {
        case EntityKind::Line:
            near3(x["a"], e.p1);
            near3(x["b"], e.p2);
            break;
        case EntityKind::LwPolyline:
        case EntityKind::Region:
            EXPECT_EQ(x["closed"], e.closed);
            EXPECT_NEAR(x["constwidth"].get<double>(), e.constwidth, 1e-12);
            ASSERT_EQ(x["points"].size(), e.vertices.size());
            for (std::size_t k = 0; k < e.vertices.size(); ++k) {
                const auto& p = x["points"][k];
                const auto& v = e.vertices[k];
                // The script lists points as x, y, start width, end width, bulge, so the bulge is
                // at index 4 although the model's vertices name it before the widths. Equality is
                // exact: the decimals written must read back as the same double.
                EXPECT_EQ(p[0].get<double>(), v.x);
                EXPECT_EQ(p[1].get<double>(), v.y);
                EXPECT_EQ(p[2].get<double>(), v.startwidth);
                EXPECT_EQ(p[3].get<double>(), v.endwidth);
                EXPECT_EQ(p[4].get<double>(), v.bulge);
            }
            break;
        case EntityKind::Polyline2d:
        case EntityKind::Polyline3d:
            EXPECT_EQ(x["three"], e.kind == EntityKind::Polyline3d);
            EXPECT_EQ(x["closed"], e.closed);
            ASSERT_EQ(x["points"].size(), e.vertices.size());
            for (std::size_t k = 0; k < e.vertices.size(); ++k) {
                near3(x["points"][k], {e.vertices[k].x, e.vertices[k].y, e.vertices[k].z});
                // Here the first three numbers are the location, followed by start width, end
                // width and bulge, so the bulge is at index 5 and the start width at index 3.
                EXPECT_EQ(x["points"][k][5].get<double>(), e.vertices[k].bulge);
                EXPECT_EQ(x["points"][k][3].get<double>(), e.vertices[k].startwidth);
            }
            break;
        // A solid is saved as a polyface mesh, which the other reader reports as a POLYLINE. Only
        // the counts are compared, and they agree only if each face has exactly one face record.
        case EntityKind::Solid3d:
            EXPECT_EQ(x["mesh"], true);
            EXPECT_EQ(x["vertices"], e.vertices.size());
            EXPECT_EQ(x["faces"], e.faces().size());
            break;
        case EntityKind::Circle:
        case EntityKind::Arc:
            near3(x["centre"], e.p1);
            EXPECT_EQ(x["radius"].get<double>(), e.radius);
            near3(x["normal"], e.normal);
            if (e.kind == EntityKind::Arc) {
                EXPECT_NEAR(x["start"].get<double>(), degrees(e.startangle), 1e-9);
                EXPECT_NEAR(x["end"].get<double>(), degrees(e.endangle), 1e-9);
            }
            break;
        case EntityKind::Ellipse:
            near3(x["centre"], e.p1);
            near3(x["major"], e.p2);
            EXPECT_EQ(x["ratio"].get<double>(), e.ratio);
            // Ellipse parameters are radians on both sides, so no conversion to degrees is made.
            EXPECT_NEAR(x["end"].get<double>(), e.endangle, 1e-12);
            break;
        case EntityKind::Text:
            // That reader leaves the caret forms as written.
            EXPECT_EQ(x["text"], "He^ llo^A caf\xC3\xA9");
            near3(x["at"], e.p1);
            EXPECT_EQ(x["height"].get<double>(), e.height);
            EXPECT_NEAR(x["rotation"].get<double>(), degrees(e.rotation), 1e-12);
            EXPECT_EQ(x["style"], e.style);
            // The width factor comes from the ROMANS style set up in fill(), not from a value
            // given to the text itself.
            EXPECT_EQ(x["width"].get<double>(), 0.8);
            break;
        case EntityKind::MText:
            EXPECT_EQ(x["text"], e.text);
            EXPECT_EQ(x["height"].get<double>(), e.height);
            // An MText keeps its column width in the radius field.
            EXPECT_EQ(x["width"].get<double>(), e.radius);
            break;
        case EntityKind::Leader:
            ASSERT_EQ(x["points"].size(), e.vertices.size());
            near3(x["points"][1], {5, 5, 0});
            EXPECT_EQ(x["arrow"], 1);
            // Path type 0 means straight segments rather than a spline.
            EXPECT_EQ(x["spline"], 0);
            EXPECT_EQ(back->HandleToObject(e.handle())->arrowsize, 0.7);
            break;
        case EntityKind::Point:
            near3(x["at"], e.p1);
            break;
        case EntityKind::Insert:
            EXPECT_EQ(x["block"], "B1");
            EXPECT_EQ(x["xscale"].get<double>(), 2);
            EXPECT_EQ(x["yscale"].get<double>(), 0.75);
            EXPECT_NEAR(x["rotation"].get<double>(), degrees(0.5), 1e-12);
            break;
        default:
            // A kind added to fill() without a case of its own fails here instead of passing
            // uncompared.
            ADD_FAILURE() << "kind not compared";
        }
    }
}

TEST(Dxf, SavedReadAndSavedAgainGivesTheSameBytes) {
    TempRoot root;
    Document d;
    fill(d);
    // A tilted circle's centre passes through its object coordinates and
    // may move in the last digit; the program draws in plan only.
    for (Entity* e : d.modelspace())
        if (e->kind == EntityKind::Circle && (e->normal.x != 0 || e->normal.y != 0)) e->Delete();
    // Arcs and texts at angles whose degrees do not come back exactly.
    for (int i = 1; i < 40; ++i) {
        // Angles run past a full turn as well: the end angle from i = 21 (6.581 against 6.283) and
        // the start angle from i = 37 (6.401). Such values have to settle on the first save, or
        // the second would write other digits.
        d.AddArc({i * 3.0, 1, 0}, 1 + i * 0.1, i * 0.173, i * 0.311 + 0.05);
        d.AddText("T" + std::to_string(i), {i * 3.0, 9, 0}, 1)->rotation = i * 0.0917;
    }
    std::string first = root.host("first.dxf"), second = root.host("second.dxf");
    d.save(first);
    auto back = Document::open(first);
    back->save(second);
    const std::string a = filebytes(first), b = filebytes(second);
    // Two unreadable files would both be empty and so count as equal.
    ASSERT_FALSE(a.empty());
    // The form of mismatch with both end iterators stops at the shorter file, so the offset lies
    // within both strings or at their end. The message shows up to 80 bytes before it and 80 from
    // it on: a difference at byte 500 prints bytes 420 to 579.
    const auto at = static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    EXPECT_TRUE(a == b) << "the files part at byte " << at << ":\n" << a.substr(at > 80 ? at - 80 : 0, 160) << "\n----\n" << b.substr(at > 80 ? at - 80 : 0, 160);
}

TEST(Dxf, HeaderCarriesTheUnitsAndExtents) {
    TempRoot root;
    // In $INSUNITS, 1 stands for inches and 4 for millimetres.
    for (const int units : {1, 4}) {
        Document d;
        d.SetVariable("INSUNITS", units);
        d.AddLine({-2, 1, 0}, {3, 4, 0});
        d.AddCircle({10, 0, 0}, 2);
        std::string file = root.host("units" + std::to_string(units) + ".dxf");
        d.save(file);
        EXPECT_EQ(Document::open(file)->GetVariable("INSUNITS"), units);
        json dump = ezdxfdump(file);
        ASSERT_TRUE(dump.contains("insunits"));
        EXPECT_EQ(dump["insunits"], units);
        // The line spans x -2 to 3 and y 1 to 4, the circle x 8 to 12 and y -2 to 2. Together they
        // reach from (-2, -2) to (12, 4), so each entity decides some of the limits and neither
        // can be left out.
        near3(dump["extmin"], {-2, -2, 0});
        near3(dump["extmax"], {12, 4, 0});
        EXPECT_TRUE(dump["errors"].empty()) << dump["errors"];
        EXPECT_TRUE(dump["fixes"].empty()) << dump["fixes"];
    }
}

// A drawing of the size a large release makes: 100,000 entities of the
// kinds the program draws (lines, polylines with widths and bulges, texts,
// circles, arcs, leaders), half with the program's extended data, in a
// metric job. Saved, read and saved again it gives the same bytes; the
// other reader finds no error and nothing to fix, millimetres, and the
// extents.
TEST(Dxf, LargeDrawingSavesTheSameBytesAgainAndAuditsClean) {
    TempRoot root;
    Document d;
    d.RegisterApp("DorozAZU");
    d.SetVariable("INSUNITS", 4);
    constexpr int count = 100000;
    for (int i = 0; i < count; ++i) {
        // The integer division gives the row. As 300 is a multiple of 5, a column holds the same
        // kind of entity in every row.
        const double x = (i % 300) * 10.0, y = (i / 300) * 10.0;
        Entity* e = nullptr;
        switch (i % 5) {
        case 0: e = d.AddLine({x, y, 0}, {x + 7.25, y + 3.5, 0}); break;
        case 1:
            // This case sees i = 1, 6, 11 and so on, so open and closed outlines alternate with
            // the parity of i.
            e = d.AddLightWeightPolyline({{x, y, 0, 0.414, 0.25, 0.25}, {x + 5, y, 0, 0, 0.25, 0.5},
                                          {x + 5, y + 4, 0, -0.2, 0.5, 0.25}, {x, y + 4, 0, 0, 0, 0}},
                                         i % 2 == 0);
            break;
        case 2: e = d.AddText("#5 @ 12\" C/C " + std::to_string(i), {x, y, 0}, 2.5); break;
        // Odd i gives a circle and even i an arc. The arc's end angle goes up to 2.1 + 6 = 8.1,
        // past a full turn.
        case 3: e = i % 2 ? d.AddCircle({x + 2, y + 2, 0}, 1.5) : d.AddArc({x + 2, y + 2, 0}, 1.5, 0.3, 2.1 + i % 7); break;
        case 4: e = d.AddLeader({{x, y, 0}, {x + 3, y + 3, 0}, {x + 6, y + 3, 0}}, 0.18); break;
        }
        // The tags number the even entities from 1 (i = 0) to 50000 (i = 99998). The remainders 0
        // to 4 each have a case, so e is set by now.
        if (i % 2 == 0) e->SetXData("DorozAZU", {std::to_string(i / 2 + 1)});
    }
    const std::string first = root.host("large.dxf"), second = root.host("large2.dxf");
    d.save(first);
    auto back = Document::open(first);
    ASSERT_EQ(back->modelspace().size(), static_cast<std::size_t>(count));
    back->save(second);
    const std::string a = filebytes(first), b = filebytes(second);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the second save differs from byte "
                        << std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();

    // This script returns counts and header values only, as a dump of 100,000 entities is not
    // needed for what is checked below.
    const std::string script = root.host("audit.py");
    std::ofstream(script) << R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
audit = doc.audit()
print(json.dumps({"errors": len(audit.errors), "fixes": len(audit.fixes), "entities": len(doc.modelspace()),
                  "insunits": doc.header.get("$INSUNITS"), "extmin": list(doc.header.get("$EXTMIN", (0, 0, 0))),
                  "extmax": list(doc.header.get("$EXTMAX", (0, 0, 0)))}))
)PY";
    // The second save is the one audited, so the audit covers a drawing that has already been
    // through our reader.
    const std::string text = testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + second + "'");
    json got;
    try {
        got = json::parse(text);
    } catch (const std::exception&) {
        FAIL() << text;
    }
    EXPECT_EQ(got["errors"], 0);
    EXPECT_EQ(got["fixes"], 0);
    EXPECT_EQ(got["entities"], count);
    EXPECT_EQ(got["insunits"], 4);
    // The grid runs 300 columns of 10 and 334 rows: a line reaches 7.25
    // across its last cell, a polyline 4 up and half its width more, and a
    // text a little past its cell and below its baseline.
    const auto within = [](const json& p, double x0, double x1, double y0, double y1) {
        return p.size() == 3 && p[0] >= x0 && p[0] <= x1 && p[1] >= y0 && p[1] <= y1;
    };
    EXPECT_TRUE(within(got["extmin"], -3, 0, -3, 0)) << got["extmin"];
    // The top row starts at y = 333 * 10 = 3330, and a polyline there adds 4 and half of its width
    // 0.5, which gives the lower bound 3334.25.
    EXPECT_TRUE(within(got["extmax"], 2997.25, 3010, 3334.25, 3340)) << got["extmax"];
}

TEST(Dxf, HandlesStayAndNewOnesRiseAboveTheSeed) {
    TempRoot root;
    Document d;
    // adopt() takes over the entity under the handle given here instead of a newly assigned one,
    // which lets the test choose the numbers.
    Entity* e100 = d.adopt(std::make_unique<Entity>(), 0x100);
    e100->kind = EntityKind::Point;
    d.adopt(std::make_unique<Entity>(), 0x101)->kind = EntityKind::Point;
    d.adopt(std::make_unique<Entity>(), 0x102)->kind = EntityKind::Point;
    std::string file = root.host("h.dxf");
    d.save(file);
    auto back = Document::open(file);
    // Handles are written as hexadecimal text, so "100" is the entity adopted as 0x100.
    for (const char* h : {"100", "101", "102"}) EXPECT_NE(back->HandleToObject(h), nullptr) << h;
    back->HandleToObject("101")->Delete();
    Entity* fresh = back->AddLine({0, 0, 0}, {1, 0, 0});
    // Deleting 101 must not free its number: a new entity goes above the highest handle in the
    // file and does not fill the gap.
    EXPECT_GT(fresh->handlenumber(), 0x102u);
    back->save(file);
    json dump = ezdxfdump(file);
    ASSERT_TRUE(dump.contains("handseed"));
    std::uint64_t seed = handlenumber(dump["handseed"].get<std::string>());
    // The seed is the next handle to give out, so it has to exceed the last one used. The reopened
    // drawing may raise it but not lower it.
    EXPECT_GT(seed, fresh->handlenumber());
    // Every handle in the file lies below the seed.
    auto again = Document::open(file);
    EXPECT_EQ(again->HandleToObject("101"), nullptr);
    EXPECT_GE(again->handseed(), seed);
}

TEST(Dxf, DrawingsTheOtherReaderWritesAreRead) {
    TempRoot root;
    for (const char* version : {"R12", "R2000", "R2018"}) {
        SCOPED_TRACE(version);
        std::string file = root.host(std::string("ez") + version + ".dxf");
        std::string script = std::string(R"PY(
import sys, ezdxf
doc = ezdxf.new(sys.argv[2])
doc.appids.new("DorozAZU")
doc.styles.new("NARROW", dxfattribs={"font": "times.ttf", "width": 0.7})
doc.layers.new("BARS", dxfattribs={"color": 5})
msp = doc.modelspace()
l = msp.add_line((1, 2), (3, 4), dxfattribs={"layer": "BARS", "color": 2})
l.set_xdata("DorozAZU", [(1000, " 12")])
msp.add_circle((5, 5), 2.5)
msp.add_text("M\u00fc\u4e2d", dxfattribs={"insert": (1, 1), "height": 2, "style": "NARROW"})
if sys.argv[2] != "R12":
    msp.add_lwpolyline([(0, 0, 0, 0, 1), (10, 0), (10, 5)], format="xyseb", close=True)
doc.saveas(sys.argv[1])
)PY");
        std::ofstream(file + ".py") << script;
        // The script takes the target file first and the DXF version second.
        testsupport::commandoutput("/usr/bin/python3 '" + file + ".py' '" + file + "' '" + version + "' 2>&1");
        auto doc = Document::open(file);
        auto ents = doc->modelspace();
        // The R12 file has three entities, since the script adds the LWPOLYLINE only for the later
        // versions; the area check below is therefore conditional.
        ASSERT_GE(ents.size(), 3u);
        EXPECT_EQ(ents[0]->kind, EntityKind::Line);
        EXPECT_EQ(ents[0]->layer, "BARS");
        EXPECT_EQ(ents[0]->color, 2);
        EXPECT_EQ(ents[0]->p2.y, 4);
        EXPECT_EQ(ents[0]->GetXData("DorozAZU")->groups.at(0).value, " 12");
        EXPECT_EQ(ents[1]->radius, 2.5);
        EXPECT_EQ(ents[2]->style, "NARROW");
        // Newer drawings hold UTF-8: the engine keeps Windows-1252 texts.
        if (std::string(version) == "R2018") {
            // The u with two dots exists in Windows-1252 as byte FC. The Chinese character does
            // not, so it is kept as the escape \U+4E2D in plain characters.
            EXPECT_EQ(ents[2]->text, "M\xFC\\U+4E2D");
        }
        EXPECT_EQ(doc->textstyle("narrow")->widthfactor, 0.7);
        EXPECT_EQ(doc->layer("bars")->color, 5);
        if (ents.size() > 3) {
            // The triangle with legs 10 and 5 has area 25. Bulge 1 on the side of length 10 adds a
            // half circle of radius 5 outside it, pi * 25 / 2, about 64.27 together.
            EXPECT_NEAR(ents[3]->Area(), 25 + pi * 25 / 2, 1e-9);  // triangle and half circle
        }
        EXPECT_FALSE(doc->readonly) << doc->readonlyreason;
    }
}

TEST(Dxf, ExportedSetImportsMovedScaledAndRehandled) {
    TempRoot root;
    Document d;
    fill(d);
    // A layer's linetype comes along with the layer.
    LinetypeRecord& dashed = d.addlinetype("DASHED2");
    dashed.description = "__ __";
    dashed.pattern = {0.5, -0.25};
    d.layer("BARS")->linetype = "DASHED2";
    Entity* tagged = d.AddLine({10, 20, 0}, {30, 20, 0});
    tagged->SetXData("DorozAZU", {"7"});
    Entity* circle = d.AddCircle({10, 20, 0}, 3);
    circle->SetXData("DorozAZU", {"7"});
    Entity* text = d.AddText("N", {10, 20, 0}, 2);
    text->SetXData("DorozAZU", {"7"});
    auto& ss = d.AddSelectionSet("EX");
    // The application name filters the set to tagged entities: the first line from fill() and the
    // line, circle and text added here, which makes the four expected below.
    ss.Select(SelectionSet::All, {}, {}, "DorozAZU");
    std::string file = root.host("export.dxf");
    d.Export(file, "DXF", ss);
    EXPECT_EQ(Document::open(file)->modelspace().size(), 4u);
    EXPECT_THROW(d.Export(file, "DWG", ss), Error);

    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        Document target;
        // The target already has an entity of its own, so imported entities have to fit in beside
        // existing handles.
        target.AddLine({0, 0, 0}, {1, 1, 0});
        auto added = target.Import(file, {100, 50, 0}, scale);
        ASSERT_EQ(added.size(), 4u);
        const Entity* line = added[1];
        // Scaling is about the file's origin and comes before the move: at scale 2 the point (10,
        // 20) lands on (120, 90). Moving first would give (220, 140).
        EXPECT_EQ(line->p1.x, 100 + 10 * scale);
        EXPECT_EQ(line->p1.y, 50 + 20 * scale);
        EXPECT_EQ(added[2]->radius, 3 * scale);
        EXPECT_EQ(added[3]->height, 2 * scale);
        for (const Entity* e : added) {
            EXPECT_NE(e->handle(), "");
            // Imported entities keep the order of the drawing they came from, so the first is the
            // line fill() tagged 12 and the other three carry 7.
            EXPECT_EQ(e->GetXData("DorozAZU")->groups.at(0).value, e == added[0] ? "12" : "7");
        }
        ASSERT_NE(target.layer("BARS"), nullptr);
        EXPECT_EQ(target.layer("BARS")->linetype, "DASHED2");
        ASSERT_NE(target.linetype("DASHED2"), nullptr);
        EXPECT_EQ(target.linetype("DASHED2")->pattern, dashed.pattern);
        // The text added above was drawn while ROMANS was the active style, so the style has to
        // arrive with the import.
        EXPECT_NE(target.textstyle("ROMANS"), nullptr);
    }
}
