// Keeping the lines of one mark together. Guards: the search never returns
// the current line and matches marks exactly (case counts); one Yes copies
// the edited line to every other line of its mark while each keeps its own
// count, note and bookkeeping fields; a refusal renames only the edited
// line to "Changeme"; the note choice lists each different note once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "bending/marks/matchingmarks.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;
using platform::vbNo;
using platform::vbOK;
using platform::vbYes;

// Line break of the scripted message and prompt texts.
const std::string crlf = "\r\n";

// Fixture with the two helpers its tests share. It needs no SetUp of its own, as the tests switch
// on the settings they depend on.
class MatchingMarksTest : public testsupport::AppTest {
protected:
    // Places an empty line at index 0, so list positions equal the line numbers used in the
    // questions.
    static std::vector<Barline> listof(std::vector<Barline> lines) {
        lines.insert(lines.begin(), Barline{});
        return lines;
    }
    // line is the edited line, the source of the copy and not one of its targets.
    static std::string changequestion(const std::string& mark, int line) {
        return "Note: This will alter ALL matching lines!" + crlf + crlf +
               "Change ALL data on EVERY OTHER LINE matching mark " + mark + " to match LINE " + std::to_string(line) +
               "?";
    }
};

TEST_F(MatchingMarksTest, FindNextMatchingMark) {
    const std::vector<Barline> list = listof({BarlineBuilder().mark("5A12"), BarlineBuilder().mark("5a12"),
                                              BarlineBuilder().mark(" 5A12"), BarlineBuilder()});
    EXPECT_EQ(bending::findnextmatchingmark("5A12", 1, list, 1), 3);
    EXPECT_EQ(bending::findnextmatchingmark("5A12 ", 3, list, 1), 1);
    EXPECT_EQ(bending::findnextmatchingmark("5A12", 3, list, 2), 0);
    EXPECT_EQ(bending::findnextmatchingmark("5a12", 2, list, 1), 0);
    EXPECT_EQ(bending::findnextmatchingmark("  ", 1, list, 1), 0);
}

TEST_F(MatchingMarksTest, OneYesCopiesTheLineToEveryOtherLineOfItsMark) {
    const Barline edited = BarlineBuilder().line(2).mark("5A12").size("#5").type("T1").dims({0, 40, 96}).taglen(500)
                               .cutlen(490).qty(4).req(2).times(3).note("EDITED").fab("T").relcode(7).estmult(2.0f)
                               .callno(1).detlabel("E1").cadentityhandle("0000000A");
    // Builds a line that differs from the edited one in each field set here except the mark. The
    // values depend on n, so a count or note that ended up on the wrong line would show.
    auto other = [](int n) {
        return BarlineBuilder().line(n).mark("5A12").size("#4").type("17").dims({10, 20}).taglen(100).qty(10 + n)
            .req(n).times(n).note("OWN" + std::to_string(n)).fab("F").relcode(n).estmult(1.5f).callno(int16_t(n))
            .calloutondrawing().detlabel("D" + std::to_string(n)).cadentityhandle("0000000" + std::to_string(n));
    };
    // The lines are placed so that other(1) and other(4) stand at indexes 1 and 4. The final loop
    // uses the line field as the index.
    std::vector<Barline> list = listof({other(1), edited, BarlineBuilder().mark("5B01"), other(4)});
    // Copies taken before the call, which overwrites these lines in place.
    const Barline before1 = list[1], before4 = list[4];

    ui.expectmsgbox(changequestion("5A12", 2), "Change ALL Matching Mark Lines -- Mark 5A12", vbYes);
    std::string mark = "5A12";
    int32_t start = 1;
    // Starts as x to show that the call sets it. After a Yes it holds the mark whose lines were
    // changed.
    std::string copied = "x";
    bending::matchingmarkschange(mark, 2, list, start, copied);
    EXPECT_EQ(copied, "5A12");
    EXPECT_EQ(ui.shown().at(0).style, platform::vbExclamation + platform::vbYesNo);

    for (const Barline* before : {&before1, &before4}) {
        // The expected line starts as the edited one and gets back the twelve fields a line keeps
        // for itself. What remains copied includes size, type, dimensions, tag length and cut
        // length. Comparing whole lines also catches a field that is wrongly kept or wrongly
        // copied.
        Barline expected = edited;
        expected.line = before->line;
        expected.fab = before->fab;
        expected.relcode = before->relcode;
        expected.qty = before->qty;
        expected.req = before->req;
        expected.times = before->times;
        expected.estmult = before->estmult;
        expected.comment = before->comment;
        expected.callno = before->callno;
        expected.calloutondrawing = before->calloutondrawing;
        expected.cadentityhandle = before->cadentityhandle;
        expected.detlabel = before->detlabel;
        EXPECT_EQ(list[static_cast<std::size_t>(before->line)], expected) << "line " << before->line;
    }
    EXPECT_EQ(list[3].mark.text(), "5B01");
}

// Changing just the edited line is enough to end the disagreement, since it then no longer shares
// mark 501. The empty copied tells the caller that no other line was touched.
TEST_F(MatchingMarksTest, RefusalRenamesOnlyTheEditedLine) {
    std::vector<Barline> list = listof({BarlineBuilder().mark("501").qty(1), BarlineBuilder().mark("501").qty(2)});
    const Barline first = list[1];
    ui.expectmsgbox(changequestion("501", 2), vbNo);
    std::string mark = "501", copied;
    int32_t start = 1;
    bending::matchingmarkschange(mark, 2, list, start, copied);
    EXPECT_EQ(copied, "");
    EXPECT_EQ(list[2].mark.raw(), "Changeme");
    EXPECT_EQ(list[1], first);
}

TEST_F(MatchingMarksTest, MarkNotMatchingTheSize) {
    app::state().settings.markstartswithsize = true;
    auto makelist = [] {
        return listof({BarlineBuilder().mark("5A12").size("#5"), BarlineBuilder().mark("5A12").size("#4")});
    };
    std::string mark = "5A12", copied;
    int32_t start = 1;

    // Without the line 120 flag: no question, silently renamed.
    std::vector<Barline> list = makelist();
    bending::matchingmarkschange(mark, 2, list, start, copied);
    EXPECT_EQ(list[2].mark.raw(), "Changeme");
    EXPECT_EQ(list[1].szgr.text(), "#5");
    EXPECT_TRUE(ui.shown().empty());

    // With it: the question suggests No; No brings the stop message.
    app::state().settings.opt120 = true;
    list = makelist();
    ui.expectmsgbox(changequestion("5A12", 2) + crlf + crlf +
                        "Mark does Not Match the Size on Line 2! -- Suggest you CHOOSE NO!!",
                    vbNo);
    // This second box follows the No and appears only in the mismatch case; the ordinary refusal
    // above has one question.
    ui.expectmsgbox("Other line(s) with Mark 5A12 now have DIFFERENT DATA!" + crlf + crlf +
                        "You must change the mark on LINE 2 NOW!!",
                    "Line 2 -- You MUST Change Mark 5A12", vbOK);
    bending::matchingmarkschange(mark, 2, list, start, copied);
    // The mismatch moves the default button to No, in line with the advice in the text.
    EXPECT_EQ(ui.shown().at(0).style, platform::vbExclamation + platform::vbYesNo + platform::vbDefaultButton2);
    EXPECT_EQ(ui.shown().at(1).style, platform::vbCritical);
    EXPECT_EQ(list[2].mark.raw(), "Changeme");
}

// Both lines are blank and would be equal as text, but blank lines do not form a group. No
// question is scripted, and copied is still cleared from its old x.
TEST_F(MatchingMarksTest, BlankMarkDoesNothing) {
    std::vector<Barline> list = listof({BarlineBuilder(), BarlineBuilder()});
    std::string mark = "   ", copied = "x";
    int32_t start = 1;
    bending::matchingmarkschange(mark, 2, list, start, copied);
    EXPECT_EQ(copied, "");
    EXPECT_EQ(list[2].mark.text(), "");
}

// The notes of all lines with the mark are offered by number, and the answer picks one. An empty
// result alone would not tell a refusal from lines without notes, so the cleared flag reports it
// separately.
TEST_F(MatchingMarksTest, NoteChoice) {
    const std::string prompt = "1    TOP" + crlf + "2    BOT" + crlf + crlf + crlf +
                               "Matching mark lines have different Notes" + crlf + crlf +
                               "Press Enter to accept the default choice below." + crlf +
                               "For No Note, enter 0 or click Cancel." + crlf + crlf +
                               "Please Enter your choice of Note below:";
    // Marks match case-blind here; a repeated note is listed once.
    const std::vector<Barline> list = listof({BarlineBuilder().mark("5A12").note("BOT"),
                                              BarlineBuilder().mark("5a12").note("TOP"),
                                              BarlineBuilder().mark("5A12").note("top"),
                                              BarlineBuilder().mark("501").note("OTHER")});
    struct Case { std::string answer, note; bool cleared; };
    // 5 is beyond the two notes listed and 1E99 is a number far outside the integer range. Both
    // end like 0 and Cancel: no note, with cleared set.
    for (const Case& c : std::vector<Case>{{"2", "BOT", false}, {"1", "TOP", false}, {"0", "", true},
                                           {"5", "", true}, {"", "", true}, {"1E99", "", true}}) {
        ui.expectinputbox(prompt, "Select Note for Matching Mark", c.answer);
        // Starts as the opposite of the expected value, so the call has to write it in each case.
        bool cleared = !c.cleared;
        EXPECT_EQ(bending::matchingmarksnotechoice(2, list, cleared), c.note) << c.answer;
        EXPECT_EQ(cleared, c.cleared) << c.answer;
    }
    // Counted over all six answers together, so it does not say which of them beeped.
    EXPECT_GE(ui.beeps(), 1);
}

TEST_F(MatchingMarksTest, SingleNote) {
    bool cleared = true;
    // Only the edited line has a note: no question.
    std::vector<Barline> list = listof({BarlineBuilder().mark("501"), BarlineBuilder().mark("501").note("TOP")});
    // The edited line's own note is used without asking, because the other line has no note that
    // could disagree with it.
    EXPECT_EQ(bending::matchingmarksnotechoice(2, list, cleared), "TOP");
    EXPECT_FALSE(cleared);
    // No line has a note.
    list[2].comment = "";
    EXPECT_EQ(bending::matchingmarksnotechoice(2, list, cleared), "");
    // The edited line has none, another has one: asked with that note.
    list[1].comment = "TOP";
    ui.expectinputbox("1    TOP" + crlf + crlf + crlf + "Matching mark lines have different Notes" + crlf + crlf +
                          "Press Enter to accept the default choice below." + crlf +
                          "For No Note, enter 0 or click Cancel." + crlf + crlf +
                          "Please Enter your choice of Note below:",
                      "1");
    EXPECT_EQ(bending::matchingmarksnotechoice(2, list, cleared), "TOP");
}

}  // namespace
