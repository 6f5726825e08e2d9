// Marks for generated lines: shared or numbered by code and hooks,
// continued numbers, DNUT lap pairs, panel IDs, and matching to the marks
// of older lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "cad/preferences/cadsettings.h"
#include "bending/marks/linecompare.h"
#include "functioncodes/engine/automark.h"
#include "functioncodes/engine/functionlines.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

const std::string matchprompt =
    "An automatically generated new Line is Identical to a Pre-existing Mark.\r\n\r\n"
    "Do you want to Change ALL new Lines to match Pre-existing Marks?";
const std::string matchtitle = "New Line matched Pre-existing Line - Match Marks?";

// Fixture for marking runs. Each test builds a bar list and a vector of generated lines, lets
// automarkfunctionlines write marks into the latter, and compares them as plain strings. Both
// vectors count from 1, with a blank element at index 0.
class Automark : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state();
        s.core.lengthimperial = true;
        s.core.sizeimperial = true;
        s.core.materialtable = app::defaultmaterialtable();
        s.core.materialcount = 43;
        s.cad.parmscadlines.assign(401, std::string(40, ' '));
        functioncodes::fcncodelist();
    }

    // The bar list: line 1 the function line, then the given older lines.
    static std::vector<Barline> barlist(const Barline& fcnline, std::vector<Barline> older = {}) {
        // The function line lands at index 1, which is why the tests pass 1 as the first argument
        // of automarkfunctionlines.
        std::vector<Barline> list{Barline{}, fcnline};
        list.insert(list.end(), older.begin(), older.end());
        return list;
    }
    static std::vector<Barline> generated(std::vector<Barline> lines) {
        lines.insert(lines.begin(), Barline{});
        return lines;
    }
    static std::vector<std::string> marks(const std::vector<Barline>& lines) {
        std::vector<std::string> out;
        // Starts at 1 to skip the blank element that generated() put in front.
        for (std::size_t i = 1; i < lines.size(); ++i) out.push_back(lines[i].mark.text());
        return out;
    }
};

// The tag length follows from the dimensions, A plus the fixed B of 24, so two bars with different
// A differ in both and cannot match by accident.
Barline bent(int32_t a, const char* note = "") {
    return BarlineBuilder().qty(2).size("#5").type("17").dim('A', a).dim('B', 24).taglen(a + 24).note(note);
}
Barline straightbar(int32_t length) { return BarlineBuilder().qty(2).size("#5").taglen(length); }

// The four hooks go to inputs 6 to 9 of the function line. They decide how a grid is marked: 90 in
// input 6 alone gives a shared mark, 90 in inputs 6 and 8 gives numbered ones.
Barline grid(int32_t hook1, int32_t hook2, int32_t hook3, int32_t hook4) {
    return BarlineBuilder().code("GRID").qty(1).size("#5").dfinput(6, hook1).dfinput(7, hook2).dfinput(8, hook3)
        .dfinput(9, hook4);
}

// The same three lines are marked under both grids. With one direction hooked the two bent bars
// share 501 although they differ; with both hooked they become 501-1 and 501-2. The straight bar
// stays unmarked either way, and the function line must come back unchanged.
TEST_F(Automark, GridHooksDecideSharedOrNumberedMarks) {
    struct Case {
        const char* what;
        Barline fcnline;
        std::vector<std::string> expected;
    } cases[] = {
        {"length bars hooked only", grid(90, 0, 0, 0), {"501", "501", ""}},
        {"hooked both ways", grid(90, 0, 90, 0), {"501-1", "501-2", ""}},
    };
    for (const auto& c : cases) {
        auto list = barlist(c.fcnline);
        auto lines = generated({bent(96), bent(120), straightbar(480)});
        functioncodes::automarkfunctionlines(1, lines, list);
        EXPECT_EQ(marks(lines), c.expected) << c.what;
        EXPECT_EQ(list[1], c.fcnline) << c.what;
    }
}

// A line that already has a mark uses up no number, so the bar after KEEP is 501-2 and not 501-3.
TEST_F(Automark, MarkedLinesKeepTheirMarksAndTheCount) {
    auto list = barlist(grid(90, 0, 90, 0));
    Barline kept = bent(120);
    kept.mark = "KEEP";
    auto lines = generated({bent(96), kept, bent(144)});
    functioncodes::automarkfunctionlines(1, lines, list);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"501-1", "KEEP", "501-2"}));
}

// This grid would give bent bars one shared mark. With the setting on, even straight bars are
// marked and each gets its own number; with it off they stay blank.
TEST_F(Automark, EveryLineSettingMarksStraightLinesToo) {
    for (bool everyline : {false, true}) {
        app::state().settings.automarkfunctions = everyline;
        auto list = barlist(grid(90, 0, 0, 0));
        auto lines = generated({straightbar(480), straightbar(600)});
        functioncodes::automarkfunctionlines(1, lines, list);
        EXPECT_EQ(marks(lines), everyline ? (std::vector<std::string>{"501-1", "501-2"})
                                          : (std::vector<std::string>{"", ""}));
    }
}

TEST_F(Automark, ContinuedNumbersKeepTheBaseWidth) {
    // With this option on, numbering goes on from the older mark instead of starting a 501-1
    // series. The zero in 5A01 is kept, so the next mark is 5A02 and not 5A2.
    cad::cadsettings().cadopt044 = true;
    Barline older = bent(300);
    older.mark = "5A01";
    auto list = barlist(grid(90, 0, 90, 0), {older});
    auto lines = generated({bent(96), bent(120), bent(144)});
    functioncodes::automarkfunctionlines(1, lines, list);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"5A02", "5A03", "5A04"}));
}

TEST_F(Automark, DnutLapPairsTakeLettersInsteadOfNumbers) {
    const Barline dnut = BarlineBuilder().code("DNUT").qty(1).size("#5");
    auto list = barlist(dnut);
    // The first two notes make a lap pair: the second says it laps with the line above. The pair
    // uses one number, told apart by A and B, so the third bar is 501-2.
    auto lines = generated({bent(96, "200 rad circ Lap 2-6"), bent(60, "200 rad, lap w/above"), bent(80)});
    functioncodes::automarkfunctionlines(1, lines, list);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"501-1A", "501-1B", "501-2"}));
}

TEST_F(Automark, MatchingAsksOnceAndSharesOlderMarks) {
    Barline before = bent(96);
    before.mark = "599";
    // Quantity and comment differ from the new bars on purpose: neither may prevent a match.
    before.qty = 7;
    before.comment = "older note";
    app::state().functioncodes.fcngrouplines = {Barline{}, before};
    Barline olderinlist = bent(120);
    olderinlist.mark = "598";
    for (int answer : {platform::vbYes, platform::vbNo}) {
        // Refilled for each answer, because every run empties the group lines.
        app::state().functioncodes.fcngrouplines = {Barline{}, before};
        auto list = barlist(grid(90, 0, 90, 0), {olderinlist});
        auto lines = generated({bent(96), bent(120), bent(96)});
        // One box is scripted although all three new lines have an older match, so the first
        // answer has to stand for the rest of the run.
        ui.expectmsgbox(matchprompt, matchtitle, answer);
        functioncodes::automarkfunctionlines(1, lines, list);
        if (answer == platform::vbYes) {
            EXPECT_EQ(marks(lines), (std::vector<std::string>{"599", "598", "599"}));
        } else {
            // No stops the matching, but identical new lines still share.
            EXPECT_EQ(marks(lines), (std::vector<std::string>{"599-1", "599-2", "599-1"}));
        }
        // Only the blank element at index 0 is left, whichever answer was given.
        ASSERT_EQ(app::state().functioncodes.fcngrouplines.size(), 1u);
        EXPECT_EQ(app::state().functioncodes.fcngrouplines[0], Barline{});
    }
}

TEST_F(Automark, ReversedBarsShareTheirMark) {
    auto list = barlist(grid(90, 0, 90, 0));
    Barline one = BarlineBuilder().qty(2).size("#5").type("1").dim('A', 12).dim('B', 96).dim('G', 6).taglen(114);
    Barline other = one;
    // dim counts from A = 1, so this swaps A and G. The result is the same bar read from its other
    // end, and it must share 501-1 even with a different bar between the two.
    std::swap(other.dim[1], other.dim[7]);
    auto lines = generated({one, bent(140), other});
    functioncodes::automarkfunctionlines(1, lines, list);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"501-1", "501-2", "501-1"}));
}

// The older bar is identical to the new one, yet no box is scripted and a new number is expected.
// After 599 comes 5100: the 5 for the bar size stays in front and 99 goes on to 100.
TEST_F(Automark, RangNeverAsks) {
    Barline older = bent(96);
    older.mark = "599";
    const Barline rang = BarlineBuilder().code("RANG").qty(1).size("#5");
    auto list = barlist(rang, {older});
    auto lines = generated({bent(96)});
    functioncodes::automarkfunctionlines(1, lines, list);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"5100-1"}));
}

TEST_F(Automark, PanelIdsMustBeUnique) {
    testsupport::TempRoot root{"C"};
    root.writefile("C/windows/media/music~16.wav", "RIFF");
    app::state().settings.opt560 = "Y";
    Barline panel = BarlineBuilder().code("PANL").qty(1).size("#5");
    std::string expanded(50, ' ');
    // The panel ID sits in six characters from index 42 of the expanded comment. The blanks around
    // P7 must not reach the marks.
    expanded.replace(42, 6, "  P7  ");
    panel.commentexpanded = expanded;
    auto lines = generated({bent(96), BarlineBuilder().code("C").note("PANEL P7"), bent(120)});
    {
        auto list = barlist(panel);
        // Marked on a copy, so that lines is still unmarked for the failing run below.
        auto marked = lines;
        functioncodes::automarkfunctionlines(1, marked, list);
        EXPECT_EQ(marks(marked), (std::vector<std::string>{"P7-1", "", "P7-2"}));
    }
    // Gives the failing run something to clear: the group lines must be emptied even when marking
    // is refused.
    app::state().functioncodes.fcngrouplines = {Barline{}, bent(300)};
    // The panel is in the list twice, as the function line and as an older line with the same ID.
    // That refuses the whole run: one message, one alert and no marks.
    auto list = barlist(panel, {panel});
    ui.expectmsgbox("Automark failed! A previous panel has this same ID number: P7", "Panel ID Automark Failed",
                    platform::vbOK);
    functioncodes::automarkfunctionlines(1, lines, list);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(ui.sounds().size(), 1u);
    EXPECT_EQ(app::state().functioncodes.fcngrouplines.size(), 1u);
}

// Older lines are found through an index of the compared fields; the mark
// taken must be the one the plain walk over every older line, previous
// group lines first, would take.
TEST_F(Automark, IndexedMatchingFindsTheFirstMatchInOrder) {
    // Only A, R, labour code and mark vary, so lines can agree in all but the labour code, which
    // has to count as a difference.
    auto variant = [](int32_t a, int32_t r, const char* lab, const char* mark) {
        Barline line = BarlineBuilder().qty(3).size("#5").type("17").dim('A', a).dim('R', r).taglen(a + 24)
                           .lab(lab).mark(mark).note("older");
        return line;
    };
    // Lines equal in size, length, type and dimensions but not in labour
    // code, lines without a mark, and the same bar more than once.
    std::vector<Barline> group{Barline{}, variant(96, 10, "L1", "G1"), variant(96, 10, "", ""),
                               variant(120, 10, "", "G2"), variant(96, 20, "L1", "G3")};
    std::vector<Barline> older{variant(96, 10, "", "B1"), variant(120, 10, "", "B2"), variant(96, 20, "", "B3"),
                               variant(96, 20, "", "B4"), variant(144, 10, "L1", "")};
    std::vector<Barline> fresh;
    // Twelve new bars: every mix of three A values, two R values and two labour codes.
    for (int32_t a : {96, 120, 144})
        for (int32_t r : {10, 20})
            for (const char* lab : {"", "L1"}) {
                Barline line = variant(a, r, lab, "");
                line.qty = 1;
                line.comment = "new";
                fresh.push_back(line);
            }
    auto list = barlist(grid(90, 0, 90, 0), older);
    // The run empties the state's group lines, so a copy is assigned and group stays available for
    // working out the expected marks.
    app::state().functioncodes.fcngrouplines = group;
    auto lines = generated(fresh);
    ui.expectmsgbox(matchprompt, matchtitle, platform::vbYes);
    functioncodes::automarkfunctionlines(1, lines, list);

    // The order here is the rule under test: group lines before the bar list. A 120, R 10 bar
    // without labour code fits both G2 and B2, and must take G2.
    std::vector<Barline> everyolder(group.begin() + 1, group.end());
    everyolder.insert(everyolder.end(), list.begin() + 1, list.end());
    int matched = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string expected;
        for (const Barline& o : everyolder) {
            // An unmarked older line has nothing to share. The new 144, R 10, L1 bar equals such a
            // line and so gets a new number.
            if (o.mark.isblank()) continue;
            Barline a = lines[i], b = o;
            // Fields that do not belong to the comparison are blanked in copies of both lines, so
            // samebarline decides on the rest alone.
            for (Barline* l : {&a, &b}) {
                l->fab.clear();
                l->relcode = l->req = l->times = l->qty = l->cutlen = l->k9 = 0;
                l->estmult = 0;
                l->mark.clear();
                l->comment.clear();
                l->structure.clear();
            }
            if (bending::samebarline(a, b)) {
                expected = o.mark.text();
                break;
            }
        }
        if (!expected.empty()) {
            ++matched;
            EXPECT_EQ(lines[i].mark.text(), expected) << i;
        } else {
            // The older marks have no dash, while numbers made for a grid hooked both ways do.
            const std::string mark = lines[i].mark.text();
            EXPECT_NE(mark.find('-'), std::string::npos) << i << " " << mark << ": a new number";
        }
    }
    EXPECT_EQ(matched, 5) << "G1, B1, G2, G3 and B3 are each taken once";
}

// Beam marks are plain numbers without a dash, counted separately by bar size: the #5 bars go on
// from 507, while the #4 bar starts at 401. The straight bar stays blank.
TEST_F(Automark, StructureLinesContinueTheBarListAndEachOther) {
    Barline older = bent(300);
    older.mark = "507";
    const Barline beam = BarlineBuilder().code("BEAM").qty(1).size("#5");
    auto list = barlist(beam, {older});
    Barline small = bent(96);
    small.szgr = "#4";
    auto lines = generated({bent(96), bent(120), small, straightbar(480)});
    functioncodes::automarkfunctionlines(1, lines, list);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"508", "509", "401", ""}));
    EXPECT_EQ(list.size(), 3u) << "the size probe is taken off the bar list again";
}

TEST_F(Automark, PanelIdOfferedWhenAsked) {
    // With this value the panel ID is only offered. Refusing it does not leave the panel unmarked:
    // the bars fall back to 501 and 502.
    app::state().settings.opt560 = "a";
    Barline panel = BarlineBuilder().code("PANL").qty(1).size("#5");
    std::string expanded(50, ' ');
    expanded.replace(42, 6, "P9    ");
    panel.commentexpanded = expanded;
    for (int answer : {platform::vbYes, platform::vbNo}) {
        auto list = barlist(panel);
        auto lines = generated({bent(96), bent(120)});
        ui.expectmsgbox("Do you want to Automark this panel using the ID number: P9", "Panel ID Automark?", answer);
        functioncodes::automarkfunctionlines(1, lines, list);
        EXPECT_EQ(marks(lines), answer == platform::vbYes ? (std::vector<std::string>{"P9-1", "P9-2"})
                                                          : (std::vector<std::string>{"501", "502"}));
    }
}

TEST_F(Automark, StructureLinesTakeOlderMarksAfterTheSizeProbe) {
    // The bar list grows and shrinks by the size probe of every line; the
    // older marks must survive it.
    Barline older = bent(96);
    older.mark = "577";
    const Barline beam = BarlineBuilder().code("BEAM").qty(1).size("#5");
    // Forty unmarked bars put the match at the far end of the list, so it moves if the storage is
    // reallocated.
    std::vector<Barline> filler(40, straightbar(300));
    filler.push_back(older);
    auto list = barlist(beam, filler);
    // Asks for no spare capacity, so that adding the probe line is likely to move the whole list.
    // References held into the old storage would then no longer be valid.
    list.shrink_to_fit();
    auto lines = generated({bent(120), bent(96), bent(144)});
    ui.expectmsgbox(matchprompt, matchtitle, platform::vbYes);
    functioncodes::automarkfunctionlines(1, lines, list);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"578", "577", "579"}));
}

}  // namespace
