// The ends of a drawn run (hooks or bar-end symbols), its 3D form, and the
// bar line each length of a collected run becomes.
#include <gtest/gtest.h>

#include <map>

#include "cad/families/familytest.h"
#include "cad/families/runcallouts.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;

class RunEnds : public testsupport::FamilyTest {
protected:
    void SetUp() override {
        FamilyTest::SetUp();
        barlist.assign(3, Barline{});
        line("LINE");
        runlines.assign(2, Barline{});
    }
    void line(const char* code, int hookcode = 0, int symbols = 0) {
        barlist[1] = testsupport::BarlineBuilder().code(code).size("5");
        barlist[1].callno = 7;
        barlist[1].dfinputs[25] = hookcode;
        barlist[1].dfinputs[33] = symbols;
    }
    // A horizontal run (0, 0)-(100, 0) of a bar 1 wide: one length of 100,
    // or two of a 60 stock lapped by 10 with a remainder of 50.
    void run(double starthook, double endhook, int32_t hookmode, bool twopieces = false, bool collect = false,
             bool nodraw = false) {
        cad::drawruncalloutplain(barlist, 1, 0, 7, 4, 0, 0, 100, 0, 100, 60, 10, twopieces ? 1 : 0,
                                 twopieces ? 50 : 100, 5, 1, collect, runlines, nodraw, 0, starthook, endhook, 12, 0,
                                 0, 0, hookmode, false, 0, 0, false, false);
    }
    std::vector<Barline> barlist, runlines;
};

TEST_F(RunEnds, HookLegsStandOnTheLeftOfTheRun) {
    struct Case {
        int32_t hookmode;
        std::vector<Segment> expected;  // the length, the end leg, the start leg
    } cases[] = {
        // Square legs: the start one at 0.5 d + 2.1 d in, the end one from
        // the length's end back to the hook's length.
        {0, {{{2.1, 0}, {97.9, 0}}, {{97.9, 0}, {97.9, 6.5}}, {{2.6, 0}, {2.6, 6}}}},
        // Turned at 45 degrees (6 + 2): start 315, end 45.
        {8,
         {{{2.1, 0}, {97.9, 0}},
          {{97.9, 0}, {97.9 - 6.5 / std::sqrt(2.0), -6.5 / std::sqrt(2.0)}},
          {{2.6, 0}, {2.6 + 6 / std::sqrt(2.0), -6 / std::sqrt(2.0)}}}},
        // Turned square legs (3 + 0) stand on the right.
        {3, {{{2.1, 0}, {97.9, 0}}, {{97.9, 0}, {97.9, -6.5}}, {{2.6, 0}, {2.6, -6}}}},
    };
    for (const Case& c : cases) {
        clear();
        run(6, 6, c.hookmode);
        const auto got = pieces();
        ASSERT_EQ(got.size(), c.expected.size()) << c.hookmode;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first.first, c.expected[i].first.first, 1e-4) << c.hookmode << " " << i;
            EXPECT_NEAR(got[i].first.second, c.expected[i].first.second, 1e-4) << c.hookmode << " " << i;
            EXPECT_NEAR(got[i].second.first, c.expected[i].second.first, 1e-4) << c.hookmode << " " << i;
            EXPECT_NEAR(got[i].second.second, c.expected[i].second.second, 1e-4) << c.hookmode << " " << i;
        }
    }
}

TEST_F(RunEnds, RangeEndsBySymbolOrHookCode) {
    // Parameter 33 = 1: a circle with a cross at each hooked end, no legs.
    line("RANG", 0, 1);
    run(6, 6, 0);
    auto circles = of(platform::EntityKind::Circle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_NEAR(circles[0]->p1.x, 98.3, 1e-9);
    EXPECT_NEAR(circles[1]->p1.x, 1.7, 1e-9);
    for (platform::Entity* c : circles) {
        EXPECT_DOUBLE_EQ(c->radius, 0.5);
        EXPECT_DOUBLE_EQ(c->p1.y, 0);
    }
    // The length and two strokes of an eighth of the width per symbol.
    const auto drawn = of(platform::EntityKind::LwPolyline);
    ASSERT_EQ(drawn.size(), 5u);
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_DOUBLE_EQ(drawn[i]->constwidth, 0.125);
        EXPECT_DOUBLE_EQ(std::hypot(drawn[i]->vertices[1].x - drawn[i]->vertices[0].x,
                                    drawn[i]->vertices[1].y - drawn[i]->vertices[0].y),
                         1);
    }

    // Hook code 24: half circles at both ends; 18: a half circle at the
    // start and a square end.
    struct Case {
        int hookcode;
        int arcs;
    } cases[] = {{24, 2}, {18, 1}};
    for (const Case& c : cases) {
        clear();
        line("RANG", c.hookcode);
        run(6, 6, 0);
        int arcs = 0;
        for (platform::Entity* e : of(platform::EntityKind::LwPolyline))
            if (e->vertices.size() == 2 && e->vertices[0].bulge != 0) ++arcs;
        EXPECT_EQ(arcs, c.arcs) << c.hookcode;
        EXPECT_EQ(of(platform::EntityKind::LwPolyline).size(), 3u) << c.hookcode;
    }
}

TEST_F(RunEnds, ThreeDRunsLeaveSolidsOnly) {
    app::state().detailing.threedview = true;
    // Two lengths, hooked at both ends: each end length swept with its hook.
    run(6, 6, 0, true);
    EXPECT_TRUE(of(platform::EntityKind::LwPolyline).empty());
    const auto solids = of(platform::EntityKind::Solid3d);
    EXPECT_EQ(solids.size(), 2u);
    EXPECT_TRUE(of(platform::EntityKind::Region).empty());
    EXPECT_TRUE(of(platform::EntityKind::Circle).empty());
    // A range run ending in symbols stays flat.
    clear();
    line("RANG", 0, 1);
    run(6, 6, 0);
    EXPECT_TRUE(of(platform::EntityKind::Solid3d).empty());
    EXPECT_EQ(of(platform::EntityKind::Circle).size(), 2u);
}

TEST_F(RunEnds, ReadBackThroughEzdxf) {
    // Legs as two-vertex polylines of the bar's width, half circles with
    // bulge -1, solids as polyface meshes: all linked to call number 7.
    line("RANG", 18);
    run(6, 6, 0);
    app::state().detailing.threedview = true;
    line("LINE");
    cad::drawruncalloutplain(barlist, 1, 0, 7, 4, 0, 50, 100, 50, 100, 200, 10, 0, 100, 5, 1, false, runlines,
                             false, 0, 6, 0, 12, 0, 0, 0, 0, false, 0, 0, false, false);
    const auto d = readback("ENDS.DXF");
    EXPECT_EQ(d["errors"], 0);
    std::map<std::string, int> types;
    int arcs = 0;
    for (const auto& e : d["entities"]) {
        const std::string type = e["type"];
        ++types[type];
        EXPECT_EQ(e["link"], nlohmann::json::parse(R"([" 7"])")) << type;
        if (type == "LWPOLYLINE") {
            EXPECT_EQ(e["layer"], "REBAR");
            EXPECT_EQ(e["vertices"].size(), 2u);
            EXPECT_EQ(e["width"], 1);
            if (e["bulges"][0] != 0) {
                EXPECT_EQ(e["bulges"][0], -1);
                ++arcs;
            }
        }
        if (type == "POLYLINE") {
            EXPECT_TRUE(e["polyface"]);
            // Twelve sides around each of the joined path's three points.
            EXPECT_EQ(e["meshvertices"], 36);
            EXPECT_EQ(e["faces"], 24);
        }
    }
    EXPECT_EQ(arcs, 1);
    EXPECT_EQ(types["POLYLINE"], 1);
    EXPECT_EQ(types["LWPOLYLINE"], 3);
}

TEST_F(RunEnds, PieceLines) {
    auto& ts = cad::takeoffstate();
    // Line 1 takes the first length, the next length a new line 2; a later
    // vertical run's straight full length carries its markers.
    line("RANG");
    ts.rangpiecenumber = 4;
    ts.rangrunindex = 7;
    run(0, 0, 0, true, true, true);
    ASSERT_EQ(runlines.size(), 3u);
    EXPECT_EQ(runlines[1].structure.text(), "VVSTRN4#7");
    EXPECT_EQ(runlines[1].szgr.text(), "5");
    EXPECT_EQ(runlines[1].szgr.raw().substr(0, 2), " 5");
    EXPECT_EQ(runlines[1].qty, 1);
    EXPECT_EQ(runlines[1].taglen, 240);
    EXPECT_EQ(runlines[2].taglen, 200);
    EXPECT_EQ(runlines[2].structure.text(), "VVRN4#7");

    // The first vertical run placed right to left: the placing comment and
    // FV on its first line only, the flag then cleared; a lap of "0" is
    // left out.
    runlines.assign(2, Barline{});
    ts.rangfirstvertical = true;
    ts.rangvertspacingtext = "12\"";
    ts.rangvertneedslaps = true;
    ts.rangvertlaptext = "0";
    barlist[1].dfinputs[26] = 1;
    run(0, 0, 0, true, true, true);
    EXPECT_EQ(runlines[1].comment.text(), "Plc R-L @12\"");
    EXPECT_EQ(runlines[1].structure.text(), "FVVVSTRN4#7");
    EXPECT_TRUE(runlines[2].comment.isblank());
    EXPECT_FALSE(ts.rangfirstvertical);
    runlines.assign(2, Barline{});
    ts.rangfirsthorizontal = true;
    ts.ranghorizontalruns = true;
    ts.ranghorzspacingtext = "1'-0\"";
    ts.ranghorzneedslaps = true;
    ts.ranghorzlaptext = "2'-6\"";
    run(0, 0, 0, false, true, true);
    EXPECT_EQ(runlines[1].comment.text(), "Plc B-T @1'-0\",Lap2'-6\"");
    EXPECT_EQ(runlines[1].structure.text(), "FHHHRN4#7");
}

TEST_F(RunEnds, HookedPieceLines) {
    // Bend type and legs (stored units, 4 to a drawing unit) of hooked lengths.
    struct Case {
        const char* code;
        int hookcode;
        double starthook, endhook;
        int32_t hookmode;
        const char* type;
        std::map<int, int32_t> dims;  // slot 1 = A ... 7 = G
    } cases[] = {
        {"RANG", 18, 6, 6, 0, "18", {{1, 24}, {2, 400}, {3, 24}}},
        {"LINE", 0, 6, 0, 0, "2", {{1, 24}, {2, 400}}},
        {"LINE", 0, 0, 6, 2, "T17", {{2, 400}, {7, 24}}},
        {"LINE", 0, 6, 6, 1, "1", {{1, 24}, {2, 400}, {7, 24}}},
    };
    for (const Case& c : cases) {
        line(c.code, c.hookcode);
        runlines.assign(2, Barline{});
        run(c.starthook, c.endhook, c.hookmode, false, true, true);
        ASSERT_EQ(runlines.size(), 2u) << c.type;
        const Barline& l = runlines[1];
        EXPECT_EQ(l.typ.text(), c.type);
        for (const auto& [slot, value] : c.dims) EXPECT_EQ(l.dim[static_cast<std::size_t>(slot)], value) << c.type;
        EXPECT_GT(l.taglen, 400) << c.type;
    }
    // Kinds that differ at the two ends name the pair.
    line("LINE");
    runlines.assign(2, Barline{});
    cad::drawruncalloutplain(barlist, 1, 0, 7, 4, 0, 0, 100, 0, 100, 60, 10, 0, 100, 5, 1, true, runlines, true, 0,
                             6, 6, 12, 0, 0, 0, 1, true, 0, 0, false, false);
    EXPECT_EQ(runlines[1].typ.text(), "T5");
    // A drawn hooked range length waits for its mark in a mark label: its
    // line carries that label's number.
    line("RANG", 18);
    runlines.assign(2, Barline{});
    run(6, 6, 0, false, true, false);
    EXPECT_GT(cad::takeoffstate().marklabelcount, 0);
    EXPECT_EQ(runlines[1].k9, cad::takeoffstate().marklabelcount);
}

}  // namespace
