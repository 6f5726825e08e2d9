// V in the Qty cell below two bar lines: the lines refused, the answers
// to the count question, the shape questions asked for straight, bent and
// metric pairs, the set put in place of the three lines, and a mark
// conflict that changes nothing.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "app/language/text.h"
#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

const std::string title = "Varied Lengths Function";
const std::string lf = "\n";
// Matched as whole text, so a change to the wording or line breaks of the count question has to be
// made here too. This text breaks lines with a bare line feed, while the refusal message below
// uses a carriage return and line feed.
const std::string imperialprompt =
    "Including the 2 previous lines in total," + lf + "Enter TOTAL LINES you expect from varying function" + lf + lf +
    "Example: along with the 2 previous lines, if you want 3 additional lines to be created, type: 5" + lf + lf +
    "Optionally, you can enter comma, variance for grouping lines" + lf + lf +
    "A grouping variance of 0-2, for example, gives you 3 inch 'gaps' in the taglength from one barline to the "
    "next" +
    lf + lf + "Example: for 5 total lines, 3 inch grouping variance, type:  5,0-3";
const std::string tooFew = "Your bar count must be at least 2!\r\n\r\nPlease try again!";

// Each test loads a list whose last two bar lines are the pair, queues the expected dialogs with
// their answers in order, types V on the row below, and then reads the list back.
class VaryLengths : public testsupport::ShownBarlist {
protected:
    // Lines 1 to 7 other bars, 8 and 9 the pair; V is typed on the new row 10.
    void pair(Barline first, Barline second, const std::function<void(std::vector<Barline>&)>& change = {}) {
        std::vector<Barline> v(10);
        for (std::size_t i = 1; i <= 7; ++i)
            v[i] = BarlineBuilder().qty(1).size("#4").taglen(48 * static_cast<int32_t>(i)).mark("40" + std::to_string(i));
        v[8] = first;
        v[9] = second;
        if (change) change(v);
        load(v);
        s().pendingnewline = 0;  // the last case's edit of the last line is over
        // Drops what earlier cases showed, so positions in shownprompts() count from this load.
        ui.clearshown();
    }
    // The lengths are 160 apart, which divides evenly: 40 a step for five lines, 80 a step for
    // three.
    void straightpair(const std::string& mark1 = "501", const std::string& mark2 = "505") {
        pair(BarlineBuilder().qty(2).size("#5").taglen(120).mark(mark1),
             BarlineBuilder().qty(2).size("#5").taglen(280).mark(mark2));
    }
    // Takes a line number, turns it into a grid row, and calls the edit handler directly. The cell
    // is made active and filled first, since the handler is given the line and column but not the
    // text.
    void enter(int32_t i, const std::string& text) {
        s().zgrid.SetActiveCell(15, s().gridrowforline(i));
        s().zgrid.SetText(15, s().gridrowforline(i), text);
        s().aroweditedperformallchanges(i, 15);
    }
    int32_t last() { return static_cast<int32_t>(s().barlist().size()) - 1; }
    // Both ends are included: taglens(8, 9) gives the two lengths of the pair.
    std::vector<int32_t> taglens(int32_t from, int32_t to) {
        std::vector<int32_t> out;
        for (int32_t i = from; i <= to; ++i) out.push_back(line(i).taglen);
        return out;
    }
    // Sounds and cursor changes are recorded among the dialogs, so they are filtered out here;
    // what remains is the text of the dialogs in the order shown.
    std::vector<std::string> shownprompts() {
        std::vector<std::string> out;
        for (const auto& shown : ui.shown())
            if (shown.type != testsupport::ScriptedUI::Shown::Type::Sound &&
                shown.type != testsupport::ScriptedUI::Shown::Type::Cursor)
                out.push_back(shown.text);
        return out;
    }
};

TEST_F(VaryLengths, LinesRefused) {
    const Barline first = BarlineBuilder().qty(2).size("#5").taglen(120).mark("501");
    const Barline second = BarlineBuilder().qty(2).size("#5").taglen(240).mark("505");
    const std::string incompatible = "These 2 lines are incompatible for Varied Lengths Function";
    struct Case {
        const char* name;
        Barline a, b;
        std::string message;  // "" when the count is asked (and cancelled)
    };
    // Accepted and refused pairs stand side by side to mark the boundaries: REQ 1 against 0 passes
    // but 1 against 2 does not, equal TIMES pass, and labor codes differing just in case count as
    // equal. Equal quantities of 0 are still refused. The bent pair agrees in size and quantity,
    // and is stopped by its empty first mark with a message of its own.
    const Case cases[] = {
        {"sizes differ", first, BarlineBuilder(second).size("#6"), incompatible},
        {"REQ 1 and 0", BarlineBuilder(first).req(1), second, ""},
        {"REQ 1 and 2", BarlineBuilder(first).req(1), BarlineBuilder(second).req(2), incompatible},
        {"TIMES 3 and 3", BarlineBuilder(first).times(3), BarlineBuilder(second).times(3), ""},
        {"quantities differ", first, BarlineBuilder(second).qty(3), incompatible},
        {"no quantity", BarlineBuilder(first).qty(0), BarlineBuilder(second).qty(0), incompatible},
        {"function line", BarlineBuilder(first).code("BEAM"), second, incompatible},
        {"labor in another case", BarlineBuilder(first).lab("b"), BarlineBuilder(second).lab("B"), ""},
        {"bent without mark", BarlineBuilder(first).type("2A").dims({24, 48}).mark(""),
         BarlineBuilder(second).type("2A").dims({24, 96}), "Mark On First Line Can Not Be Empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pair(c.a, c.b);
        // An accepted pair gets as far as the count question, and the empty answer cancels it.
        // Both branches must therefore leave the list as loaded, which the shared checks below
        // rely on.
        if (c.message.empty())
            ui.expectinputbox(imperialprompt, title, "");
        else
            ui.expectmsgbox(c.message, title, platform::vbOK);
        enter(10, "V");
        ui.verify();
        EXPECT_EQ(last(), 10);
        EXPECT_EQ(taglens(8, 9), (std::vector<int32_t>{c.a.taglen, c.b.taglen}));
    }

    // V on line 1 or 2 does nothing at all.
    pair(first, second);
    for (int32_t i : {1, 2}) enter(i, "v");
    EXPECT_TRUE(shownprompts().empty());
    EXPECT_EQ(line(1).qty, 1);

    // A line that holds a bar is never replaced by the set.
    // Nor recomputed: its stored lengths stay.
    pair(first, second, [](std::vector<Barline>& v) {
        // The stored 999 does not follow from the two 96 dimensions, so a recalculation of this
        // line would show up as a changed length.
        v.push_back(BarlineBuilder().qty(4).size("#5").type("2A").dims({96, 96}).taglen(999).cutlen(999));
    });
    ui.expectmsgboxtitled(title, platform::vbOK);
    enter(10, "V");
    ui.verify();
    EXPECT_EQ(last(), 10);
    EXPECT_EQ(line(10).qty, 4);
    EXPECT_EQ(line(10).cutlen, 999);
    // The cell held the typed V, so this checks that the grid shows the line's own quantity again.
    EXPECT_EQ(app::trimnulls(s().zcelltext(10, 15)), "4");
}

TEST_F(VaryLengths, CountAnswers) {
    straightpair("", "");
    // A comma last or first ends quietly; the placeholder mark is gone.
    for (const char* answer : {"5,", ",5"}) {
        // The second round reuses the list without a reload, which works because the first round
        // must leave it unchanged.
        ui.expectinputbox(imperialprompt, title, answer);
        enter(10, "V");
        ui.verify();
        EXPECT_EQ(last(), 10);
        EXPECT_TRUE(line(8).mark.isblank());
    }
    // Too few lines: the message, and the question again with the answer.
    ui.inputboxdefaults.clear();
    // The count is judged after the order question, so even an answer of 1 is followed by
    // "Shortest bars first" before the message appears.
    ui.expectinputbox(imperialprompt, title, "1");
    ui.expectmsgbox("Shortest bars first", "Varying Bars", platform::vbYes);
    ui.expectmsgbox(tooFew, "Varying Bars", platform::vbOK);
    // Text that is no number takes the same path as a count below 2.
    ui.expectinputbox(imperialprompt, title, "many");
    ui.expectmsgbox("Shortest bars first", "Varying Bars", platform::vbYes);
    ui.expectmsgbox(tooFew, "Varying Bars", platform::vbOK);
    // The empty answer is what ends the repeated asking.
    ui.expectinputbox(imperialprompt, title, "");
    enter(10, "V");
    ui.verify();
    // Each repeated question opens with the answer just refused: nothing at first, then 1, then
    // many.
    EXPECT_EQ(ui.inputboxdefaults, (std::vector<std::string>{"", "1", "many"}));
    EXPECT_EQ(ui.sounds().size(), 2u);
    EXPECT_EQ(last(), 10);
    EXPECT_TRUE(line(8).mark.isblank());

    // Empty marks on the pair: the set has empty marks too.
    ui.expectinputbox(imperialprompt, title, "3");
    ui.expectmsgbox("Shortest bars first", "Varying Bars", platform::vbYes);
    enter(10, "V");
    ui.verify();
    // Three lines make two steps of (280 - 120) / 2 = 80, giving 120, 200 and 280.
    EXPECT_EQ(taglens(8, 10), (std::vector<int32_t>{120, 200, 280}));
    for (int32_t i = 8; i <= 10; ++i) EXPECT_TRUE(line(i).mark.isblank()) << i;
}

TEST_F(VaryLengths, ShapeQuestionsByPair) {
    struct Case {
        const char* name;
        Barline a, b;
        bool metric;
        const char* answer;
        std::vector<std::string> questions;
    };
    // The questions are listed in the order they must appear. The OL pair adds the H question
    // ahead of the others, an imperial bent pair adds rounding to whole inches at the end, the
    // metric bent pair leaves rounding out, and a variance after the comma adds the grouping
    // direction.
    const Case cases[] = {
        {"straight", BarlineBuilder().qty(2).size("#5").taglen(120).mark("501"),
         BarlineBuilder().qty(2).size("#5").taglen(280).mark("505"), false, "5", {"Shortest bars first"}},
        {"bent without H and K", BarlineBuilder().qty(2).size("#5").type("2A").dims({96, 96}).mark("501"),
         BarlineBuilder().qty(2).size("#5").type("2A").dims({96, 192}).mark("505"), false, "5",
         {"Shortest bars first", "Round dimensions to whole inch"}},
        {"bent with H and K", BarlineBuilder().qty(2).size("#5").type("OL").dims({96, 96}).mark("501"),
         BarlineBuilder().qty(2).size("#5").type("OL").dims({96, 192}).mark("505"), false, "5",
         {"Evenly space H (not K)", "Shortest bars first", "Round dimensions to whole inch"}},
        {"metric bent", BarlineBuilder().qty(2).size("#5").type("2A").dims({600, 1200}).mark("501"),
         BarlineBuilder().qty(2).size("#5").type("2A").dims({600, 2400}).mark("505"), true, "5",
         {"Shortest bars first"}},
        {"grouping", BarlineBuilder().qty(2).size("#5").taglen(120).mark("501"),
         BarlineBuilder().qty(2).size("#5").taglen(280).mark("505"), false, "5,0-3",
         {"Shortest bars first", "When grouping bars, group towards SHORTER bar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are set in each round, before the lines are loaded, because the metric case
        // would otherwise carry over into the grouping case.
        app::state().core.lengthimperial = !c.metric;
        app::state().core.lengthmetric = c.metric;
        pair(c.a, c.b);
        // Matched by title alone, so the metric case does not depend on the imperial wording.
        ui.expectinputboxtitled(title, c.answer);
        for (const std::string& q : c.questions) ui.expectmsgbox(q, "Varying Bars", platform::vbYes);
        enter(10, "V");
        ui.verify();
        EXPECT_EQ(last(), 13);
    }
}

TEST_F(VaryLengths, SetReplacesTheThreeLines) {
    straightpair();
    ui.expectinputbox(imperialprompt, title, "5");
    // Answering No turns the order round, so the set starts with the longest bar.
    ui.expectmsgbox("Shortest bars first", "Varying Bars", platform::vbNo);
    enter(10, "V");
    ui.verify();
    // Four steps of (280 - 120) / 4 = 40, counted down from 280.
    EXPECT_EQ(taglens(8, 12), (std::vector<int32_t>{280, 240, 200, 160, 120}));
    EXPECT_EQ(last(), 13);
    EXPECT_TRUE(line(13).szgr.isblank());
    EXPECT_EQ(line(7).mark.text(), "407");
    for (int32_t i = 8; i <= 12; ++i) {
        EXPECT_EQ(line(i).qty, 2);
        // The stored line number has to match the position after the insertion.
        EXPECT_EQ(line(i).line, i);
        EXPECT_FALSE(line(i).mark.isblank());
    }
    // Entry continues on the empty row below the set, at its leftmost column, not on the row where
    // V was typed.
    EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), 13);
    EXPECT_EQ(s().zgrid.activeCol(), s().Leftmostcolpermode());
    // The whole page shows the set.
    EXPECT_EQ(app::trimnulls(s().zcelltext(s().gridrowforline(12), 15)), "2");
}

TEST_F(VaryLengths, MarkConflictChangesNothing) {
    straightpair();
    line(3).mark = "501";
    line(3).typ = "2A";
    line(3).dim[1] = 12;
    ui.expectinputbox(imperialprompt, title, "5");
    ui.expectmsgbox("Shortest bars first", "Varying Bars", platform::vbYes);
    ui.expectmsgbox("Mark =  501 on line 3\r\n\r\nConflicting Mark found elsewhere in bar list", "Varying Bars Failed",
                    platform::vbOK);
    enter(10, "V");
    ui.verify();
    // The conflict is found after both questions are answered, yet the pair must keep its lengths
    // and mark, and row 10 must remain the last line.
    EXPECT_EQ(last(), 10);
    EXPECT_EQ(taglens(8, 9), (std::vector<int32_t>{120, 280}));
    EXPECT_EQ(line(8).mark.text(), "501");
}

// Settings line 383: each new line of the set meets the identical-line
// check, so a copy of the last bar elsewhere under another mark is found.
TEST_F(VaryLengths, NewLinesCheckedUnderLine383) {
    // Setting 186 is on in both rounds, so the difference between them comes from 383 alone.
    app::state().settings.opt186 = true;
    for (bool checked : {false, true}) {
        SCOPED_TRACE(checked);
        app::state().settings.opt383 = checked;
        straightpair();
        // The same bar as the second of the pair, quantity 2, #5, 280 long, but marked 777 instead
        // of 505.
        line(3) = BarlineBuilder().qty(2).size("#5").taglen(280).mark("777");
        ui.expectinputbox(imperialprompt, title, "5");
        ui.expectmsgbox("Shortest bars first", "Varying Bars", platform::vbYes);
        if (checked) {
            // No to both questions keeps the set's own marks, so the checks after this block hold
            // for both rounds.
            ui.expectmsgboxtitled("Identical Line found with Different Mark", platform::vbNo);
            ui.expectmsgboxtitled("Same bar found, different Marks", platform::vbNo);
        }
        enter(10, "V");
        ui.verify();
        EXPECT_EQ(taglens(8, 12), (std::vector<int32_t>{120, 160, 200, 240, 280}));
        EXPECT_EQ(line(12).mark.text(), "505");
        if (checked) {
            const auto prompts = shownprompts();
            // Entry 0 is the count question and entry 1 the order question, so entry 2 is the
            // first identical-line notice. The assertion stops the test before a short list is
            // indexed.
            ASSERT_GE(prompts.size(), 3u);
            EXPECT_TRUE(prompts[2].starts_with("Line  12 is Identical to the Straight Marked Bar on Line 3.")) << prompts[2];
        }
    }
}

}  // namespace
