// The set-up of a range takeoff: clearances and their two-inch default,
// the bar positions of a direction (the last one at its side unless within
// two inches of its neighbour, equal spacing, placing from the far side),
// the structure label with its spacing and laps, which directions are
// scanned, and the lapped flags that follow the stock in use.
#include "cad/takeoff/rangsetup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/state/state.h"
#include "cad/entities/cadentitytest.h"
#include "cad/picks/picksource.h"
#include "cad/takeoff/areatakeoffs.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/takeoffstate.h"
#include "support/barlinebuilder.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using Offsets = std::vector<double>;

Barline rangline(std::vector<std::pair<int, int32_t>> inputs, const char* size = "5") {
    Barline l = testsupport::BarlineBuilder().code("RANG");
    l.szgr = size;
    for (auto [k, v] : inputs) l.dfinputs[static_cast<std::size_t>(k)] = v;
    return l;
}

class RangSetup : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
    }
    // The offsets of the positions kept for the direction over a box of
    // that width and height.
    static Offsets offsets(int16_t direction, const Barline& line, double width, double height) {
        const cad::Rangbox box{0, 0, width, height};
        Offsets out;
        cad::rangbarpositions(cad::rangdirection(direction, line, box, cad::rangclearances(line)),
                              [&](cad::Rangposition& at) { out.push_back(at.offset); });
        return out;
    }
    static Offsets steps(double from, double step, int count) {
        Offsets out;
        for (int i = 0; i < count; ++i) out.push_back(from + i * step);
        return out;
    }
};

TEST_F(RangSetup, ClearancesAndTheirDefault) {
    cad::takeoffstate().unitsperinch = 4;
    cad::takeoffstate().unitsperdrawingunit = 4;
    EXPECT_EQ(cad::clearanceordefault(-1), 2);
    EXPECT_EQ(cad::clearanceordefault(0), 0);
    EXPECT_EQ(cad::clearanceordefault(1.5), 1.5);
    cad::takeoffstate().unitsperinch = 25;
    cad::takeoffstate().unitsperdrawingunit = 1;
    EXPECT_EQ(cad::clearanceordefault(-0.5), 50);

    cad::takeoffstate().unitsperinch = cad::takeoffstate().unitsperdrawingunit = 4;
    // All four sides 0 take the general clearance; one side given keeps the others at 0.
    auto c = cad::rangclearances(rangline({{12, 12}}));
    EXPECT_EQ((std::vector<double>{c.left, c.right, c.bottom, c.top}), (std::vector<double>{3, 3, 3, 3}));
    c = cad::rangclearances(rangline({{12, 12}, {16, 8}}));
    EXPECT_EQ((std::vector<double>{c.left, c.right, c.bottom, c.top}), (std::vector<double>{0, 0, 0, 2}));
}

TEST_F(RangSetup, BarPositionsOfADirection) {
    // Spacing 12 inches, clearances 0.
    const Barline line = rangline({{1, 48}});
    Offsets last120 = steps(0, 12, 10);
    last120.push_back(120);
    EXPECT_EQ(offsets(2, line, 120, 60), last120);
    // Width 121: the last at 121 is within two inches of 120.
    EXPECT_EQ(offsets(2, line, 121, 60), steps(0, 12, 11));
    // Equal vertical spacing over 100: ten positions 100/9 apart.
    const Offsets equal = offsets(2, rangline({{1, 48}, {32, 2}}), 100, 60);
    ASSERT_EQ(equal.size(), 10u);
    for (std::size_t i = 0; i < equal.size(); ++i) EXPECT_NEAR(equal[i], i * 100.0 / 9, 1e-9);
    // Vertical runs from the right: 120, 108, ..., 12, then the left side.
    Offsets fromright = steps(120, -12, 10);
    fromright.push_back(0);
    EXPECT_EQ(offsets(2, rangline({{1, 48}, {26, 1}}), 120, 60), fromright);
    // Input 26 = 1 leaves the horizontal runs placed from the bottom.
    Offsets up = steps(0, 12, 5);
    up.push_back(60);
    EXPECT_EQ(offsets(1, rangline({{1, 48}, {26, 1}}), 120, 60), up);
    // A default (negative) side clearance counts as two inches; no spacing
    // gives one position at each side.
    Offsets defaulted = steps(2, 12, 10);
    defaulted.push_back(119);
    EXPECT_EQ(offsets(2, rangline({{1, 48}, {13, -1}, {14, 4}}), 120, 60), defaulted);
    EXPECT_EQ(offsets(2, rangline({}), 120, 60), (Offsets{0, 120}));
}

TEST_F(RangSetup, RunEndsAndTheirClearances) {
    // Vertical runs at x = 10 and 110 from the bottom side to the top, each
    // end moved in by its clearance; a run shorter than its clearances is skipped.
    const cad::Rangbox box{0, 0, 120, 60};
    const Barline line = rangline({{1, 400}, {13, 40}, {14, 40}, {15, 4}, {16, 8}});
    std::vector<std::vector<double>> runs;
    cad::rangbarpositions(cad::rangdirection(2, line, box, cad::rangclearances(line)), [&](cad::Rangposition& at) {
        runs.push_back({at.startx, at.starty, at.endx, at.endy, at.clearstartx, at.clearstarty, at.clearendx,
                        at.clearendy});
    });
    EXPECT_EQ(runs, (std::vector<std::vector<double>>{{10, 0, 10, 60, 10, 1, 10, 58}, {110, 0, 110, 60, 110, 1, 110, 58}}));
    runs.clear();
    const Barline tall = rangline({{1, 400}, {15, 160}, {16, 80}});
    cad::rangbarpositions(cad::rangdirection(2, tall, box, cad::rangclearances(tall)),
                          [&](cad::Rangposition&) { runs.push_back({}); });
    EXPECT_TRUE(runs.empty());
}

TEST_F(RangSetup, DirectionValues) {
    // Vertical: input 9 spacing, input 8 size, inputs 10 and 11 stock and
    // lap, hooks 6 and 7, short-bar maximum 30 only above the stock.
    const Barline line = rangline({{1, 48}, {2, 2880}, {3, 120}, {6, 24}, {7, 26}, {8, 6}, {9, 64}, {10, 1440},
                                   {11, 160}, {19, 200}, {30, 1000}});
    const cad::Rangdirection v = cad::rangdirection(2, line, {0, 0, 120, 400}, cad::rangclearances(line));
    EXPECT_EQ(v.spacing, 16);
    EXPECT_EQ(v.barsize, 6);
    EXPECT_EQ(v.stock, 360);
    EXPECT_EQ(v.lap, 40);
    EXPECT_EQ(v.laptolerance, 10);
    EXPECT_EQ(v.hook1, 6);
    EXPECT_EQ(v.hook2, 6);  // 6.5 to the even neighbour
    EXPECT_EQ(v.shortbarmaximum, 0);
    EXPECT_EQ(v.fullbars, 1);
    EXPECT_EQ(v.remaindercount, 1);
    EXPECT_EQ(v.remainderlength, 80);
    EXPECT_DOUBLE_EQ(v.bardiameter, 0.75);
    EXPECT_EQ(cad::takeoffstate().rangvertspacingtext, "16\"");
    EXPECT_EQ(cad::takeoffstate().rangvertlaptext, "40\"");
    const cad::Rangdirection h = cad::rangdirection(1, line, {0, 0, 120, 400}, cad::rangclearances(line));
    EXPECT_EQ(h.spacing, 12);
    EXPECT_EQ(h.barsize, 5);
    EXPECT_EQ(h.stock, 720);
    EXPECT_EQ(h.lap, 30);
    EXPECT_EQ((std::vector<double>{h.p1x, h.p1y, h.p2x, h.p2y, h.p3x, h.p3y, h.p4x, h.p4y}),
              (std::vector<double>{0, 0, 0, 400, 120, 0, 120, 400}));
}

TEST_F(RangSetup, StructureLabel) {
    auto& ts = cad::takeoffstate();
    struct Case {
        const char* what;
        Barline line;
        bool vertlaps, horzlaps;
        const char* label;
    } cases[] = {
        {"alike", rangline({{1, 48}, {9, 48}}), false, false, "Structure below:  #5 Spac @ 12\" "},
        {"alike, both lapped", rangline({{1, 48}, {3, 120}, {9, 48}}), true, true,
         "Structure below:  #5 Spac @ 12\"   Lap 30\" "},
        {"alike, horizontal lapped", rangline({{1, 48}, {3, 120}, {9, 48}}), false, true,
         "Structure below:  #5 Spac @ 12\"   Lap 30\" "},
        {"vertical size differs, spacing of input 1", rangline({{1, 48}, {3, 120}, {8, 6}}), true, false,
         "Structure below:  Verts #6 @ 12\"   Lap 30\"     Horz #5 @ 12\" "},
        {"vertical only", rangline({{1, 48}, {9, 48}, {17, 1}}), false, false, "Structure below:  Verts #5 @ 12\" "},
        {"horizontal only", rangline({{1, 48}, {9, 48}, {17, 2}}), false, true,
         "Structure below:  Horz #5 @ 12\"   Lap 0\" "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ts.rangvertneedslaps = c.vertlaps;
        ts.ranghorzneedslaps = c.horzlaps;
        EXPECT_EQ(cad::rangstructurelabel(c.line), c.label);
    }
}

class RangTakeoff : public testsupport::CadEntityTest {
protected:
    void SetUp() override {
        CadEntityTest::SetUp();
        app::state().core.lengthimperial = true;
        auto e = ms().AddLightWeightPolyline({0, 0, 120, 0, 120, 60, 0, 60});
        e.setClosed(true);
        rectangle = cad::pickentityfrom(*e.engine(), {0, 0, 0});
        // The runs themselves are not drawn here: only the scan is counted.
        cad::takeoffdrawers().runcallout = [](auto&&...) {};
    }
    void TearDown() override {
        cad::takeoffdrawers() = cad::Takeoffdrawers{};
        CadEntityTest::TearDown();
    }
    // Scan lines drawn by a takeoff of the line (each takes a handle).
    std::uint64_t scanlines(const Barline& line) {
        const std::uint64_t before = doc().drawing().handseed();
        std::vector<Barline> dwork(2);
        cad::takeoffstate().unitsperinch = cad::takeoffstate().unitsperdrawingunit = 4;
        cad::rangtakeoff(*rectangle, line, 1, dwork);
        EXPECT_EQ(dwork.size(), 2u);
        return doc().drawing().handseed() - before;
    }
    std::shared_ptr<cad::Pickentity> rectangle;
};

TEST_P(RangTakeoff, DirectionsScanned) {
    auto& ts = cad::takeoffstate();
    // Clearance 1 inch keeps every scan line off the outline's edges and
    // corners: 11 vertical positions and 6 horizontal, one line each (and
    // no label).
    cad::cadsettings().cadopt121 = false;
    const Barline both = rangline({{1, 48}, {2, 2880}, {12, 4}});
    EXPECT_EQ(scanlines(both), 17u);
    EXPECT_TRUE(ts.rangfirsthorizontal);
    EXPECT_TRUE(ts.ranghorizontalruns);
    Barline vonly = both;
    vonly.dfinputs[17] = 1;
    EXPECT_EQ(scanlines(vonly), 11u);
    // Each position is one piece; the first piece took the first-vertical flag.
    EXPECT_FALSE(ts.rangfirstvertical);
    EXPECT_EQ(ts.rangvertruncount, 11);
    EXPECT_EQ(ts.rangvertruncountopenings, 11);
    EXPECT_EQ(ts.ranghorzruncount, 0);
    Barline honly = both;
    honly.dfinputs[17] = 2;
    EXPECT_EQ(scanlines(honly), 6u);
    EXPECT_FALSE(ts.rangfirstvertical);
}

TEST_P(RangTakeoff, LapsFollowTheStockInUse) {
    auto& ts = cad::takeoffstate();
    // Stock 60 feet over a 10 by 5 feet structure: no laps, whether or not
    // the vertical stock (input 10) is given.
    scanlines(rangline({{1, 48}, {2, 2880}, {10, 2880}}));
    EXPECT_FALSE(ts.rangvertneedslaps);
    EXPECT_FALSE(ts.ranghorzneedslaps);
    scanlines(rangline({{1, 48}, {2, 2880}}));
    EXPECT_FALSE(ts.rangvertneedslaps);
    // Stock 20 feet vertical, 8 feet horizontal: the width needs laps.
    scanlines(rangline({{1, 48}, {2, 384}, {10, 960}}));
    EXPECT_FALSE(ts.rangvertneedslaps);
    EXPECT_TRUE(ts.ranghorzneedslaps);
    // Vertical stock of 4 feet is shorter than the height.
    scanlines(rangline({{1, 48}, {2, 2880}, {10, 192}}));
    EXPECT_TRUE(ts.rangvertneedslaps);
}

TEST_P(RangTakeoff, NoStructureOrNoBox) {
    testsupport::TempRoot root{"C"};
    root.makefolder("C/windows/media");
    std::ofstream(root.host("C/windows/media/music~16.wav")) << "RIFF";
    std::vector<Barline> dwork(3);
    dwork[1].szgr = "5";
    // A point picked, and an entity deleted since the pick: nothing shown.
    cad::rangtakeoff(cad::Pickentity{}, rangline({{1, 48}}), 1, dwork);
    rectangle->Delete();
    cad::rangtakeoff(*rectangle, rangline({{1, 48}}), 1, dwork);
    EXPECT_TRUE(ui.modalforms().empty());
    EXPECT_TRUE(ui.sounds().empty());
    EXPECT_EQ(dwork.size(), 3u);
    // A polyline with no vertices left has no box: the alert, then the end.
    auto e = ms().AddLightWeightPolyline({0, 0, 10, 0, 10, 10});
    auto pick = cad::pickentityfrom(*e.engine(), {0, 0, 0});
    e.engine()->vertices.clear();
    cad::rangtakeoff(*pick, rangline({{1, 48}}), 1, dwork);
    EXPECT_EQ(ui.sounds().size(), 1u);
    EXPECT_EQ(dwork.size(), 3u);
}

CAD_BOTH_PROGRAMS(RangTakeoff);

TEST_P(RangTakeoff, LabelOverTheStructure) {
    // Read back with ezdxf: the label on the callout layer over the
    // rectangle, a quarter of the text height above it, linked to the
    // line; no scan line left. Vertical stock given or not: no laps.
    testsupport::TempRoot root{"C"};
    doc().registeredapplications().Add("DorozAZU");
    doc().ActiveTextStyle().setHeight(6);
    cad::cadsettings().cadopt124 = "CALLOUT";
    const std::vector<std::pair<int, int32_t>> inputs{{1, 48}, {9, 48}, {2, 2880}, {3, 120}};
    scanlines(rangline(inputs));
    doc().SaveAs("C:\\LABEL1.DXF");
    for (platform::Entity* e : doc().drawing().modelspace())
        if (e->kind == platform::EntityKind::Text) e->Delete();
    scanlines(rangline({{1, 48}, {9, 48}, {2, 2880}, {3, 120}, {10, 2880}}));
    doc().SaveAs("C:\\LABEL2.DXF");
    for (platform::Entity* e : doc().drawing().modelspace())
        if (e->kind == platform::EntityKind::Text) e->Delete();
    cad::cadsettings().cadopt121 = false;
    scanlines(rangline(inputs));
    doc().SaveAs("C:\\LABEL3.DXF");

    const std::string script = root.host("C/read.py");
    std::ofstream(script) << R"PY(
import sys, json, ezdxf
out = []
for path in sys.argv[1:]:
    doc = ezdxf.readfile(path)
    d = {"errors": len(doc.audit().errors), "types": [], "texts": []}
    for e in doc.modelspace():
        d["types"].append(e.dxftype())
        if e.dxftype() == "TEXT":
            d["texts"].append({"text": e.dxf.text, "x": round(e.dxf.insert.x, 6), "y": round(e.dxf.insert.y, 6),
                               "height": e.dxf.height, "layer": e.dxf.layer,
                               "link": [t.value for t in e.get_xdata("DorozAZU")]})
    out.append(d)
print(json.dumps(out))
)PY";
    std::string command = "/usr/bin/python3 '" + script + "'";
    for (const char* f : {"C/LABEL1.DXF", "C/LABEL2.DXF", "C/LABEL3.DXF"}) command += " '" + root.host(f) + "'";
    const auto out = nlohmann::json::parse(testsupport::commandoutput(command));
    ASSERT_EQ(out.size(), 3u);
    const auto label = nlohmann::json::parse(R"({"text": "Structure below:  #5 Spac @ 12\" ", "x": 0, "y": 61.5,
        "height": 6, "layer": "CALLOUT", "link": [" 1"]})");
    for (int i : {0, 1}) {
        EXPECT_EQ(out[i]["errors"], 0);
        EXPECT_EQ(out[i]["types"], nlohmann::json::parse(R"(["LWPOLYLINE", "TEXT"])"));
        ASSERT_EQ(out[i]["texts"].size(), 1u);
        EXPECT_EQ(out[i]["texts"][0], label);
    }
    EXPECT_EQ(out[2]["types"], nlohmann::json::parse(R"(["LWPOLYLINE"])"));
}

}  // namespace
