// Duplicate and conflicting marks, and the new-line mark check. Guards:
// lines of one mark that differ only in counts, multipliers or the F field
// pass; notes and cut lengths can be accepted for the rest of a scan; a
// conflict can rename the checked line, and Cancel ends the scan; a new
// line that is the same bar as a marked line is offered that mark (turned
// to its orientation); an unmarked bent line is offered the next mark; the
// "for the rest of the session" answers stick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "bending/marks/markchecks.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;
using platform::vbCancel;
using platform::vbNo;
using platform::vbOK;
using platform::vbYes;

// The expected texts are built with CR LF breaks, because the message boxes are scripted word for
// word, blank lines included.
const std::string crlf = "\r\n";
// This opening is shared by the questions whose Yes changes how later new lines are treated. The
// two scan questions about notes and cut lengths do not use it, since their answer ends with the
// scan.
const std::string session = "For the duration of this ZORVA 97 session (until you exit ZORVA 97):" + crlf + crlf;

// Puts an empty Barline at index 0, so the first line passed in sits at index 1 and the indexes in
// a test equal the line numbers in the messages. The vector is taken by value, so the insert works
// on a copy.
std::vector<Barline> listof(std::vector<Barline> lines) {
    lines.insert(lines.begin(), Barline{});
    return lines;
}

// The common starting bar. It returns the builder and not a Barline, so a test can chain the one
// field that should differ and leave the rest equal.
BarlineBuilder bar501() { return BarlineBuilder().size("#5").type("17").dims({12, 48, 12}).taglen(288).mark("501"); }

// The style of the first message box shown.
int firstboxstyle(const testsupport::ScriptedUI& ui) {
    // The record also holds other UI events, such as cursor changes, so the first entry need not
    // be a message box.
    for (const auto& shown : ui.shown())
        if (shown.type == testsupport::ScriptedUI::Shown::Type::MsgBox) return shown.style;
    // No sum of button and icon constants is negative, so -1 makes a missing box fail the style
    // comparison.
    return -1;
}

// k is the line being checked and i the line it is compared with. The order matters, because the
// same pair comes up again with the numbers swapped when the other line is checked.
std::string head(const std::string& mark, int k, int i) {
    return "WARNING: Mark " + mark + crlf + crlf + "appears on both of these Lines: " + std::to_string(k) + " and " +
           std::to_string(i);
}
std::string notesquestion(const std::string& mark, int k, int i) {
    return head(mark, k, i) + crlf + crlf + crlf + "These lines are the Same except they have Different NOTES " + crlf +
           crlf + crlf + "Do you want to accept different NOTES without asking?" + crlf + crlf;
}
// The difference in brackets names what the scan found unequal. The rename is offered for line k,
// the checked line, not for line i.
std::string conflictquestion(const std::string& mark, int k, int i, const std::string& difference) {
    return head(mark, k, i) + crlf + crlf + "yet these lines have Different Data!! (" + difference + ")" + crlf + crlf +
           crlf + "Do you want to Change the mark on line " + std::to_string(k) + crlf + crlf +
           "to read 'Changeme'?" + crlf;
}

using DuplicateMarksTest = testsupport::AppTest;

// The two lines differ in qty, req, times, estmult and fab at once. No box is scripted, and both
// marks still reading 501 shows that neither line was renamed.
TEST_F(DuplicateMarksTest, CountsMultipliersAndFFieldNeverCount) {
    std::vector<Barline> list = listof({bar501().qty(3).req(2).times(4).estmult(2.0f).fab("T"), bar501().qty(7)});
    bending::checkduplicatemarks(list, 1, 2, false);
    EXPECT_EQ(list[1].mark.text(), "501");
    EXPECT_EQ(list[2].mark.text(), "501");
    // The cursor has to be back at Default when the scan returns, also when nothing was found.
    EXPECT_EQ(ui.cursor(), platform::Cursor::Default);
}

TEST_F(DuplicateMarksTest, DifferentNotesAcceptedForTheRestOfTheScan) {
    std::vector<Barline> list = listof({bar501().note("A"), bar501().note("B"), bar501().note("C")});
    bending::checkduplicatemarks(list, 1, 3, true);  // notes ignored: nothing asked

    ui.expectmsgbox(notesquestion("501", 1, 2), "Notes Different 501", vbYes);
    bending::checkduplicatemarks(list, 1, 3, false);
    EXPECT_EQ(firstboxstyle(ui), platform::vbYesNo);

    // The next scan asks again.
    ui.expectmsgbox(notesquestion("501", 1, 2), "Notes Different 501", vbYes);
    bending::checkduplicatemarks(list, 1, 1, false);
}

// Lengths 280, 284 and 270 make each pair differ, yet only the pair 1-2 is asked about. The Yes
// then holds for 270 as well, so the acceptance is not tied to particular lengths.
TEST_F(DuplicateMarksTest, CutLengthsAcceptedWithoutAsking) {
    std::vector<Barline> list = listof({bar501().cutlen(280), bar501().cutlen(284), bar501().cutlen(270)});
    ui.expectmsgbox(head("501", 1, 2) + crlf + crlf + crlf +
                        "These lines are the Same except they have Different CUTLENGTHS " + crlf + crlf + crlf +
                        "Do you want to accept different CUTLENGTHS without asking?" + crlf + crlf,
                    "CUTLENGTHS Different 501", vbYes);
    bending::checkduplicatemarks(list, 1, 3, false);
}

// A difference in notes alone or in cut length alone can be accepted. Both together count as
// different data, so the conflict question comes instead, and its bracket names the notes and not
// the cut length.
TEST_F(DuplicateMarksTest, NotesAndCutLengthBothDifferingIsAConflictNamingTheNotes) {
    std::vector<Barline> list = listof({bar501().note("A").cutlen(280), bar501().note("B").cutlen(284)});
    ui.expectmsgbox(conflictquestion("501", 1, 2, "Notes are different"), "Mark Conflict 501", vbNo);
    bending::checkduplicatemarks(list, 1, 1, false);
    // The conflict box has a Cancel button and the critical icon, unlike the plain Yes/No box for
    // notes.
    EXPECT_EQ(firstboxstyle(ui), platform::vbYesNoCancel + platform::vbCritical);
    EXPECT_EQ(list[1].mark.text(), "501");
}

TEST_F(DuplicateMarksTest, ConflictAskedFromBothSidesUntilRenamed) {
    std::vector<Barline> list = listof({bar501(), bar501().size("#6"), bar501().size("#7")});
    ui.expectmsgbox(conflictquestion("501", 1, 2, "Size/Grade are different"), "Mark Conflict 501", vbNo);
    ui.expectmsgbox(conflictquestion("501", 1, 3, "Size/Grade are different"), "Mark Conflict 501", vbNo);
    ui.expectmsgbox(conflictquestion("501", 2, 1, "Size/Grade are different"), "Mark Conflict 501", vbYes);
    // Line 2 now reads Changeme: its pair with line 3 is never reported.
    ui.expectmsgbox(conflictquestion("501", 3, 1, "Size/Grade are different"), "Mark Conflict 501", vbNo);
    bending::checkduplicatemarks(list, 1, 3, false);
    EXPECT_EQ(list[2].mark.raw(), "Changeme");
    EXPECT_EQ(list[1].mark.text(), "501");
    EXPECT_EQ(list[3].mark.text(), "501");
}

TEST_F(DuplicateMarksTest, CancelEndsTheScan) {
    std::vector<Barline> list = listof({bar501(), bar501().size("#6"), bar501().size("#7")});
    ui.expectmsgbox(conflictquestion("501", 1, 2, "Size/Grade are different"), "Mark Conflict 501", vbCancel);
    ui.expectmsgbox("Cancelling Mark Conflict Scan", "Mark Conflict Scan", vbOK);
    bending::checkduplicatemarks(list, 1, 3, false);
    // The last recorded UI event must be a cursor change, which means the cursor is reset after
    // the closing message and not before it.
    EXPECT_EQ(ui.shown().back().type, testsupport::ScriptedUI::Shown::Type::Cursor);
    EXPECT_EQ(ui.cursor(), platform::Cursor::Default);
}

// Marks are compared as text, so 501 and 0501 are different marks although their sizes differ and
// their numbers are equal. The placeholder is recognised in any case: changeme on a #7 and
// CHANGEME on a #5 would otherwise be a conflict.
TEST_F(DuplicateMarksTest, MarksOfEqualNumberButDifferentTextAndChangemeArePassedOver) {
    std::vector<Barline> list = listof({bar501(), bar501().mark("0501").size("#6"),
                                        bar501().mark("changeme").size("#7"), bar501().mark("CHANGEME")});
    bending::checkduplicatemarks(list, 1, 4, false);
    bending::checkduplicatemarks(list, 5, 4, false);  // an empty range
}

// Uses plain TEST, as findmarkconflict gets everything it needs through its arguments. It looks
// for a row that has the mark of an added line but another type or other dimensions, and reports
// it in the text argument.
TEST(MarkConflictTest, OnlyTypeAndDimensionsCountAndRowsNearTheVaryLineAreSkipped) {
    std::vector<Barline> list(1);
    // Fills rows 1 to 11 with marks X1 to X11, so no row carries mark 501 until the test puts it
    // there.
    for (int n = 1; n <= 11; ++n) list.push_back(BarlineBuilder().mark("X" + std::to_string(n)));
    // Rows 8, 9 and 10 carry 501 with type 2 against type 17 in the added line, a real conflict.
    // With 10 passed as the vary line they must still not be reported.
    for (int n : {8, 9, 10}) list[static_cast<std::size_t>(n)] = bar501().type("2");
    const std::vector<Barline> added = listof({BarlineBuilder(), bar501()});
    // The starting value shows that the text is left alone when there is no conflict.
    std::string text = "untouched";
    EXPECT_FALSE(bending::findmarkconflict(added, list, 10, text));
    EXPECT_EQ(text, "untouched");

    list[11] = bar501().size("#8").taglen(999);  // size and length do not count
    EXPECT_FALSE(bending::findmarkconflict(added, list, 10, text));
    // 50 is not among the 12, 48, 12 of bar501, so row 11 now differs in a dimension, and it lies
    // outside the skipped rows.
    list[11].dim[2] = 50;
    EXPECT_TRUE(bending::findmarkconflict(added, list, 10, text));
    EXPECT_EQ(text, "501 on line 11");
    // The trailing blank must not hide the match with 501. This time the type differs and the
    // dimensions are equal.
    list[11] = bar501().mark("501 ").type("T1");
    // Emptied first, so the text left by the previous call cannot satisfy the comparison below.
    text.clear();
    EXPECT_TRUE(bending::findmarkconflict(added, list, 10, text));
    EXPECT_EQ(text, "501 on line 11");
}

// Fixture for the check of one new line. The tests script the boxes in the order the check opens
// them: first the offer of an identical line's mark, then any question about later lines, and the
// next mark prompt where no mark was taken.
class NewLineMarkTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.sizeimperial = true;
        app::state().core.lengthimperial = true;
        // This is the switch that a Yes to "Turn OFF checking of same bars with different marks"
        // clears, so it has to be on for marked lines to be checked.
        app::state().settings.opt186 = true;
        app::state().settings.opt605 = true;
    }
    // index is the new line whose mark would change and other the line it equals. A blank mark is
    // passed as <EMPTY>, and note is appended directly after the sentence, so it has to bring its
    // own line breaks.
    static std::string identical(int index, int other, const std::string& from, const std::string& to,
                                 const std::string& bar = "Bent", const std::string& note = "") {
        return "Line  " + std::to_string(index) + " is Identical to the " + bar + " Bar on Line " +
               std::to_string(other) + "." + note + crlf + crlf + "Do you want to Change the Mark on Line " +
               std::to_string(index) + " From " + from + " To " + to + "?";
    }
    static std::string nextmarkprompt() {
        return "The letter N means next Mark within this bar size," + crlf + "for example 601 602 401 402 403 etc." +
               crlf + crlf + "The letters NN means next Mark ignoring bar size," + crlf +
               "for example 601 402 503 304" + crlf + crlf + "If you want to generate the Next Mark for this line," +
               crlf + crlf + "then type N or NN below:";
    }
    // Returns a reference into the application state, so a test can set a switch before a call as
    // well as read what an answer stored.
    app::BendingState::MarkCheckSwitches& switches() { return app::state().bending.markchecks; }
    const std::string title = "Identical Line found with Different Mark";
};

TEST_F(NewLineMarkTest, StraightLineWithoutMarkIsLeftAlone) {
    std::vector<Barline> list = listof({bar501().type(""), bar501().type("").mark("")});
    bool changed = false;
    bending::checknewlinemark(2, list, changed);
    EXPECT_FALSE(changed);
}

// Follows the longest path: the mark of the identical line is refused, turning the check off is
// refused, a next mark is generated, and making that automatic is refused.
TEST_F(NewLineMarkTest, UnmarkedBentLineIdenticalTo501ThenTheNextMarkPrompt) {
    // Quantity, note, cut length and line number differ, and the two bars still count as
    // identical.
    std::vector<Barline> list = listof({bar501().qty(4).note("TOP"), bar501().mark("").qty(9).cutlen(5).line(2)});
    ui.expectmsgbox(identical(2, 1, "<EMPTY>", "501"), title, vbNo);
    ui.expectmsgbox(session + "Do you want to Turn OFF the setting of <Empty> Marks for new lines?",
                    "Replace Empty Marks", vbNo);
    // The answer is given in lower case. It is accepted and kept as NN, and the highest number 1
    // in 501 leads to 502.
    ui.expectinputbox(nextmarkprompt(), "Mark is EMPTY on line 2", "nn");
    ui.expectmsgbox(session + "Do you want to set the Empty Mark of new lines WITHOUT ASKING",
                    "AUTOMATICALLY Replace Empty Marks with Next Mark?", vbNo);
    bool changed = false;
    bending::checknewlinemark(2, list, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(list[2].mark.text(), "502");
    // The offer has No as its default button, so pressing Enter does not change a mark.
    EXPECT_EQ(firstboxstyle(ui), platform::vbYesNo + platform::vbDefaultButton2);
    EXPECT_EQ(switches().nextmarkanswer, "NN");
    // The refusal of automatic marks is remembered as asked, although the answer was No.
    EXPECT_TRUE(switches().nextmarkautoasked);
}

TEST_F(NewLineMarkTest, YesTakesTheMarkAndNoteAndCanBecomeAutomatic) {
    std::vector<Barline> list = listof({bar501().note("TOP"), bar501().mark(""), bar501().mark("")});
    ui.expectmsgbox(identical(2, 1, "<EMPTY>", "501"), title, vbYes);
    ui.expectmsgbox(session + "Do you want to set an Empty Mark to a matching mark WITHOUT ASKING",
                    "AUTOMATICALLY Replace Empty Marks with matching mark?", vbYes);
    bool changed = false;
    bending::checknewlinemark(2, list, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(list[2].mark.text(), "501");
    EXPECT_EQ(list[2].comment.text(), "TOP");
    // The next empty mark is set without asking.
    bending::checknewlinemark(3, list, changed);
    EXPECT_EQ(list[3].mark.text(), "501");
}

TEST_F(NewLineMarkTest, MarkedLineOffersTheOtherMarkAndCanTurnTheCheckOff) {
    std::vector<Barline> list = listof({bar501().mark("502"), bar501().mark("503"), bar501().mark("777")});
    ui.expectmsgbox(identical(3, 1, "777", "502"), title, vbNo);
    ui.expectmsgbox(session + "Do you want to Turn OFF checking of same bars with different marks",
                    "Same bar found, different Marks", vbYes);
    bool changed = false;
    bending::checknewlinemark(3, list, changed);  // only line 1 is offered
    EXPECT_FALSE(changed);
    EXPECT_FALSE(app::state().settings.opt186);
    // No box is scripted for this second call. It passes because the Yes above cleared opt186.
    bending::checknewlinemark(3, list, changed);  // off for the run
    EXPECT_EQ(list[3].mark.text(), "777");
}

TEST_F(NewLineMarkTest, MarkAlreadyInUseOrOtherSizeIsNotChecked) {
    std::vector<Barline> list = listof({bar501().mark("777"), bar501().mark("777"), bar501().size("#6").mark("888")});
    bool changed = false;
    bending::checknewlinemark(2, list, changed);
    bending::checknewlinemark(3, list, changed);
    EXPECT_FALSE(changed);
}

// The same bar can be entered from either end. For type T1 this swaps 96 with 40 and 20 with 10;
// for type 1 it swaps the first dimension with the seventh, 12 and 24. A Yes takes the mark and
// also rewrites the dimensions in the order of the matched line, so both lines of the mark read
// alike.
TEST_F(NewLineMarkTest, EnteredFromTheOtherEndIsTurnedAround) {
    std::vector<Barline> list =
        listof({BarlineBuilder().size("#4").type("T1").dims({0, 96, 40, 20, 10}).taglen(400).mark("401"),
                BarlineBuilder().size("#4").type("T1").dims({0, 40, 96, 10, 20}).taglen(400).mark("499"),
                BarlineBuilder().size("#5").type("1").dims({12, 0, 0, 0, 0, 0, 24}).taglen(300).mark("501"),
                BarlineBuilder().size("#5").type("1").dims({24, 0, 0, 0, 0, 0, 12}).taglen(300).mark("599")});
    ui.expectmsgbox(identical(2, 1, "499", "401"), title, vbYes);
    ui.expectmsgbox(identical(4, 3, "599", "501"), title, vbYes);
    bool changed = false;
    bending::checknewlinemark(2, list, changed);
    bending::checknewlinemark(4, list, changed);
    EXPECT_EQ(list[2].mark.text(), "401");
    EXPECT_EQ(list[2].dim, list[1].dim);
    EXPECT_EQ(list[4].mark.text(), "501");
    EXPECT_EQ(list[4].dim, list[3].dim);
}

// Three checks run on one list, and the answers carry over from one to the next, so their order
// matters.
TEST_F(NewLineMarkTest, VaryGroupNoteAndTheTakeWithoutAskingSetting) {
    app::state().settings.opt383 = true;
    std::vector<Barline> list = listof({bar501().varygroup(3), bar501().mark("")});
    ui.expectmsgbox(identical(2, 1, "<EMPTY>", "501", "Bent",
                              crlf + crlf + "Note: One of these lines is in a Varying Group, the other is not!" + crlf),
                    title, vbYes);
    // This No does not settle the question for good: it is scripted again in the last part of the
    // test.
    ui.expectmsgbox(session + "Do you want to set an Empty Mark to a matching mark WITHOUT ASKING",
                    "AUTOMATICALLY Replace Empty Marks with matching mark?", vbNo);
    bool changed = false;
    bending::checknewlinemark(2, list, changed);
    EXPECT_EQ(list[2].mark.text(), "501");

    // Without line 383 VARY lines stay out.
    app::state().settings.opt383 = false;
    list[2].mark = "";
    ui.expectinputbox(nextmarkprompt(), "Mark is EMPTY on line 2", "N");
    ui.expectmsgbox(session + "Do you want to set the Empty Mark of new lines WITHOUT ASKING",
                    "AUTOMATICALLY Replace Empty Marks with Next Mark?", vbYes);
    bending::checknewlinemark(2, list, changed);
    EXPECT_EQ(list[2].mark.text(), "502");

    // Line 457: taken without the identical-line question, with a beep.
    app::state().settings.opt457 = true;
    list[1].varygroup = 0;
    list[2].mark = "";
    ui.expectmsgbox(session + "Do you want to set an Empty Mark to a matching mark WITHOUT ASKING",
                    "AUTOMATICALLY Replace Empty Marks with matching mark?", vbNo);
    bending::checknewlinemark(2, list, changed);
    // The Yes above made the next mark automatic, which would give 502. Getting 501 shows that an
    // identical line is tried first.
    EXPECT_EQ(list[2].mark.text(), "501");
    EXPECT_EQ(ui.beeps(), 1);
}

// Both bars are equal but unmarked, so there is no mark to offer and the check goes straight to
// the next mark prompt.
TEST_F(NewLineMarkTest, CancelledPromptAndTurningItOff) {
    std::vector<Barline> list = listof({bar501().mark(""), bar501().mark("")});
    // The empty answer stands for Cancel. It leads to the turn-off question, and No there keeps
    // the prompt alive for the next call.
    ui.expectinputbox(nextmarkprompt(), "Mark is EMPTY on line 1", "");
    ui.expectmsgbox(session + "Do you want to Turn OFF the setting of <Empty> Marks with the Next Mark?",
                    "Turn OFF Generate Next Mark?", vbNo);
    bool changed = false;
    bending::checknewlinemark(1, list, changed);
    EXPECT_FALSE(changed);
    ui.expectinputbox(nextmarkprompt(), "Mark is EMPTY on line 1", "x");
    ui.expectmsgbox(session + "Do you want to Turn OFF the setting of <Empty> Marks with the Next Mark?",
                    "Turn OFF Generate Next Mark?", vbYes);
    bending::checknewlinemark(1, list, changed);
    bending::checknewlinemark(2, list, changed);  // no prompt any more
    EXPECT_FALSE(changed);
    EXPECT_TRUE(switches().nextmarkoff);
}

// With no other marks in the list the #5 line starts at 501, and its coating letter E is added at
// the end because opt355 is on.
TEST_F(NewLineMarkTest, GeneratedMarkGetsTheCoatingSuffix) {
    app::state().settings.opt355 = true;
    std::vector<Barline> list = listof({bar501().mark("").ep("E")});
    switches().nextmarkauto = true;  // the last answer is used without asking
    bool changed = false;
    bending::checknewlinemark(1, list, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(list[1].mark.text(), "501E");
}

// The list ends at index 1. Index 5 has to raise platform::Error before the line is read, unlike
// marknextnumber, which returns a mark for a bad index.
TEST_F(NewLineMarkTest, IndexOutsideTheListIsAnError) {
    std::vector<Barline> list = listof({bar501()});
    bool changed = false;
    EXPECT_THROW(bending::checknewlinemark(5, list, changed), platform::Error);
}

}  // namespace
