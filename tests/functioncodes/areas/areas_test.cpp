// LINE and GRID / GRIX: the runs over a rectangle, their stock bars and
// laps, short last pieces, hooks, texts and layers, through the engine as
// the detailing screen calls it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/defaultmaterials.h"
#include "app/units/lengths.h"
#include "app/state/state.h"
#include "cad/preferences/cadsettings.h"
#include "app/language/text.h"
#include "functioncodes/engine/engine.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// What a generated line shows: quantity, tag length, bend type, text.
struct Shown {
    int32_t qty;
    int32_t taglen;
    std::string typ;
    std::string text;
    // Compares all four members, which lets the tests check whole lists of lines at once.
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this operator through the type and uses it to print a readable line when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{" << s.qty << ", " << s.taglen << ", \"" << s.typ << "\", \"" << s.text << "\"}";
}

class Areas : public testsupport::AppTest {
protected:
    // The expected numbers are imperial, so both units are set here. The material count is stated
    // by hand beside the table, so the two have to be changed together.
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.materialtable = app::defaultmaterialtable();
        core.materialcount = 43;
    }

    // Expands a function line of the code, size and inputs (1 to 12...).
    std::vector<Shown> expand(const std::string& code, const std::string& size, const std::map<int, int32_t>& inputs,
                              Barline* keep = nullptr, double* weight = nullptr) {
        // The quantity 7 is a marker that appears in none of the expected results: the run counts
        // must come from the inputs and not from the function line's own quantity.
        BarlineBuilder builder;
        builder.code(code).qty(7).size(size);
        for (const auto& [k, v] : inputs) builder.dfinput(k, v);
        Barline fcnline = builder;
        // Starts from position 0 and one blank line; the engine lets the list grow. It is a
        // member, so a test can look at marks and sizes after the call, but the next expand()
        // replaces it.
        lines.assign(2, Barline{});
        double w = 0;
        functioncodes::fcncompute(fcnline, lines, w);
        if (keep) *keep = fcnline;
        if (weight) *weight = w;
        std::vector<Shown> shown;
        for (int32_t i = 1; i <= app::ubound(lines); ++i) {
            const Barline& l = lines[static_cast<std::size_t>(i)];
            // Blank lines are skipped, so an index in the result need not match the index in
            // lines.
            if (l == Barline{}) continue;
            shown.push_back({l.qty, l.taglen, l.typ.text(), l.comment.text()});
        }
        return shown;
    }

    std::vector<Barline> lines;
};

// Lengths are in quarter inches: 2880 is the 60' stock bar, 120 the 30" lap and a spacing of 48 is
// 12". Input 6 gives the number of runs directly; 0 leaves it to span and spacing.
std::map<int, int32_t> lineinputs(int32_t length, int32_t span, int32_t spacing, int32_t qty = 0) {
    return {{1, length}, {2, span}, {3, spacing}, {4, 2880}, {5, 120}, {6, qty}};
}

TEST_F(Areas, LineWorkedExample) {
    for (const bool estimating : {false, true}) {
        app::state().core.modeestimating = estimating;
        Barline fcnline;
        double weight = 0;
        // The span gives 480 / 48 + 1 = 11 runs. A run of 4800 takes one stock bar of 2880, and
        // the rest is 1920 plus the lap of 120, so 2040.
        const auto shown = expand("LINE", "#5", lineinputs(4800, 480, 48), &fcnline, &weight);
        EXPECT_EQ(shown, (std::vector<Shown>{{11, 2880, "", "11 runs @ 12\", Lap 30\""},
                                             {11, 2040, "", "1 run=1x60' + 1 SHORT"}}));
        // 11 * (2880 + 2040) quarter inches are 1127.5 feet, which at 1.043 pounds per foot of #5
        // gives about 1176.
        EXPECT_NEAR(weight, 1176, 0.5);
        // The function line gets the run count as its quantity only when estimating; otherwise it
        // is set to 0, so the generated lines alone carry the bars.
        EXPECT_EQ(fcnline.qty, estimating ? 11 : 0);
        EXPECT_EQ(ui.beeps(), 0);
    }
}

TEST_F(Areas, LineRunCounts) {
    // A given quantity wins over span and spacing, even where these are zero or do not fit each
    // other, and causes no beep. Without one, a span of 40 under a spacing of 48 still yields one
    // run, but with a beep as warning.
    struct Case {
        int32_t span, spacing, qty, runs;
        bool beep;
    } cases[] = {
        {480, 48, 6, 6, false}, {0, 0, 6, 6, false}, {11, 12, 6, 6, false},
        {480, 48, 0, 11, false}, {40, 48, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.span << ", " << c.spacing << " qty " << c.qty);
        ui.clearshown();
        const auto shown = expand("LINE", "#5", lineinputs(4800, c.span, c.spacing, c.qty));
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].qty, c.runs);
        // A run of 4800 has one stock bar and one short piece, so both lines carry the run count.
        EXPECT_EQ(shown[1].qty, c.runs);
        EXPECT_EQ(ui.beeps() > 0, c.beep);
    }
}

TEST_F(Areas, LineShortRunsHooksAndStockRounding) {
    // Inputs 7 and 8 add a hook to either end, 960 + 48 = 1008 for one, and input 10 picks its
    // kind. Input 11 is the stock rounding: a last piece no longer than it grows to it, 240 to 576
    // or 120 to 144, while a longer one, 240 or 160 against 144, becomes a full stock bar, giving
    // 22 bars. A hooked last piece is not rounded: 240 + 48 stays 288.
    struct Case {
        const char* what;
        std::map<int, int32_t> extra;
        bool opt443;
        std::vector<Shown> lines;
    } cases[] = {
        {"within one stock bar", {{1, 960}}, false, {{11, 960, "", "11 runs @ 12\""}}},
        {"443 on, no lap needed", {{1, 960}}, true, {{11, 960, "", "@ 12\""}}},
        {"443 on, spliced", {}, true, {{11, 2880, "", "11 runs @ 12\", Lap 30\""}, {11, 2040, "", "1 run=1x60' + 1 SHORT"}}},
        {"135 one hook", {{1, 960}, {7, 48}, {10, 2}}, false, {{11, 1008, "36", "11 runs @ 12\""}}},
        {"135 both hooks", {{1, 960}, {7, 48}, {8, 48}, {10, 2}}, false, {{11, 1056, "T17", "11 runs @ 12\""}}},
        {"180 one hook", {{1, 960}, {8, 48}, {10, 1}}, false, {{11, 1008, "1", "11 runs @ 12\""}}},
        {"90 one hook", {{1, 960}, {7, 48}}, false, {{11, 1008, "2", "11 runs @ 12\""}}},
        // Run 3000: one stock bar and a 240 piece (120 + lap).
        {"StkRnd lengthens", {{1, 3000}, {11, 576}}, false, {{11, 2880, "", "11 runs @ 12\", Lap 30\""}, {11, 576, "", "1 run=1x60' + 1 SHORT"}}},
        {"StkRnd adds a bar", {{1, 3000}, {11, 144}}, false, {{22, 2880, "", "11 runs @ 12\", Lap 30\""}}},
        // With couplers the last piece is the 120 left over; with a 40 lap it is 160.
        {"StkRnd 144 over 120", {{1, 3000}, {5, 0}, {11, 144}}, false, {{11, 2880, "", "11 runs @ 12\", Lap 0\""}, {11, 144, "", "1 run=1x60' + 1 SHORT"}}},
        {"StkRnd 144 over 160", {{1, 3000}, {5, 40}, {11, 144}}, false, {{22, 2880, "", "11 runs @ 12\", Lap 10\""}}},
        {"StkRnd with a hook", {{1, 3000}, {7, 48}, {11, 576}}, false, {{11, 2880, "", "11 runs @ 12\", Lap 30\""}, {11, 288, "2", "1 run=1x60' + 1 SHORT"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for each case, so a case with the option on does not affect the next one.
        app::state().settings.opt443 = c.opt443;
        auto inputs = lineinputs(4800, 480, 48);
        // Replaces the basic inputs as well as adding to them: key 1 changes the run length of
        // 4800.
        for (const auto& [k, v] : c.extra) inputs[k] = v;
        EXPECT_EQ(expand("LINE", "#5", inputs), c.lines);
    }
}

TEST_F(Areas, LineMarksBySettings) {
    for (const bool estimating : {false, true}) {
        app::state().core.modeestimating = estimating;
        app::state().settings.opt242 = 1;
        expand("LINE", "#5", lineinputs(4800, 480, 48));
        // Stops the test before the loop reads positions 1 and 2 if fewer lines came back.
        ASSERT_EQ(app::ubound(lines), 2);
        for (int i = 1; i <= 2; ++i) {
            if (estimating) {
                EXPECT_TRUE(lines[i].mark.isblank());
            }
            else EXPECT_FALSE(lines[i].mark.isblank());
        }
        if (!estimating) {
            // The stock bar and the short piece differ in length, so they must not share a mark.
            EXPECT_NE(lines[1].mark.text(), lines[2].mark.text());
        }
    }
}

// CAD preference line 96 puts the length before the first description.
TEST_F(Areas, LineLengthPrefix) {
    cad::cadsettings().cadopt096 = true;
    auto inputs = lineinputs(4800, 0, 0, 1);
    // With hooks at both ends the stock bar sits in the middle, and the rest is split into two
    // short pieces with one hook each; hence three lines and "2 short".
    inputs[7] = inputs[8] = 48;
    const auto shown = expand("LINE", "#5", inputs);
    ASSERT_EQ(shown.size(), 3u);
    // The expected length comes from the same conversion the program uses, so the test checks
    // where the prefix stands and not how a length is written.
    EXPECT_EQ(shown[0].text, app::trimnulls(app::lengthtotext(4800)) + ", 1 run, Lap 30\"");
    EXPECT_EQ(shown[1].text, "1 run=1x60' + 2 short");
}

// Uses the same quarter-inch units as lineinputs(), but input 2 is now the width of the rectangle
// and a run count is not passed.
std::map<int, int32_t> gridinputs(int32_t length, int32_t width) {
    return {{1, length}, {2, width}, {3, 48}, {4, 2880}, {5, 120}};
}

TEST_F(Areas, GridWorkedExamples) {
    // Bars along one side are counted across the other: 480 / 48 + 1 = 11 of 960 and 960 / 48 + 1
    // = 21 of 480.
    EXPECT_EQ(expand("GRID", "#4", gridinputs(960, 480)),
              (std::vector<Shown>{{11, 960, "", "LW 11runs@12\""}, {21, 480, "", "SW 21runs@12\""}}));
    auto layered = gridinputs(960, 480);
    // Three layers multiply the quantities to 33 and 63, while the text goes on naming the runs of
    // a single layer. Layers of 0 and 1 both mean one.
    layered[12] = 3;
    EXPECT_EQ(expand("GRID", "#4", layered),
              (std::vector<Shown>{{33, 960, "", "LW 11runs@12\""}, {63, 480, "", "SW 21runs@12\""}}));
    for (const int32_t layers : {0, 1}) {
        layered[12] = layers;
        EXPECT_EQ(expand("GRID", "#4", layered)[0].qty, 11);
    }
    // The bars along input 1 come first whatever their length. LW and SW follow the longer and
    // shorter bars, so the labels swap here, and a square has neither.
    EXPECT_EQ(expand("GRID", "#4", gridinputs(480, 960)),
              (std::vector<Shown>{{21, 480, "", "SW 21runs@12\""}, {11, 960, "", "LW 11runs@12\""}}));
    EXPECT_EQ(expand("GRID", "#4", gridinputs(480, 480)),
              (std::vector<Shown>{{11, 480, "", "11runs@12\""}, {11, 480, "", "11runs@12\""}}));
}

TEST_F(Areas, GridSplicedHookedAndLayered) {
    // Length bars over 4800 are spliced; the width bars fit in one stock bar.
    auto inputs = gridinputs(4800, 960);
    EXPECT_EQ(expand("GRID", "#4", inputs),
              (std::vector<Shown>{{21, 2880, "", "LW 21runs@12\", Lap 30\""},
                                  {21, 2040, "", "1 run=1x60' + 1 SHORT"},
                                  {101, 960, "", "SW 101runs@12\""}}));
    // Hooks on both ends of the width bars: two stock bars, and the lap
    // piece that closes the run halved, each half carrying one hook.
    inputs = gridinputs(480, 5640);
    // A width that is no multiple of the spacing is rounded up: 5640 / 48 = 117.5 gives 118 + 1 =
    // 119 runs. Along the width, four pieces need three laps: 5640 + 360 - 2 * 2880 = 240, halved
    // to 120, plus a hook of 48 makes 168.
    inputs[8] = 48;
    inputs[9] = 48;
    EXPECT_EQ(expand("GRID", "#4", inputs),
              (std::vector<Shown>{{119, 480, "", "SW 119runs@12\""},
                                  {22, 2880, "", "LW 11runs@12\", Lap 30\""},
                                  {11, 168, "2", "1 run=2x60' + 2 short"},
                                  {11, 168, "2", "1 run=2x60' + 2 short"}}));
}

TEST_F(Areas, GrixIsGridWithItsOwnWidthBars) {
    const std::map<int, int32_t> grid = {{1, 4800}, {2, 960}, {3, 48}, {4, 2880}, {5, 120}, {6, 48}, {10, 24}, {11, 1}, {12, 2}};
    // GRID's inputs 10 to 12 sit at 14 to 16 in GRIX, which keeps the lower numbers for the width
    // bars. With those left out, GRIX must give the same lines as GRID.
    std::map<int, int32_t> grix = {{1, 4800}, {2, 960}, {3, 48}, {4, 2880}, {5, 120}, {6, 48}, {14, 24}, {15, 1}, {16, 2}};
    const auto gridlines = expand("GRID", "#4", grid);
    EXPECT_EQ(expand("GRIX", "#4", grix), gridlines);
    const std::vector<Barline> gridgenerated = lines;

    grix[10] = 6;
    grix[11] = 96;
    grix[13] = 144;
    const auto own = expand("GRIX", "#4", grix);
    ASSERT_FALSE(own.empty());
    // The size is not part of Shown, so it is read from the generated lines: the length bars come
    // first in #4 and the width bars last in #6.
    EXPECT_EQ(lines[1].szgr.text(), "#4");
    EXPECT_EQ(lines[app::ubound(lines)].szgr.text(), "#6");
    // The width bars: (4800 - 48 - 1) \ 96 + 2 runs, doubled by the layers.
    EXPECT_EQ(own.back().qty, 2 * ((4800 - 48 - 1) / 96 + 2));
    // The length bars are those of GRID.
    EXPECT_EQ(own[0], gridlines[0]);
    // Entries 0 and 1 are the stock bar and the short piece of the spliced length bars, which the
    // width bars' own inputs must not change.
    EXPECT_EQ(own[1], gridlines[1]);
}

}  // namespace
