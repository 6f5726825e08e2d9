// The outlines drawstructure draws for the area codes and the structure
// families (panel, column, pier, grade beam, footings), each saved and
// read back with ezdxf: the drawing audits clean, every polyline, circle
// and line lies on the outline layer and every text on the callout layer,
// each linked to the line's call number, with the vertices, centres and
// text placements the outline's geometry gives. Also the dashed line and
// the panel's mat-bar text.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/entities/cadtexts.h"
#include "cad/preferences/cadsetup.h"
#include "cad/takeoff/structuredrawing.h"
#include "cad/takeoff/structureoutlines.h"
#include "platform/drawing/drawing.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/commandoutput.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using nlohmann::json;

class Outlines : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        cad::setentitytypecodes();
        app::state().core.lengthimperial = true;
        app::state().cad.calloutitems = {"", "6"};
        doc = &testsupport::openreleasedrawing(view);
        doc->RegisterApp("DorozAZU");
        testsupport::cadpref(123, "OUTLINE");
        testsupport::cadpref(124, "CALLOUTS");
    }
    // The line of the code with inputs from input 1, call number 12.
    static Barline fcnline(const char* code, std::vector<std::pair<int, int32_t>> inputs) {
        Barline l = testsupport::BarlineBuilder().code(code);
        for (auto [k, v] : inputs) l.dfinputs[static_cast<std::size_t>(k)] = v;
        l.callno = 12;
        return l;
    }
    // Draws the line at (x, y) into an empty drawing, saves it and reads it
    // back; outline gets the handle of the outline left to the caller
    // ("" for none).
    json draw(const Barline& line, double angle = 0, int16_t swap = -1, double x = 0, double y = 0) {
        for (platform::Entity* e : doc->modelspace()) e->Delete();
        std::shared_ptr<cad::Pickentity> drawn;
        cad::drawstructure(x, y, angle, line, drawn, swap);
        outline = drawn ? drawn->Handle() : "";
        const std::string file = "C/OUTLINE" + std::to_string(++saved) + ".DXF";
        cad::caddoc()->SaveAs("C:\\" + file.substr(2));
        return readback(file);
    }
    json readback(const std::string& file) {
        const std::string script = root.host("C/read.py");
        std::ofstream(script) << R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
out = {"errors": len(doc.audit().errors), "entities": []}
r = lambda v: round(v, 4) + 0.0
for e in doc.modelspace():
    d = {"type": e.dxftype(), "handle": e.dxf.handle, "layer": e.dxf.layer,
         "invisible": e.dxf.invisible,
         "link": [t.value for t in e.get_xdata("DorozAZU")] if e.has_xdata("DorozAZU") else []}
    if d["type"] == "CIRCLE":
        d["centre"] = [r(e.dxf.center.x), r(e.dxf.center.y)]
        d["radius"] = r(e.dxf.radius)
    if d["type"] == "LWPOLYLINE":
        d["closed"] = e.closed
        d["vertices"] = [[r(p[0]), r(p[1])] for p in e.get_points("xy")]
    if d["type"] == "LINE":
        d["from"] = [r(e.dxf.start.x), r(e.dxf.start.y)]
        d["to"] = [r(e.dxf.end.x), r(e.dxf.end.y)]
    if d["type"] == "TEXT":
        d["text"] = e.dxf.text
        d["at"] = [r(e.dxf.insert.x), r(e.dxf.insert.y)]
        d["height"] = r(e.dxf.height)
    out["entities"].append(d)
print(json.dumps(out))
)PY";
        const json d = json::parse(testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + root.host(file) + "'"));
        EXPECT_EQ(d["errors"], 0);
        for (const auto& e : d["entities"]) {
            EXPECT_EQ(e["layer"], e["type"] == "TEXT" ? "CALLOUTS" : "OUTLINE") << e.dump();
            EXPECT_EQ(e["link"], json::parse(R"([" 12"])")) << e.dump();
        }
        return d["entities"];
    }
    // The entities of the type, in drawing order.
    static json oftype(const json& entities, const char* type) {
        json out = json::array();
        for (const auto& e : entities)
            if (e["type"] == type) out.push_back(e);
        return out;
    }
    // The lower-left corner of a text of the height centred on cx with
    // its foot lowered by times its measured height under y.
    static json textat(const std::string& text, double height, double cx, double y, double times) {
        double w = 0, h = 0;
        cad::textextents(text, height, w, h);
        const auto r = [](double v) { return std::round(v * 10000) / 10000 + 0.0; };
        return json::array({r(cx - w / 2), r(y - times * h)});
    }
    static json pts(const std::vector<std::pair<double, double>>& points) {
        json out = json::array();
        for (auto [x, y] : points) out.push_back(json::array({x, y}));
        return out;
    }

    testsupport::TempRoot root{"C"};
    testsupport::ScriptedView view;
    platform::Document* doc = nullptr;
    std::string outline;
    int saved = 0;
};

TEST_F(Outlines, AreaCodesAreClosedPolylinesFromTheBasePoint) {
    const double octaside = 2 * (24 / std::cos(3.14159 / 8)) * std::sin(3.14159 / 8);
    struct Case {
        const char* what;
        Barline line;
        double angle;
        int16_t swap;
        std::vector<std::pair<double, double>> vertices;
        bool invisible;
    } cases[] = {
        {"LINE length along x", fcnline("LINE", {{1, 960}, {2, 480}}), 0, -1, {{0, 0}, {240, 0}, {240, 120}, {0, 120}}, false},
        {"LINE swapped", fcnline("LINE", {{1, 960}, {2, 480}}), 0, 0, {{0, 0}, {120, 0}, {120, 240}, {0, 240}}, false},
        {"LINE without span hidden", fcnline("LINE", {{1, 960}}), 0, -1, {{0, 0}, {240, 0}, {240, 0}, {0, 0}}, true},
        {"GRID with an input 0 stays visible", fcnline("GRID", {{1, 960}}), 0, -1, {{0, 0}, {240, 0}, {240, 0}, {0, 0}}, false},
        {"CMUV span along x", fcnline("CMUV", {{1, 1200}, {3, 480}}), 0, 0, {{0, 0}, {120, 0}, {120, 300}, {0, 300}}, false},
        {"CMUV whatever the swap", fcnline("CMUV", {{1, 1200}, {3, 480}}), 0, -1, {{0, 0}, {120, 0}, {120, 300}, {0, 300}}, false},
        {"VARY two heights", fcnline("VARY", {{1, 480}, {2, 960}, {3, 480}}), 0, -1, {{0, 0}, {0, 120}, {120, 240}, {120, 0}}, false},
        {"LINE turned 90", fcnline("LINE", {{1, 960}, {2, 480}}), 90, -1, {{0, 0}, {0, 240}, {-120, 240}, {-120, 0}}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const json d = draw(k.line, k.angle, k.swap);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0]["type"], "LWPOLYLINE");
        EXPECT_TRUE(d[0]["closed"]);
        EXPECT_EQ(d[0]["invisible"], k.invisible ? 1 : 0);
        EXPECT_EQ(d[0]["handle"], outline);
        json expected = pts(k.vertices);
        // The 90-degree turn is made with pi as 3.14159: compare rounded.
        for (std::size_t i = 0; i < k.vertices.size(); ++i)
            for (int c = 0; c < 2; ++c) EXPECT_NEAR(d[0]["vertices"][i][c].get<double>(), expected[i][c].get<double>(), 1e-3);
    }

    // An octagon across the flats of 48: eight sides of about 19.88.
    json d = draw(fcnline("OCTA", {{11, 192}}));
    ASSERT_EQ(d.size(), 1u);
    ASSERT_EQ(d[0]["vertices"].size(), 8u);
    EXPECT_NEAR(d[0]["vertices"][1][0].get<double>(), octaside, 1e-4);
    EXPECT_NEAR(octaside, 19.88, 0.01);
    // A hexagon of corner radius 10: a side a little under 10.
    d = draw(fcnline("HEXA", {{1, 40}}));
    ASSERT_EQ(d[0]["vertices"].size(), 6u);
    const double side = doc->modelspace()[0]->vertices[1].x;
    EXPECT_LT(side, 10);
    EXPECT_GT(side, 9.999);
}

TEST_F(Outlines, NothingDrawnLeavesTheCallersOutline) {
    // Polygons of no size, a panel of no height and no peak, a steel shape
    // the table lacks with no column: nothing that would stand for the
    // structure.
    auto given = std::make_shared<cad::Pickentity>();
    for (const Barline& l : {fcnline("OCTA", {}), fcnline("HEXA", {{1, -40}, {11, -40}}), fcnline("PANL", {{1, 480}})}) {
        auto drawn = given;
        cad::drawstructure(0, 0, 0, l, drawn, -1);
        EXPECT_EQ(drawn, given);
    }
    EXPECT_TRUE(doc->modelspace().empty());
}

TEST_F(Outlines, FamiliesWithoutInputsDrawWhatTheyCanAndNeverThrow) {
    // Degenerate outlines are drawn as computed; circles of radius 0 are
    // refused and passed over; a panel of no height draws nothing.
    struct Case {
        const char* code;
        std::size_t entities;
        bool outline;
    } cases[] = {{"COLM", 2, true}, {"DRPR", 1, true}, {"BEAM", 2, true},
                 {"FPAD", 2, true}, {"FCON", 1, true}, {"PANL", 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        json d;
        EXPECT_NO_THROW(d = draw(fcnline(k.code, {})));
        EXPECT_EQ(d.size(), k.entities);
        EXPECT_EQ(!outline.empty(), k.outline);
    }
}

TEST_F(Outlines, DrilledPierWithItsCapAndSection) {
    json d = draw(fcnline("DRPR", {{1, 1152}, {4, 96}, {5, 12}, {6, 144}}), 30, -1, 10, 20);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]["handle"], outline);
    EXPECT_TRUE(d[0]["closed"]);
    EXPECT_EQ(d[0]["vertices"], pts({{10, 20},
                                     {10, 308},
                                     {-0.2, 308},
                                     {-0.2, 329.6},
                                     {-2, 322.4},
                                     {-2, 344},
                                     {46, 344},
                                     {46, 322.4},
                                     {44.2, 329.6},
                                     {44.2, 308},
                                     {34, 308},
                                     {34, 20}}));
    EXPECT_EQ(d[1]["centre"], json::parse("[22, 384.8]"));
    EXPECT_EQ(d[1]["radius"], 12);
    EXPECT_EQ(d[2]["centre"], json::parse("[22, 384.8]"));
    EXPECT_EQ(d[2]["radius"], 9);

    // No cap: the pier's rectangle; a side clearance past the radius gives
    // no inner circle, and the rest is drawn.
    d = draw(fcnline("DRPR", {{1, 1152}, {4, 96}, {5, 96}}));
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["vertices"], pts({{0, 0}, {0, 288}, {0, 288}, {0, 288}, {0, 288}, {0, 288}, {0, 288}, {0, 288},
                                     {0, 288}, {0, 288}, {24, 288}, {24, 0}}));
    EXPECT_EQ(d[1]["centre"], json::parse("[12, 328.8]"));
}

TEST_F(Outlines, GradeBeamElevationSectionAndPlan) {
    const Barline beam = fcnline("BEAM", {{3, 48}, {4, 480}, {5, 48}, {14, 48}, {15, 96}});
    json d = draw(beam);
    // The section, then the elevation; no ID, no plan.
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["vertices"], pts({{0, 36}, {12, 36}, {12, 60}, {0, 60}}));
    EXPECT_EQ(d[1]["handle"], outline);
    EXPECT_EQ(d[1]["vertices"], pts({{144, 24},
                                     {0, 24},
                                     {0, -12},
                                     {7.2, -12},
                                     {4.8, -13.2},
                                     {12, -13.2},
                                     {12, 0},
                                     {132, 0},
                                     {132, -12},
                                     {139.2, -12},
                                     {136.8, -13.2},
                                     {144, -13.2}}));

    testsupport::cadpref(106, "y");
    d = draw(beam);
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[1]["vertices"], pts({{0, 72}, {144, 72}, {144, 84}, {0, 84}}));
    EXPECT_EQ(d[2]["text"], "Plan View");
    EXPECT_EQ(d[2]["height"], 12);
    EXPECT_EQ(d[2]["at"], textat("Plan View", 12, 72, 72, 2));

    // Two spans with an ID: the ID under span 1 (its supports and clear
    // span less the central support), the central support drawn as span
    // 2's left support, the plans of both spans.
    Barline two = beam;
    two.dfinputs[1] = 51;                 // style 1 runs on past span 1
    two.dfinputs[12] = 240;               // span 2's clear span
    two.dim[1] = 0 * 10000 + 64;          // span 2's right support
    two.dfinputs[30] = 'G' * 100 + '7';   // ID "G7"
    d = draw(two);
    const json texts = oftype(d, "TEXT"), polylines = oftype(d, "LWPOLYLINE");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]["text"], "G7");
    EXPECT_EQ(texts[0]["at"], textat("G7", 12, 66, 0, 2));
    EXPECT_EQ(texts[1]["text"], "G7 Plan View");
    ASSERT_EQ(polylines.size(), 4u);
    EXPECT_EQ(polylines[1]["vertices"], pts({{0, 72}, {132, 72}, {132, 84}, {0, 84}}));
    EXPECT_EQ(polylines[2]["vertices"], pts({{132, 72}, {220, 72}, {220, 84}, {132, 84}}));
    const json elevation = polylines[3]["vertices"];
    ASSERT_EQ(elevation.size(), 22u);
    EXPECT_EQ(elevation[0], json::parse("[220, 24]"));
    EXPECT_EQ(elevation[7], json::parse("[132, 0]"));
    EXPECT_EQ(elevation[11], json::parse("[132, 0]"));
    EXPECT_EQ(elevation[12], json::parse("[132, -12]"));
    EXPECT_EQ(elevation[16], json::parse("[144, 0]"));
    EXPECT_EQ(elevation[17], json::parse("[204, 0]"));
    EXPECT_EQ(elevation[21], json::parse("[220, -13.2]"));
}

TEST_F(Outlines, PadFootingSectionAndPlan) {
    const json d = draw(fcnline("FPAD", {{3, 192}, {4, 288}, {5, 48}}));
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["handle"], outline);
    EXPECT_EQ(d[0]["vertices"], pts({{0, 0}, {0, 12}, {48, 12}, {48, 0}}));
    EXPECT_EQ(d[1]["vertices"], pts({{52.8, 0}, {52.8, 72}, {100.8, 72}, {100.8, 0}}));
}

TEST_F(Outlines, ContinuousFootingWithWallSlabAndKeyway) {
    json d = draw(fcnline("FCON", {{3, 96}, {4, 48}}));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["handle"], outline);
    EXPECT_EQ(d[0]["vertices"], pts({{0, 0},      {0, 12},     {24, 12},    {0, 12},     {6, 12},     {6, 48},
                                     {13.98, 48}, {10.02, 47.52}, {18, 47.52}, {18, 30},  {18, 30},    {48, 30},
                                     {48, 24},    {18, 24},    {18, 24},    {18, 30},    {18, 30},    {18, 12},
                                     {24, 12},    {24, 0},     {24, 0},     {24, 0},     {24, 0},     {24, 0}}));
    // The wall's half thickness rounds halves to even: 2.5 to 2, 3.5 to 4.
    for (auto [t, h] : {std::pair{5, 2}, std::pair{7, 4}}) {
        d = draw(fcnline("FCON", {{3, 96}, {4, 48}, {31, t}}));
        EXPECT_DOUBLE_EQ(d[0]["vertices"][4][0].get<double>(), (48 - h) / 4.0) << t;
    }
    // Style A with a slab higher than the footing, a wall from the right,
    // a keyway 6 inches from the right 3 deep, and the plan with its title.
    testsupport::cadpref(114, "Y");
    Barline f = fcnline("FCON", {{1, 1}, {2, 'F' * 100 + '1'}, {3, 96}, {4, 48}, {31, 32}, {33, 960}, {34, 12},
                                 {35, 200}, {36, 8}});
    f.commentexpanded = "  0-06  0-03";
    d = draw(f);
    ASSERT_EQ(d.size(), 3u);
    const json v = d[0]["vertices"];
    // h = 16, c = 96 - 12 - 16 = 68; slab top 48 + 192 = 240; the wall's
    // top a foot above it, 288, broken to 285.12; style A's slab drawn
    // from the wall's left face.
    EXPECT_EQ(v[4], json::parse("[13, 12]"));
    EXPECT_EQ(v[5], json::parse("[13, 72]"));
    EXPECT_EQ(v[7], json::parse("[15.68, 71.28]"));
    EXPECT_EQ(v[10], json::parse("[13, 60]"));
    EXPECT_EQ(v[13], json::parse("[13, 54]"));
    EXPECT_EQ(v[15], json::parse("[21, 54]"));
    EXPECT_EQ(v[20], json::parse("[18, 0]"));
    EXPECT_EQ(v[21], json::parse("[18, -3]"));
    EXPECT_EQ(v[22], json::parse("[10, -3]"));
    EXPECT_EQ(v[23], json::parse("[10, 0]"));
    EXPECT_EQ(d[1]["vertices"], pts({{72, 0}, {312, 0}, {312, 24}, {72, 24}}));
    EXPECT_EQ(d[2]["text"], "F1 Plan View");
    EXPECT_EQ(d[2]["at"], textat("F1 Plan View", 12, 192, 0, 2));
}

TEST_F(Outlines, PanelWithPeakOpeningsKnockoutsAndTexts) {
    // 120 wide, 96 high, a peak of 24 at 60 (drawing units, x 4 as typed).
    Barline panel = fcnline("PANL", {{1, 480}, {2, 384}, {48, 96}, {49, 240},
                                     {6, 5}, {7, 5}, {8, 48}, {9, 48},
                                     // opening 2, 24 square, 12 from the right and the bottom
                                     {17, 96}, {18, 96}, {19, 48}, {20, 48},
                                     // opening 3, 12 square at (12, 48)
                                     {38, 48}, {39, 48}, {40, 48}, {41, 192},
                                     // opening 4 round, radius 8, centre 24 from the right, 72 up
                                     {44, 96}, {45, 288}, {46, 32}});
    // Opening 5 from the bend dimensions: 16 square at (40, 60).
    panel.dim[1] = 64, panel.dim[2] = 64, panel.dim[3] = 160, panel.dim[4] = 240;
    panel.commentexpanded = std::string(36, ' ') + "23    P-1";
    json d = draw(panel);
    const json polylines = oftype(d, "LWPOLYLINE"), texts = oftype(d, "TEXT"), lines = oftype(d, "LINE"),
               circles = oftype(d, "CIRCLE");
    ASSERT_EQ(polylines.size(), 4u);
    EXPECT_EQ(polylines[0]["handle"], outline);
    EXPECT_EQ(polylines[0]["vertices"], pts({{0, 0}, {0, 96}, {60, 120}, {120, 96}, {120, 0}}));
    EXPECT_EQ(polylines[1]["vertices"], pts({{84, 12}, {84, 36}, {108, 36}, {108, 12}}));
    EXPECT_EQ(polylines[2]["vertices"], pts({{12, 48}, {12, 60}, {24, 60}, {24, 48}}));
    EXPECT_EQ(polylines[3]["vertices"], pts({{40, 60}, {40, 76}, {56, 76}, {56, 60}}));
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0]["centre"], json::parse("[96, 72]"));
    EXPECT_EQ(circles[0]["radius"], 8);
    // Ten dashes on each diagonal of the two knockouts, solid crosses in
    // the round and the plain opening.
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_EQ(lines[0]["from"], json::parse("[84, 12]"));
    EXPECT_NEAR(lines[0]["to"][0].get<double>(), 84 + 24.0 / 19, 1e-4);
    EXPECT_EQ(lines[9]["to"], json::parse("[108, 36]"));
    const double s = 8 / std::sqrt(2.0);
    EXPECT_NEAR(lines[40]["from"][0].get<double>(), 96 - s, 1e-4);
    EXPECT_NEAR(lines[40]["to"][1].get<double>(), 72 + s, 1e-4);
    EXPECT_EQ(lines[42]["from"], json::parse("[40, 60]"));
    EXPECT_EQ(lines[42]["to"], json::parse("[56, 76]"));

    std::vector<std::string> strings;
    for (const auto& t : texts) strings.push_back(t["text"]);
    const std::string mat = "Panel above: mat bars  1 layer  #5 Spac @ 12\" ";
    EXPECT_EQ(strings, (std::vector<std::string>{"P-1", mat, "Knockout Opg #2", "Knockout Opg #3", "Opg #5"}));
    EXPECT_EQ(texts[0]["height"], 12);
    EXPECT_EQ(texts[0]["at"], textat("P-1", 12, 60, 0, 2.75));
    double w = 0, h = 0;
    cad::textextents(mat, 6, w, h);
    EXPECT_EQ(texts[1]["height"], 6);
    EXPECT_EQ(texts[1]["at"], textat(mat, 6, w / 2, 0, 2));
    EXPECT_EQ(texts[2]["height"], 6);
    EXPECT_EQ(texts[2]["at"], textat("Knockout Opg #2", 6, 96, 24, 0.5));
    EXPECT_EQ(texts[4]["at"], textat("Opg #5", 6, 48, 68, 0.5));

    // The zones switch takes openings 5 and 6 away; without the mat-bar
    // preference the ID sits two heights under the base and no label is
    // written.
    panel.dim[9] = 1;
    testsupport::cadpref(133, "N");
    d = draw(panel);
    strings.clear();
    for (const auto& t : oftype(d, "TEXT")) strings.push_back(t["text"]);
    EXPECT_EQ(strings, (std::vector<std::string>{"P-1", "Knockout Opg #2", "Knockout Opg #3"}));
    EXPECT_EQ(oftype(d, "TEXT")[0]["at"], textat("P-1", 12, 60, 0, 2));
    EXPECT_EQ(oftype(d, "LWPOLYLINE").size(), 3u);
}

TEST_F(Outlines, TriangularPanelIsItsOutlineAlone) {
    Barline panel = fcnline("PANL", {{1, 480}, {48, 96}, {49, 240}, {17, 96}, {18, 96}, {6, 5}, {7, 5}});
    panel.commentexpanded = std::string(42, ' ') + "P-1";
    const json d = draw(panel);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["handle"], outline);
    EXPECT_TRUE(d[0]["closed"]);
    EXPECT_EQ(d[0]["vertices"], pts({{0, 0}, {60, 24}, {120, 0}}));
}

TEST_F(Outlines, DashedLineAndMatBarText) {
    cad::dashedline(0, 0, 19, 0, 12, 20);
    const std::string file = "C/DASHES.DXF";
    cad::caddoc()->SaveAs("C:\\DASHES.DXF");
    const json lines = readback(file);
    ASSERT_EQ(lines.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(lines[i]["from"], json::array({2.0 * i, 0.0}));
        EXPECT_EQ(lines[i]["to"], json::array({2.0 * i + 1, 0.0}));
    }

    Barline l = fcnline("PANL", {{6, 5}, {7, 5}, {8, 48}, {9, 48}});
    EXPECT_EQ(cad::panelabovelabel(l), "Panel above: mat bars  1 layer  #5 Spac @ 12\" ");
    l.dfinputs[6] = 4, l.dfinputs[9] = 36, l.dfinputs[32] = 2;
    EXPECT_EQ(cad::panelabovelabel(l), "Panel above: mat bars 2 layers  Verts #5 @ 9\"     Horz #4 @ 12\" ");
    l.dfinputs[7] = 0;
    EXPECT_EQ(cad::panelabovelabel(l), "");
}

TEST_F(Outlines, ColumnElevationPlansAndSteelShape) {
    // 24 by 24, 120 floor to floor, a W10X49 inside, nothing above.
    Barline column = fcnline("COLM", {{1, 96}, {2, 96}, {10, 480}});
    column.commentexpanded = "w10x49";
    json d = draw(column);
    ASSERT_EQ(d.size(), 15u);
    EXPECT_EQ(d[0]["handle"], outline);
    EXPECT_EQ(d[0]["vertices"], pts({{0, 0},    {0, -0.0001}, {0, 0},    {0, 0},    {0, 0},    {0, 120},  {0, 120},
                                     {24, 120}, {0, 120},     {0, 120},  {0, 120},  {24, 120}, {24, 120}, {24, 120},
                                     {24, 120}, {24, 120},    {24, 120}, {24, 120}, {24, 120}, {24, 0},   {24, 0}}));
    EXPECT_EQ(d[1]["vertices"], pts({{31.2, 96}, {55.2, 96}, {55.2, 120}, {31.2, 120}}));
    // The shape centred in the plan, its depth along y: flanges 10 wide.
    const json steel = d[2]["vertices"];
    ASSERT_EQ(steel.size(), 12u);
    EXPECT_EQ(steel[0], json::parse("[38.2, 103.01]"));
    EXPECT_EQ(steel[2], json::parse("[43.03, 103.57]"));
    EXPECT_EQ(steel[6], json::parse("[48.2, 112.99]"));
    EXPECT_EQ(d[3]["vertices"], pts({{38.825, 103.01}, {39.45, 103.57}, {39.7625, 103.57}, {39.1375, 103.01}}));
    EXPECT_EQ(d[14]["vertices"][0][0], 43.03);

    // Scaled by 2 about the plan's top-left corner: the plans, not the
    // elevation.
    testsupport::cadpref(49, "2");
    d = draw(column);
    EXPECT_EQ(d[0]["vertices"][7], json::parse("[24, 120]"));
    EXPECT_EQ(d[1]["vertices"], pts({{31.2, 72}, {79.2, 72}, {79.2, 120}, {31.2, 120}}));
    EXPECT_EQ(d[2]["vertices"][0], json::parse("[45.2, 86.02]"));
    testsupport::cadpref(49, "1");

    // A column above (16 square, 4 to the right): the floor lines reach
    // past the column, the stub has its break mark, and its plan stands
    // beside the column's.
    column = fcnline("COLM", {{1, 96}, {2, 96}, {4, 64}, {5, 64}, {6, 16}, {10, 480}});
    d = draw(column);
    ASSERT_EQ(d.size(), 3u);
    const json v = d[0]["vertices"];
    EXPECT_EQ(v[3], json::parse("[-24, 0]"));
    EXPECT_EQ(v[6], json::parse("[-4.8, 120]"));
    EXPECT_EQ(v[7], json::parse("[28.8, 120]"));
    EXPECT_EQ(v[11], json::parse("[48, 120]"));
    EXPECT_EQ(json::array({v[12], v[13], v[14], v[15], v[16], v[17]}),
              pts({{4, 120}, {4, 204}, {13.6, 204}, {10.4, 202.8}, {20, 202.8}, {20, 120}}));
    EXPECT_EQ(v[20], json::parse("[48, 0]"));
    EXPECT_EQ(d[1]["vertices"], pts({{26, 96}, {50, 96}, {50, 120}, {26, 120}}));
    EXPECT_EQ(d[2]["vertices"], pts({{30, 96}, {46, 96}, {46, 112}, {30, 112}}));

    // A designation the table lacks: no steel shape, nothing said.
    column = fcnline("COLM", {{1, 96}, {2, 96}, {10, 480}});
    column.commentexpanded = "W44X286";
    EXPECT_EQ(draw(column).size(), 2u);

    // No column above but bars or a depth going on: no top lift, no stub.
    d = draw(fcnline("COLM", {{1, 96}, {2, 96}, {5, 64}, {10, 480}}));
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["vertices"][3], json::parse("[-24, 0]"));
    EXPECT_EQ(d[0]["vertices"][11], json::parse("[48, 120]"));
    EXPECT_EQ(d[0]["vertices"][16], json::parse("[48, 120]"));
}

}  // namespace
