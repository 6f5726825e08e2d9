// Rings, ellipses, circles, radiating bars, spirals and circular ties:
// the shared ring arithmetic and each code through the engine as the
// detailing screen calls it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/standardlengths.h"
#include "cad/sidefiles/drawnitems.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/areas/rings.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;

// Quantity, bend type and the dimensions a ring or spiral line is read by.
struct Shown {
    // Lengths in these tests are quarter inches while the imperial flags are on, 48 to the foot: a
    // lap of 120 comes back in a heading as 30", and 2880 is a 60-foot stock bar.
    int32_t qty;
    std::string typ;
    int32_t a, b, c, d, o, k, r;
    bool operator==(const Shown&) const = default;
};

// GoogleTest picks up this operator to print a mismatch by field name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{" << s.qty << ", \"" << s.typ << "\", A " << s.a << " B " << s.b << " C " << s.c << " D " << s.d
               << " O " << s.o << " K " << s.k << " R " << s.r << "}";
}

// Runs one function line through the engine and sorts what comes back. Each call to expand
// replaces lines and headings, so a test must check them before it expands the next case.
class CircularAreas : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.materialtable = app::defaultmaterialtable();
        core.materialcount = 43;
    }

    // The material lines generated (comment lines in headings).
    std::vector<Shown> expand(const std::string& code, const std::map<int, int32_t>& inputs,
                              Barline* keep = nullptr, int32_t qty = 7) {
        testsupport::BarlineBuilder builder;
        builder.code(code).qty(qty).size("#5");
        for (const auto& [k, v] : inputs) builder.dfinput(k, v);
        Barline fcnline = builder;
        // Slot 0 stays unused and output is read from 1. The engine resizes the vector itself,
        // since one line can expand to more than the single slot given here.
        lines.assign(2, Barline{});
        double weight = 0;
        functioncodes::fcncompute(fcnline, lines, weight);
        // The engine writes back into the function line, for instance swapped radii or computed
        // turns, so the copy is taken after the call.
        if (keep) *keep = fcnline;
        headings.clear();
        std::vector<Shown> shown;
        for (int32_t i = 1; i <= app::ubound(lines); ++i) {
            const Barline& l = lines[static_cast<std::size_t>(i)];
            // Slots left at their default are skipped, so an index into the returned vector need
            // not match the index into lines.
            if (l == Barline{}) continue;
            if (l.code.text() == "C") {
                headings.push_back(l.commentexpanded.text());
                continue;
            }
            const auto& d = l.dim;
            // The letters are not consecutive slots: A to D are dim 1 to 4, but O is 9, K is 11
            // and R is 12.
            shown.push_back({l.qty, l.typ.text(), d[1], d[2], d[3], d[4], d[9], d[11], d[12]});
        }
        return shown;
    }

    std::vector<Barline> lines;
    std::vector<std::string> headings;
};

TEST(Rings, EllipsePerimeterAndRadialGroups) {
    // The exact perimeter is about 48.44. The simpler root-mean-square formula gives about 49.67
    // and would fail here.
    EXPECT_NEAR(functioncodes::ellipseperimeter(10, 5), 48.44, 0.005);
    // With equal radii the result must be the circumference, using 3.14159 itself: a fuller value
    // of pi differs by about 0.00004, far beyond the 1e-9 tolerance.
    EXPECT_NEAR(functioncodes::ellipseperimeter(7, 7), 2 * 3.14159 * 7, 1e-9);
    // The second and third radii must lie near 1/2 and 1/4 of the first, and a zero in any tested
    // position refuses the group. The last row puts the radii at the top of the 32-bit range,
    // where doubling or multiplying them in 32 bits would overflow.
    const struct Case {
        int32_t a, b, c, d;
        bool near;
    } cases[] = {
        {100, 50, 25, 10, true}, {100, 50, 25, 0, false}, {0, 50, 25, 10, false},
        {100, 25, 50, 10, false},  // the larger radius must come first
        {100, 70, 25, 10, false},  // not near half
        {100, 50, 45, 10, false},  // not near a quarter
        {INT32_MAX, INT32_MAX / 2, INT32_MAX / 4, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(functioncodes::nearhalfandquarter(c.a, c.b, c.c, c.d), c.near) << c.a << " " << c.b << " " << c.c;
}

TEST_F(CircularAreas, DonutRingsAndHoops) {
    // O is twice the radius and K the lap. A radius of 76 needs about 478 plus the 120 lap, 598,
    // which fits the 960 stock, so one hoop does. In the last case the ring is only 76 - 70 = 6
    // wide, less than a clearance of 4 on both sides, and the hoops keep the full diameters 152
    // and 140.
    const struct Case {
        const char* what;
        std::map<int, int32_t> inputs;
        std::vector<Shown> lines;
        int32_t radius1, radius2;
    } cases[] = {
        {"hoop within a stock bar", {{1, 76}, {2, 76}, {4, 960}, {5, 120}}, {{1, "T3", 0, 0, 0, 0, 152, 120, 0}}, 76, 76},
        {"inner radius alone", {{2, 60}, {4, 960}, {5, 120}}, {{1, "T3", 0, 0, 0, 0, 120, 120, 0}}, 60, 60},
        {"radii swapped, clearance too wide", {{1, 70}, {2, 76}, {4, 960}, {5, 120}, {6, 4}},
         {{1, "T3", 0, 0, 0, 0, 152, 120, 0}, {1, "T3", 0, 0, 0, 0, 140, 120, 0}}, 76, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Barline fcnline;
        EXPECT_EQ(expand("DNUT", c.inputs, &fcnline), c.lines);
        EXPECT_EQ(fcnline.dfinputs[1], c.radius1);
        EXPECT_EQ(fcnline.dfinputs[2], c.radius2);
        ASSERT_EQ(headings.size(), 1u);
    }
    expand("DNUT", {{1, 76}, {2, 76}, {3, 0}, {4, 960}, {5, 120}});
    EXPECT_EQ(headings, std::vector<std::string>{"place arc bars to make a circle, lap 30\""});
}

TEST_F(CircularAreas, DonutClosingArcs) {
    // Flat or high arcs are left as arcs here: only the cutting is shown.
    app::state().settings.arcsplitlength = 100000;
    // Each stock bar covers 2880 - 120 = 2760 net of its lap. Radius 443 has a circumference of
    // about 2783, so 23 remains, or 143 with the lap; that is raised to three laps, 360, and then
    // to 480. Radius 877 gives about 5510, whose second piece would be 2870, within 24 of the
    // stock, so it becomes a full bar.
    const struct Case {
        const char* what;
        int32_t radius;
        std::vector<std::pair<int32_t, int32_t>> qtyandb;
    } cases[] = {
        {"3 feet closing arc made 3 laps, then 10 feet", 443, {{1, 2880}, {1, 480}}},
        {"closing arc within 6 inches of the stock", 877, {{2, 2880}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shown = expand("DNUT", {{1, c.radius}, {2, c.radius}, {4, 2880}, {5, 120}, {9, 1}});
        std::vector<std::pair<int32_t, int32_t>> got;
        for (const Shown& s : shown) got.emplace_back(s.qty, s.b);
        EXPECT_EQ(got, c.qtyandb);
    }
}

TEST_F(CircularAreas, DonutSectorGivesOnlyArcs) {
    Barline fcnline;
    const auto shown = expand("DNUT", {{1, 240}, {2, 192}, {3, 48}, {4, 2880}, {5, 120}, {7, 90}, {8, 8}, {9, 1}},
                              &fcnline);
    ASSERT_FALSE(shown.empty());
    // Types other than these two would mean that a hoop or a straight bar had been produced for a
    // partial ring.
    for (const Shown& s : shown) EXPECT_TRUE(s.typ == "9" || s.typ == "37") << s;
    // A quarter of the outer ring less 2 inches at each end.
    EXPECT_EQ(shown.front().b, 360);
    ASSERT_EQ(headings.size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix test and the rest of
    // the heading is free.
    EXPECT_EQ(headings[0].rfind("circ sector 90 deg. @ 12\"", 0), 0u) << headings[0];
}

TEST_F(CircularAreas, ImpossibleShapesGiveNothing) {
    const struct Case {
        const char* code;
        std::map<int, int32_t> inputs;
    } cases[] = {
        {"DNUT", {{1, 8}, {2, -10}, {4, 960}, {5, 120}, {6, 8}}},
        {"DNUT", {{1, -76}, {2, -80}, {4, 960}, {5, 120}}},
        {"ELLI", {{1, 48}, {2, 24}, {5, 960}, {6, 120}, {7, 48}}},
        {"CIRC", {{1, 48}, {2, 48}, {3, 960}, {4, 120}}},
    };
    // Such input must give neither bars nor a heading, and without a beep: the refusal is silent,
    // unlike that of a spiral lacking its sizes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_TRUE(expand(c.code, c.inputs).empty());
        EXPECT_TRUE(headings.empty());
        EXPECT_EQ(ui.beeps(), 0);
    }
}

TEST_F(CircularAreas, EllipsesRecutIntoAtLeastFourPieces) {
    app::state().settings.arcsplitlength = 100000;
    // From 40-foot stock, one piece; 20 feet gives two; 10 feet four.
    auto shown = expand("ELLI", {{1, 240}, {2, 120}, {3, 12}, {4, 24}, {5, 1920}, {6, 120}});
    ASSERT_EQ(shown.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[static_cast<std::size_t>(i)].b, 480);
    EXPECT_EQ(shown[3].b, 203);
    // A small ellipse stays one piece: the stock is halved no lower than 10 feet.
    shown = expand("ELLI", {{1, 60}, {2, 40}, {5, 1920}, {6, 120}});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].b, 437);
}

TEST_F(CircularAreas, CircleEachWayAndLayersMultiplyTheOneWayBars) {
    const std::map<int, int32_t> oneway{{1, 480}, {2, 48}, {3, 2880}, {4, 120}};
    const auto single = expand("CIRC", oneway);
    // An empty result would let the comparison loop below pass without checking anything.
    ASSERT_FALSE(single.empty());
    ASSERT_EQ(headings.size(), 1u);
    EXPECT_EQ(headings[0], "spac @ 12\" one-way, place from center to ext edge");
    auto both = oneway;
    // Inputs 8 and 9 each double the quantity, hence the factor of 4 on lines that otherwise stay
    // the same in number.
    both[8] = 2;
    both[9] = 2;
    const auto four = expand("CIRC", both);
    ASSERT_EQ(four.size(), single.size());
    for (std::size_t i = 0; i < four.size(); ++i) EXPECT_EQ(four[i].qty, 4 * single[i].qty) << i;
    EXPECT_EQ(headings[0], "spac @ 12\" 1/2 EW place from center to ext edge");
    EXPECT_EQ(lines[1].qty, 0);
}

TEST_F(CircularAreas, RadiatingBarsInGroups) {
    app::state().core.modeestimating = true;
    Barline fcnline;
    // 64 bars round a 40-foot circle at 12 inches.
    auto shown = expand("RADI", {{1, 480}, {2, 48}, {3, 2880}, {4, 120}}, &fcnline);
    EXPECT_EQ(shown, (std::vector<Shown>{{64, "", 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(fcnline.qty, 64);
    // The 64 bars are shared evenly by the two groups. Each tag length is 48 more than its input:
    // 144 + 48 = 192 and 288 + 48 = 336. With several groups the function line's own quantity
    // drops to 0.
    shown = expand("RADI", {{1, 480}, {2, 48}, {3, 2880}, {4, 120}, {6, 144}, {7, 0}, {8, 288}}, &fcnline);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].qty, 32);
    EXPECT_EQ(shown[1].qty, 32);
    EXPECT_EQ(lines[1].taglen, 192);
    EXPECT_EQ(lines[2].taglen, 336);
    EXPECT_EQ(fcnline.qty, 0);
}

TEST_F(CircularAreas, SpiralTurnsAndStockPieces) {
    const std::map<int, int32_t> spiral{{1, 96}, {2, 480}, {3, 24}, {5, 2880}};
    Barline fcnline;
    // A height of 480 at a pitch of 24 is 20 turns, and 3 more make 23. D holds the turns as feet,
    // 23 x 48 = 1104, and the turns alone are written back to input 4.
    EXPECT_EQ(expand("SPRL", spiral, &fcnline, 2), (std::vector<Shown>{{2, "SP", 480, 96, 24, 1104, 0, 0, 0}}));
    EXPECT_EQ(fcnline.dfinputs[4], 23);

    app::state().settings.opt165 = true;
    // One turn takes about 302 of bar, so the 2880 stock holds 9 whole turns. Each spiral of 23
    // turns is cut as 9 + 9 + 5, which for two spirals makes 4 and 2 pieces; each piece's height
    // is its turns times 24.
    EXPECT_EQ(expand("SPRL", spiral, nullptr, 2), (std::vector<Shown>{{4, "SP", 216, 96, 24, 432, 0, 0, 0},
                                                                      {2, "SP", 120, 96, 24, 240, 0, 0, 0}}));
    app::state().settings.opt165 = false;

    const struct Case {
        const char* adjustment;
        int32_t turns;
    } cases[] = {{"-2", 21}, {"+1", 24}, {"-20", 23}, {"A", 23}, {"", 23}};
    // Only a sign followed by one digit changes the turns; the longer, letter and empty entries
    // leave 23.
    for (const Case& c : cases) {
        auto adjusted = spiral;
        // Kept as character codes, two digits each.
        int32_t packed = 0;
        // "-2" becomes 45 x 100 + 50 = 4550, from the codes of the minus sign and the 2. An empty
        // string packs to 0, the same as no input.
        for (const char ch : std::string(c.adjustment)) packed = packed * 100 + ch;
        adjusted[7] = packed;
        const auto shown = expand("SPRL", adjusted, nullptr, 2);
        ASSERT_EQ(shown.size(), 1u) << c.adjustment;
        EXPECT_EQ(shown[0].d, 48 * c.turns) << c.adjustment;
    }

    app::state().core.lengthimperial = false;
    // In metric the turns are stored in D without the factor of 48: 3000 / 150 + 3 = 23.
    EXPECT_EQ(expand("SPRL", {{1, 600}, {2, 3000}, {3, 150}, {5, 18000}}, nullptr, 1).at(0).d, 23);
}

TEST_F(CircularAreas, SpiralWithoutItsSizesSoundsTheAlert) {
    testsupport::TempRoot root{"C"};
    root.writefile("C/windows/media/music~16.wav", "RIFF");
    Barline fcnline;
    // The diameter, input 1, is missing. The typed 9 turns do not rescue the line and are cleared
    // to 0.
    EXPECT_TRUE(expand("SPRL", {{2, 480}, {3, 24}, {4, 9}, {5, 2880}}, &fcnline, 2).empty());
    EXPECT_EQ(ui.sounds().size(), 1u);
    EXPECT_EQ(fcnline.dfinputs[4], 0);
    // A height of 0 with typed turns is a spiral of those turns: no alert.
    EXPECT_EQ(expand("SPRL", {{1, 96}, {3, 24}, {4, 9}, {5, 2880}}, nullptr, 2).size(), 1u);
    // The list of sounds accumulates over the test, so a count still at 1 shows that the second
    // call added none.
    EXPECT_EQ(ui.sounds().size(), 1u);
}

TEST_F(CircularAreas, CircularTieWithinAStockBarIsOneHoop) {
    const std::map<int, int32_t> tie{{1, 96}, {2, 480}, {3, 48}, {4, 2880}, {5, 120}};
    // The expected extension is looked up for the same size 5 as the line, so the test follows the
    // bending table rather than a fixed number.
    const int16_t extension = bending::standardlength(1, "T3A", 5, true);
    // 480 / 48 + 1 = 11 ties replace the line's quantity of 7. CTIS and CTI differ only in the
    // bend type and the extension in A.
    EXPECT_EQ(expand("CTIS", tie), (std::vector<Shown>{{11, "T3A", extension, 0, 0, 0, 96, 120, 0}}));
    EXPECT_EQ(expand("CTI", tie), (std::vector<Shown>{{11, "T3", 0, 0, 0, 0, 96, 120, 0}}));
}

// A ring flat enough to ship straight keeps its radius in the CAD edition
// while its outline is drawn with its bars ("DD"), and when it is computed
// again later for a line whose drawn item records the outline (drawn with
// or without its bars); a line without a drawn item, or outside the CAD
// edition, does not.
TEST_F(CircularAreas, StraightenedRingsKeepTheirRadiusForTheDrawing) {
    auto& s = app::state();
    cad::Drawnitemrecord outline;
    // Either this value or drawnstate[3] below, set to -1, marks the outline as drawn; the default
    // record for call number 5 has neither.
    outline.drawnvalue5 = -1;
    cad::setdrawnitem(4, outline);
    cad::setdrawnitem(5, cad::Drawnitemrecord{});
    cad::Drawnitemrecord alone;
    alone.drawnstate[3] = -1;
    cad::setdrawnitem(6, alone);
    const struct Case {
        const char* what;
        bool cadedition;
        const char* picked;
        int16_t callno;
        bool kept;
    } cases[] = {
        {"drawn with its bars", true, "DD", 0, true},
        {"computed again, outline recorded", true, "", 4, true},
        {"drawn item without the outline", true, "", 5, false},
        {"computed again, outline drawn without bars", true, "", 6, true},
        {"call number beyond the table", true, "", 9, false},
        {"no call number", true, "", 0, false},
        {"outside the CAD edition", false, "DD", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.core.cadedition = c.cadedition;
        s.detailing.pickedstructure = c.picked;
        // The line is built by hand because expand has no way to set a call number. The split
        // length keeps its set-up value here, so the flat arcs come out straight.
        testsupport::BarlineBuilder builder;
        builder.code("DNUT").qty(1).size("#5").callno(c.callno);
        for (const auto& [k, v] : std::map<int, int32_t>{{1, 960}, {2, 960}, {4, 960}, {5, 120}}) builder.dfinput(k, v);
        Barline fcnline = builder;
        lines.assign(2, Barline{});
        double weight = 0;
        functioncodes::fcncompute(fcnline, lines, weight);
        int straight = 0;
        for (int32_t i = 1; i <= app::ubound(lines); ++i) {
            const Barline& l = lines[static_cast<std::size_t>(i)];
            if (l == Barline{} || l.code.text() == "C") continue;
            ASSERT_TRUE(app::isblank(l.typ.text())) << l.typ.text();
            ++straight;
            // The kept value is the ring's radius of 960, not a bar length, though the stock
            // length happens to be 960 as well.
            EXPECT_EQ(l.rcshoplen, c.kept ? 960 : 0);
        }
        // Guards against a run in which no material line was found and the checks in the loop
        // never ran.
        EXPECT_GT(straight, 0);
    }
}

}  // namespace
