// Groups of varying bars between two typed bar lines: even steps, merging
// by variance, ordering, marks, the group number and fixed increments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "bending/marks/varygroups.h"
#include "functioncodes/engine/varyinggroups.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// The full text the tests expect in the input box, double spaces and line breaks included, so a
// change of wording in the engine has to be repeated here.
const std::string incrementsprompt =
    "Enter Imperial increments,  examples follow:\r\n\r\n"
    "When you are specifying more than one, separate with comma(s)\r\n\r\n"
    "Allowable fractions are: 1/2 or 1/4 or 3/4\r\n\r\n\r\n"
    "the following makes B increment in 1/2 inch increments\r\n\r\n"
    "B=1/2\r\n\r\n\r\n"
    "in the following: A increments 1.5 inches, B 1 inch, G 2 inches\r\n\r\n"
    "A= 1  1/2 , B=1 , G=2 \r\n\r\n\r\n\r\n";
const std::string incrementstitle = "Varying Bars Even Increments Feature";

// Runs varyexpand on two typed lines under fixed imperial settings and a fixed random draw, so
// that group numbers can be compared exactly.
class VaryingGroups : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.materialtable = app::defaultmaterialtable();
        core.materialcount = 43;
        app::state().settings.opt197 = true;
        // A draw of 0.25 gives group number 0.25 x 1000000 + 1 = 250001, the value the first test
        // expects.
        bending::setvaryrandomsource([] { return 0.25; });
    }
    void TearDown() override {
        // The source is set outside the fixture and would outlive it, so the fixed draw is taken
        // out again before the base tear-down.
        bending::setvaryrandomsource({});
        AppTest::TearDown();
    }

    // The defaults describe the plainest group: two lines, no merging, shortest bar first. A test
    // sets only what it is about.
    struct Options {
        int16_t total = 2;
        int16_t variance = 0;
        bool longestfirst = false;
        bool towardshorter = true;
        bool evenlyh = false;
        bool rounddims = false;
    };

    // The group made of the two typed lines; count as returned.
    std::vector<Barline> expand(const Barline& first, const Barline& second, Options o, int16_t& count) {
        // One element more than total, because lines are counted from 1. The typed lines go in
        // slots 1 and 2 whatever the total, so total must be at least 2; varyexpand spreads them
        // out and may shorten the array.
        std::vector<Barline> lines(static_cast<std::size_t>(o.total) + 1);
        lines[1] = first;
        lines[2] = second;
        count = 0;
        // The flags are passed as numbers, -1 for true and 0 for false.
        functioncodes::varyexpand(o.rounddims ? -1 : 0, o.longestfirst ? -1 : 0, o.evenlyh ? -1 : 0, o.total,
                                  o.variance, lines, count, o.towardshorter ? -1 : 0);
        return lines;
    }

    // Reads slots 1 to count only, leaving out the unused slot 0.
    static std::vector<int32_t> taglens(const std::vector<Barline>& lines, int16_t count) {
        std::vector<int32_t> out;
        for (int16_t i = 1; i <= count; ++i) out.push_back(lines[static_cast<std::size_t>(i)].taglen);
        return out;
    }
    static std::vector<int32_t> qtys(const std::vector<Barline>& lines, int16_t count) {
        std::vector<int32_t> out;
        for (int16_t i = 1; i <= count; ++i) out.push_back(lines[static_cast<std::size_t>(i)].qty);
        return out;
    }
};

// A bar without type or dimensions, so its tag length is the one measure that can step.
Barline straight(int32_t qty, int32_t length, const char* mark = "", const char* note = "") {
    return BarlineBuilder().qty(qty).size("#5").taglen(length).mark(mark).note(note);
}

// Six lines make five steps of (960 - 480) / 5 = 96. Marks 501 to 506 also span exactly five, so
// they rise by one a line.
TEST_F(VaryingGroups, StraightBarsStepEvenlyWithOneGroupNumber) {
    int16_t count = 0;
    Options o;
    o.total = 6;
    Barline first = straight(3, 480, "501", "SHORT END");
    // Set on the first typed line only, so finding them on all six lines shows that they are
    // copied from it.
    first.fab = "X";
    first.req = 2;
    const auto lines = expand(first, straight(9, 960, "506", "LONG END"), o, count);
    ASSERT_EQ(count, 6);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(taglens(lines, count), (std::vector<int32_t>{480, 576, 672, 768, 864, 960}));
    // The second line was typed with quantity 9, yet each line takes the 3 of the first.
    EXPECT_EQ(qtys(lines, count), (std::vector<int32_t>{3, 3, 3, 3, 3, 3}));
    for (int16_t i = 1; i <= count; ++i) {
        const Barline& l = lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(l.cutlen, 0) << i;
        EXPECT_EQ(l.varygroup, 250001) << i;
        EXPECT_EQ(l.mark.text(), std::to_string(500 + i)) << i;
        EXPECT_EQ(l.fab.text(), "X") << i;
        EXPECT_EQ(l.req, 2) << i;
    }
    // Notes are not copied through the group: each stays with the end bar it was typed on and the
    // lines between have none.
    EXPECT_EQ(lines[1].comment.text(), "SHORT END");
    EXPECT_EQ(lines[3].comment.text(), "");
    EXPECT_EQ(lines[6].comment.text(), "LONG END");
}

// The two draws are the ends of the range a random source gives. 0.0 must still give at least 1,
// since 0 marks a line outside any group, and 0.999999 must not pass 1000000.
TEST_F(VaryingGroups, GroupNumberLiesWithinItsRange) {
    for (double draw : {0.0, 0.999999}) {
        bending::setvaryrandomsource([draw] { return draw; });
        int16_t count = 0;
        const auto lines = expand(straight(1, 480), straight(1, 960), Options{}, count);
        EXPECT_GE(lines[1].varygroup, 1);
        EXPECT_LE(lines[1].varygroup, 1000000);
        EXPECT_EQ(lines[2].varygroup, lines[1].varygroup);
    }
}

// The five bars step by 12. Toward shorter with variance 24, 480 takes in 492 and 504, giving
// quantity 6, and 516 is too far off. The last bar, 528, keeps its own line although it is within
// 24 of 516. Toward longer mirrors this: 528 takes in 516 and 504, and 480 stays apart from 492.
TEST_F(VaryingGroups, VarianceMergesTowardTheChosenEnd) {
    struct Case {
        const char* what;
        int16_t variance;
        bool towardshorter;
        std::vector<int32_t> lengths, quantities;
    } cases[] = {
        {"no variance", 0, true, {480, 492, 504, 516, 528}, {2, 2, 2, 2, 2}},
        {"toward shorter", 24, true, {480, 516, 528}, {6, 2, 2}},
        {"toward longer", 24, false, {480, 492, 528}, {2, 2, 6}},
    };
    for (const auto& c : cases) {
        Options o;
        o.total = 5;
        o.variance = c.variance;
        o.towardshorter = c.towardshorter;
        int16_t count = 0;
        const auto lines = expand(straight(2, 480), straight(2, 528), o, count);
        EXPECT_EQ(taglens(lines, count), c.lengths) << c.what;
        EXPECT_EQ(qtys(lines, count), c.quantities) << c.what;
        // Merging also shortens the array, to the lines left plus slot 0.
        EXPECT_EQ(lines.size(), c.lengths.size() + 1) << c.what;
    }
}

// Only the last pair merges in this way. The first two lines are both 480 in either pass and still
// stay separate, which is why the merged quantities are 1 and 2 and not a single 3.
TEST_F(VaryingGroups, EqualLastPairMergesEvenWithoutVariance) {
    // 480 to 481 over 3 lines: 480, 480 (480.5 to even), 481; whole-inch
    // tag lengths make the last two the same bar.
    for (bool wholeinch : {false, true}) {
        app::state().settings.wholeinchrounding = wholeinch;
        Options o;
        o.total = 3;
        int16_t count = 0;
        const auto lines = expand(straight(1, 480), straight(1, 481), o, count);
        if (wholeinch) {
            EXPECT_EQ(taglens(lines, count), (std::vector<int32_t>{480, 480}));
            EXPECT_EQ(qtys(lines, count), (std::vector<int32_t>{1, 2}));
        } else {
            EXPECT_EQ(taglens(lines, count), (std::vector<int32_t>{480, 480, 481}));
        }
    }
}

// The typing order does not matter: longestfirst alone decides which end comes first. Marks are
// given by length, not by position, so 480 is 501 and 960 is 503 in both cases, and each note
// moves with its bar.
TEST_F(VaryingGroups, LongerBarTypedFirstEndsLastWithItsNote) {
    const Barline longbar = straight(1, 960, "510", "LONG"), shortbar = straight(1, 480, "501", "SHORT");
    struct Case {
        bool longestfirst;
        std::vector<int32_t> lengths;
        std::vector<std::string> marks, notes;
    } cases[] = {
        // 501 to 510 do not step evenly over 3 lines: the group takes 501 to 503.
        {false, {480, 720, 960}, {"501", "502", "503"}, {"SHORT", "", "LONG"}},
        {true, {960, 720, 480}, {"503", "502", "501"}, {"LONG", "", "SHORT"}},
    };
    for (const auto& c : cases) {
        Options o;
        o.total = 3;
        o.longestfirst = c.longestfirst;
        int16_t count = 0;
        const auto lines = expand(longbar, shortbar, o, count);
        ASSERT_EQ(count, 3);
        EXPECT_EQ(taglens(lines, count), c.lengths);
        for (int16_t i = 1; i <= 3; ++i) {
            EXPECT_EQ(lines[static_cast<std::size_t>(i)].mark.text(), c.marks[i - 1]) << i;
            EXPECT_EQ(lines[static_cast<std::size_t>(i)].comment.text(), c.notes[i - 1]) << i;
        }
    }
}

// Without a quantity on the first line there is nothing to give the group. The expansion reports 0
// lines and both typed lines come back equal in every field, marks and notes included.
TEST_F(VaryingGroups, FirstLineWithoutQuantityLeavesTheTypedLines) {
    const Barline first = straight(0, 480, "501", "A"), second = straight(4, 960, "510", "B");
    Options o;
    o.total = 4;
    int16_t count = 7;
    const auto lines = expand(first, second, o, count);
    EXPECT_EQ(count, 0);
    // Stops the test before slots 1 and 2 are read if the array came back too short.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], first);
    EXPECT_EQ(lines[2], second);
}

// The step is 100 / 3 = 33.3. The raw 3033.3 and 3066.7 are cut down to 3030 and 3065, not rounded
// to the nearest 5, while the ends stay as typed.
TEST_F(VaryingGroups, MetricGroupsCutDownToFiveMillimetres) {
    auto& core = app::state().core;
    // The fixture switches imperial lengths on, so they have to be switched off as well as metric
    // on.
    core.lengthimperial = false;
    core.lengthmetric = true;
    Options o;
    o.total = 4;
    int16_t count = 0;
    const auto lines = expand(straight(1, 3000), straight(1, 3100), o, count);
    EXPECT_EQ(taglens(lines, count), (std::vector<int32_t>{3000, 3030, 3065, 3100}));
}

// varytypecheck answers for one dimension slot: true if it is stepped evenly between the two
// lines, false if it is to be derived from the others. Slots 2, 9, 10 and 11 are B, O, H and K.
TEST_F(VaryingGroups, TypeCheckDecidesWhichDimensionsStep) {
    auto bent = [](const char* type, int32_t o, int32_t h, int32_t k, int32_t b) {
        return Barline(BarlineBuilder().type(type).dim('O', o).dim('H', h).dim('K', k).dim('B', b));
    };
    // For type 17 the evenlyh flag picks which of H and K steps; the other is derived. Two
    // exceptions step anyway: K when it is 5 on both lines, and H when the first line has no K.
    // For type 9, O is derived when H is zero and H when it is given.
    struct Case {
        const char* what;
        Barline first, second;
        int16_t evenlyh, k;
        bool stepped;
    } cases[] = {
        {"type 9: O derived", bent("9", 10, 0, 0, 5), bent("9", 20, 0, 0, 6), 0, 9, false},
        {"type 9: H derived", bent("9", 10, 4, 0, 5), bent("9", 20, 8, 0, 6), 0, 10, false},
        {"type 9: B steps", bent("9", 10, 4, 0, 5), bent("9", 20, 8, 0, 6), 0, 2, true},
        {"type 22 steps all", bent("22", 0, 4, 5, 0), bent("22", 0, 8, 9, 0), -1, 11, true},
        {"unknown type steps all", bent("QQ", 0, 4, 5, 0), bent("QQ", 0, 8, 9, 0), -1, 11, true},
        {"equal dimension steps", bent("17", 0, 4, 5, 0), bent("17", 0, 8, 5, 0), -1, 11, true},
        {"H even: K derived", bent("17", 0, 4, 5, 0), bent("17", 0, 8, 9, 0), -1, 11, false},
        {"H even: H steps", bent("17", 0, 4, 5, 0), bent("17", 0, 8, 9, 0), -1, 10, true},
        {"K even: H derived", bent("17", 0, 4, 5, 0), bent("17", 0, 8, 9, 0), 0, 10, false},
        {"K even without K: H steps", bent("17", 0, 4, 0, 0), bent("17", 0, 8, 9, 0), 0, 10, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(functioncodes::varytypecheck(c.evenlyh, c.k, c.first, c.second), c.stepped) << c.what;
}

TEST_F(VaryingGroups, DerivedDimensionIsZeroUntilLengthsAreComputed) {
    // Type 17 with H stepped evenly: K is derived on every line but the
    // last, which gets every dimension stepped.
    Barline first = BarlineBuilder().qty(1).size("#5").type("17").dim('A', 48).dim('H', 12).dim('K', 10);
    Barline second = BarlineBuilder().qty(1).size("#5").type("17").dim('A', 96).dim('H', 24).dim('K', 20);
    Options o;
    o.total = 3;
    o.evenlyh = true;
    int16_t count = 0;
    const auto lines = expand(first, second, o, count);
    ASSERT_EQ(count, 3);
    // The middle line lies halfway: A is (48 + 96) / 2 = 72 and H is (12 + 24) / 2 = 18.
    EXPECT_EQ(lines[2].dim[1], 72);
    EXPECT_EQ(lines[2].dim[10], 18);
    EXPECT_EQ(lines[3].dim[11], 20);
    // No tag length was set on the typed lines, so this order holds only if the expansion works
    // the lengths out from the dimensions, the derived K included.
    EXPECT_GT(lines[2].taglen, lines[1].taglen);
    EXPECT_LT(lines[2].taglen, lines[3].taglen);
}

// Increments are held in quarter inches: 1 1/2 becomes 6, 1 becomes 4 and 3/4 becomes 3. Letters
// may be lower case. An entry without a value or without an equals sign is skipped and the next
// one is still read; Z and 5 name no dimension and are skipped too.
TEST_F(VaryingGroups, IncrementAnswersAreRead) {
    app::state().settings.opt356 = true;
    const Barline bent = BarlineBuilder().qty(1).size("#5").type("17").dim('A', 48);
    struct Case {
        const char* answer;
        std::vector<std::pair<int, int32_t>> increments;
    } cases[] = {
        {"A= 1  1/2 , B=1 , G=2 ", {{1, 6}, {2, 4}, {7, 8}}},
        {"b=3/4", {{2, 3}}},
        {"C=, C 2, D=1/4", {{4, 1}}},
        {"Z=4, 5=2", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        ui.expectinputbox(incrementsprompt, incrementstitle, c.answer);
        // Starts nonzero so that an answer without usable increments has to clear it.
        int16_t given = 5;
        functioncodes::varyincrements(bent, given);
        std::vector<int32_t> expected(13, 0);
        for (auto [slot, value] : c.increments) expected[static_cast<std::size_t>(slot)] = value;
        // For a blank answer only the flag is checked, not what the table holds.
        if (!app::isblank(c.answer)) {
            EXPECT_EQ(functioncodes::varyincrementtable(), expected) << c.answer;
        }
        EXPECT_EQ(given != 0, !c.increments.empty()) << c.answer;
    }
}

// No answer is queued because neither call may ask: first the option is off, then it is on but the
// line is straight.
TEST_F(VaryingGroups, IncrementsAreOfferedOnlyForBentLinesWithTheOption) {
    int16_t given = 5;
    functioncodes::varyincrements(BarlineBuilder().qty(1).size("#5").type("17"), given);
    EXPECT_EQ(given, 0) << "settings line 356 off";
    app::state().settings.opt356 = true;
    functioncodes::varyincrements(straight(1, 480), given);
    EXPECT_EQ(given, 0) << "straight line";
    EXPECT_EQ(ui.pending(), 0u);
}

// The first line is the shorter bar, 48 + 40 + 48 against 96 + 20 + 96, so B falls while the bar
// grows. An increment of 1/2 inch is 2 units: B runs 40, 38, 36 and then jumps to the typed 20,
// where even steps would fall by about 6.7.
TEST_F(VaryingGroups, FixedIncrementsStepAwayFromTheShortestBar) {
    app::state().settings.opt356 = true;
    Barline first = BarlineBuilder().qty(1).size("#5").type("17").dim('A', 48).dim('B', 40).dim('C', 48);
    Barline second = BarlineBuilder().qty(1).size("#5").type("17").dim('A', 96).dim('B', 20).dim('C', 96);
    for (bool longestfirst : {false, true}) {
        // Queued once a pass, since each expansion asks for the increments again.
        ui.expectinputbox(incrementsprompt, incrementstitle, "B=1/2");
        Options o;
        o.total = 4;
        o.longestfirst = longestfirst;
        int16_t count = 0;
        const auto lines = expand(first, second, o, count);
        ASSERT_EQ(count, 4);
        // Slots as counted from the shortest bar, so the same checks serve both orders; 5 -
        // shortest is the slot at the other end of the four.
        const std::size_t shortest = longestfirst ? 4 : 1, next = longestfirst ? 3 : 2, after = longestfirst ? 2 : 3;
        EXPECT_EQ(lines[shortest].dim[2], 40);
        EXPECT_EQ(lines[next].dim[2], 38) << "B falls toward the other end by 2 a bar";
        EXPECT_EQ(lines[after].dim[2], 36);
        EXPECT_EQ(lines[5 - shortest].dim[2], 20) << "the far end keeps its own";
    }
}

// The six columns may hold an identifier with blanks on both sides, one that fills them all, or
// nothing, which gives an empty text.
TEST_F(VaryingGroups, PanelIdIsColumns43To48Trimmed) {
    struct Case {
        std::string columns;
        const char* id;
    } cases[] = {{"  P7  ", "P7"}, {"P12345", "P12345"}, {"      ", ""}};
    for (const auto& c : cases) {
        // Text on either side belongs to other prompts.
        const Barline line = BarlineBuilder().code("PANL").commentexpanded(std::string(42, 'X') + c.columns + "YY");
        EXPECT_EQ(functioncodes::markprefixtext(line), c.id) << c.columns;
    }
}

}  // namespace
