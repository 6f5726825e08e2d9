// Row entry through the grid's own events, lines into and out of the list,
// the comment box and the cell colours, headless.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/units/barsizes.h"
#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/preferences/cadsetup.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/rowentry/rowentry.h"
#include "tools/fields/ffields.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"
#include "tools/screens/gridcolors.h"

namespace {

using testsupport::setting;
using testsupport::cadpref;

using detailing::CADfrmBarlst;
using testsupport::BarlineBuilder;

class RowEntry : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        screen = std::make_unique<CADfrmBarlst>();
        screen->setupgrid();
    }
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    CADfrmBarlst& s() { return *screen; }

    // Lines 1 to n: quantity = line number, #5, 10 feet.
    void load(int32_t n) {
        std::vector<datafiles::Barline> lines(static_cast<std::size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i)
            lines[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480).cutlen(480);
        load(lines);
    }
    void load(std::vector<datafiles::Barline> lines) {
        s().barlist() = std::move(lines);
        int32_t last = static_cast<int32_t>(s().barlist().size()) - 1;
        s().resetarraytotallines(last);
        s().renumberlines();
        s().showpageforline(1);
    }
    // Types into a cell of a line on the first page and presses Enter.
    void type(int32_t line, int col, const std::string& text) {
        s().zgrid.SetActiveCell(col, s().gridrowforline(line));
        s().zgrid.usertype(text + "\r");
    }
    const datafiles::Barline& line(int32_t i) { return s().barlist()[static_cast<std::size_t>(i)]; }
    int32_t lines() { return static_cast<int32_t>(s().barlist().size()) - 1; }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<CADfrmBarlst> screen;
};

// ---------------------------------------------------------------- lines in and out

TEST_F(RowEntry, InsertingWorkLines) {
    struct Case {
        const char* what;
        int32_t at, count;
        bool skipflag, blankwork;
        std::vector<int32_t> wantqty;  // quantities of the list afterwards
    } cases[] = {
        {"three at 5", 5, 3, false, false, {1, 2, 3, 4, 101, 102, 103, 5, 6, 7, 8, 9, 10}},
        {"appended", 11, 2, false, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 101, 102}},
        {"one blank line after RANG", 5, 1, true, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"flag with a real line", 5, 1, true, false, {1, 2, 3, 4, 101, 5, 6, 7, 8, 9, 10}},
        {"blank line without the flag", 11, 1, false, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(10);
        s().dwork.assign(static_cast<std::size_t>(c.count) + 1, datafiles::Barline{});
        if (!c.blankwork)
            for (int32_t k = 1; k <= c.count; ++k) s().dwork[static_cast<std::size_t>(k)] = BarlineBuilder().qty(100 + k);
        s().skipsingleblankline = c.skipflag;
        s().insertarraylines(c.at);
        EXPECT_FALSE(s().skipsingleblankline);
        ASSERT_EQ(lines(), static_cast<int32_t>(c.wantqty.size()));
        for (int32_t i = 1; i <= lines(); ++i) {
            EXPECT_EQ(line(i).qty, c.wantqty[static_cast<std::size_t>(i - 1)]) << i;
            EXPECT_EQ(line(i).line, i);
        }
        EXPECT_EQ(s().vsbCurrenttopindex.max(), lines());
        EXPECT_EQ(s().dwork.size(), static_cast<std::size_t>(c.count) + 1);  // left for the caller
    }
}

TEST_F(RowEntry, DeletingLines) {
    struct Case {
        int32_t first, last;
        std::vector<int32_t> wantqty;
    } cases[] = {
        {4, 6, {1, 2, 3, 7, 8, 9, 10}},
        {8, 10, {1, 2, 3, 4, 5, 6, 7, 0}},  // line 8 stays, emptied
        {1, 10, {0}},                       // never zero lines
        {10, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {0, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {5, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {3, 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.last));
        load(10);
        s().deletearraylinesandcallouts(c.first, c.last);
        ASSERT_EQ(lines(), static_cast<int32_t>(c.wantqty.size()));
        for (int32_t i = 1; i <= lines(); ++i) {
            EXPECT_EQ(line(i).qty, c.wantqty[static_cast<std::size_t>(i - 1)]) << i;
            EXPECT_EQ(line(i).line, i);
        }
        EXPECT_EQ(s().txtWhichline.text(), " " + std::to_string(lines()) + (lines() == 1 ? " Line" : " Lines"));
    }
    // The line above a deleted note line no longer prints its note below.
    load(10);
    s().barlist()[5].noteonnextline = -1;
    s().deletearraylines(6, 6);
    EXPECT_EQ(line(5).noteonnextline, 0);
}

// ---------------------------------------------------------------- row entry

TEST_F(RowEntry, TypedCellsThroughTheGrid) {
    load(10);
    // The row below the last line becomes line 11.
    type(11, 15, "7");
    ASSERT_EQ(lines(), 11);
    EXPECT_EQ(line(11).qty, 7);
    EXPECT_TRUE(s().releasechanged);

    // Nothing changes in the other-unit view or while the screen closes.
    for (bool* flag : {&s().lengthmodeswitched, &s().closing}) {
        load(10);
        s().releasechanged = false;
        *flag = true;
        type(2, 15, "44");
        type(11, 15, "5");
        EXPECT_EQ(line(2).qty, 2);
        EXPECT_EQ(lines(), 10);
        EXPECT_TRUE(s().releasechanged);
        *flag = false;
    }

    // The same quantity again ends the edit before the line is recomputed.
    load(10);
    s().barlist()[3] = BarlineBuilder().qty(3).size("#5").type("2").dims({48, 24}).taglen(999);
    type(3, 15, "3");
    EXPECT_EQ(line(3).taglen, 999);
    // Another quantity recomputes it.
    type(3, 15, "4");
    EXPECT_EQ(line(3).qty, 4);
    EXPECT_NE(line(3).taglen, 999);

    // Commands typed over a quantity leave it as it was (their questions
    // cancelled).
    const std::string crlf = "\r\n";
    const std::string copyprompt = "Enter start line, end line to Copy (separate with comma)" + crlf +
                                   "OR enter just a line number, if only 1 line" + crlf + crlf +
                                   "For MULTIPLE COPIES, in the box enter only: MC" + crlf + crlf +
                                   "Add REV to reverse the order of the lines as they are copied";
    for (const char* word : {"VSET", "'C", "ss12", "calc", "Q"}) {
        SCOPED_TRACE(word);
        load(12);
        if (std::string(word) == "VSET")
            ui.expectinputbox("Vary Group: Starting Line Number", "").expectinputbox("Vary Group: Ending Line Number", "");
        if (std::string(word) == "'C") ui.expectinputbox(copyprompt, "");
        if (std::string(word) == "Q") {
            ui.expectmsgbox("Pick Area from CAD Drawing?", platform::vbNo);
            // Closed at once: it hands back the quantity it showed.
            ui.onmodal("frmQtycalc", [](platform::Form& f) { f.Hide(); });
        }
        if (std::string(word) == "calc") ui.expectinputboxtitled("Calculations choice.", "");
        type(12, 15, word);
        ui.verify();
        EXPECT_EQ(line(12).qty, 12);
    }
    // An entry that is no quantity is refused with a word; the line keeps
    // its quantity and the cell shows it again. Counts, products and sums
    // are quantities.
    struct Qty {
        const char* typed;
        bool refused;
        int32_t want;
    };
    for (const Qty& q : {Qty{"abc", true, 4}, Qty{"12a", true, 4}, Qty{"2.5", true, 4}, Qty{"6", false, 6},
                         Qty{"5x3", false, 15}, Qty{"4*3", false, 12}}) {
        SCOPED_TRACE(q.typed);
        load(10);
        if (q.refused) {
            ui.expectmsgbox(std::string(q.typed) + " is not a quantity." + crlf + crlf +
                                "Qty takes a whole number of bars, a product such as 5x3, or one of the Qty "
                                "entries (C, M, 'C, 'M, V, SS, QS, Q, MA, CALC, LL, NL, VSET, VSETX).",
                            std::string("Qty: ") + q.typed + " is not a quantity", platform::vbOK);
        }
        type(4, 15, q.typed);
        ui.verify();
        EXPECT_EQ(line(4).qty, q.want);
        if (q.refused) {
            EXPECT_EQ(app::trimnulls(s().zgrid.GetText(15, 4)), "4");
        }
    }
    // Lines outside the list and the row after it change nothing.
    load(10);
    s().releasechanged = false;
    s().aroweditedperformallchanges(0, 15);
    s().aroweditedperformallchanges(12, 15);
    EXPECT_EQ(lines(), 10);
    EXPECT_FALSE(s().releasechanged);
}

TEST_F(RowEntry, FunctionLinesKeepTheirLockedColumns) {
    auto fixture = [] {
        std::vector<datafiles::Barline> v(4);
        v[1] = BarlineBuilder().qty(1).size("#5").taglen(480);
        v[2] = BarlineBuilder().code("LINE").size("#6");
        v[3] = BarlineBuilder().qty(3).size("#5").taglen(480);
        return v;
    };
    load(fixture());
    const std::size_t before = ui.sounds().size();
    // Refused with a word, not only a sound.
    ui.expectmsgbox("Line 2 is a LINE function line: its Qty comes from the function and can not be typed, so 9 "
                    "was not taken.",
                    "Qty of a function line", platform::vbOK);
    type(2, 15, "9");
    EXPECT_EQ(line(2).qty, 0);
    EXPECT_EQ(app::trimnulls(s().zgrid.GetText(15, 2)), "");
    EXPECT_EQ(ui.sounds().size(), before + 1);
    // Clearing the size gets past the lock, to the size check that refuses
    // a blank size.
    ui.expectmsgbox("Material Code " + std::string(12, ' ') + " Not Found");
    s().zgrid.SetText(16, 2, "");
    s().aroweditedperformallchanges(2, 16);
    EXPECT_TRUE(line(2).szgr.isblank());
    EXPECT_EQ(ui.sounds().size(), before + 2);
}

TEST_F(RowEntry, NoteMovesToANewLineBelow) {
    auto fixture = [] {
        std::vector<datafiles::Barline> v(5);
        for (int i = 1; i <= 4; ++i) v[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#4").taglen(96);
        v[2] = BarlineBuilder().qty(2).size("#4").type("25").dims({24, 12}).dim('K', 6);
        return v;
    };
    setting(282, "N");
    load(fixture());
    const int beeps = ui.beeps();
    type(2, 23, "TIES");
    ASSERT_EQ(lines(), 5);
    EXPECT_TRUE(line(2).comment.isblank());
    EXPECT_NE(line(2).noteonnextline, 0);
    EXPECT_EQ(line(3).comment.text(), "TIES");
    EXPECT_EQ(line(3).qty, 0);
    EXPECT_EQ(line(4).qty, 3);
    for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(line(i).line, i);
    EXPECT_EQ(ui.beeps(), beeps + 1);

    // A bend with only A to G dimensions keeps its note.
    load(fixture());
    s().barlist()[2].dim[11] = 0;
    type(2, 23, "TIES");
    EXPECT_EQ(lines(), 4);
    EXPECT_EQ(line(2).comment.text(), "TIES");

    // Settings line 282 on: the note stays.
    setting(282, "Y");
    load(fixture());
    type(2, 23, "TIES");
    EXPECT_EQ(lines(), 4);
    EXPECT_EQ(line(2).comment.text(), "TIES");
}

TEST_F(RowEntry, WholeLineAndPendingMarkCheck) {
    load({datafiles::Barline{}, BarlineBuilder().qty(2).size("#5").type("2").dims({48, 24})});
    s().aroweditedperformallchanges(1, 999);
    EXPECT_EQ(line(1).dim[1], 48);
    EXPECT_GT(line(1).taglen, 0);
    EXPECT_GT(line(1).cutlen, 0);

    for (const char* pref : {"Y", "N"}) {
        SCOPED_TRACE(pref);
        cadpref(97, pref);
        s().bentmarkschanged = false;
        s().markcheckpending = true;
        s().aroweditedperformallchanges(1, 999);
        EXPECT_EQ(s().bentmarkschanged, std::string(pref) == "Y");
        EXPECT_FALSE(s().markcheckpending);
    }
    // An edit that ends before the tail leaves the request for the next one.
    s().markcheckpending = true;
    type(1, 15, "2");
    EXPECT_TRUE(s().markcheckpending);
}

TEST_F(RowEntry, RecutColumns) {
    load({datafiles::Barline{}, BarlineBuilder().qty(2).size("#5").taglen(480).k9(3).rcshoplen(96)});
    s().zgrid.SetText(41, 1, "r");
    s().aroweditedperformallchanges(1, 41);
    EXPECT_EQ(line(1).rccode.text(), "R");
    EXPECT_EQ(line(1).k9, 0);
    EXPECT_EQ(line(1).rcshoplen, 0);

    s().zgrid.SetText(42, 1, "4");
    s().aroweditedperformallchanges(1, 42);
    EXPECT_EQ(line(1).k9, 4);
    EXPECT_EQ(line(1).rccode.text(), "I");
    s().barlist()[1].rccode = "";
    s().zgrid.SetText(43, 1, "3-00");
    s().aroweditedperformallchanges(1, 43);
    EXPECT_EQ(line(1).rcshoplen, 144);
    EXPECT_EQ(line(1).rccode.text(), "I");
}

// ---------------------------------------------------------------- the comment box

TEST_F(RowEntry, CommentBoxSavesItsLine) {
    auto fixture = [] {
        std::vector<datafiles::Barline> v(4);
        v[1] = BarlineBuilder().qty(1).size("#5").taglen(480);
        v[2] = BarlineBuilder().code("C").qty(5).size("#5").taglen(480).mark("B1").type("2").dims({48, 24});
        v[2].callno = 7;
        v[2].functiongroup = 3;
        v[3] = BarlineBuilder().qty(3).size("#5").taglen(480);
        return v;
    };
    load(fixture());
    auto& box = *s().txtComment[2];
    box.setText(std::string(60, 'X'));
    s().aroweditedperformallchanges(2, -1);
    const auto& c = line(2);
    EXPECT_EQ(c.commentexpanded.text(), std::string(50, 'X'));
    EXPECT_EQ(c.callno, 7);
    EXPECT_EQ(c.functiongroup, 3);
    EXPECT_EQ(c.code.text(), "C");
    EXPECT_EQ(c.qty, 0);
    EXPECT_TRUE(c.szgr.isblank());
    EXPECT_EQ(c.taglen, 0);
    EXPECT_TRUE(c.mark.isblank());
    EXPECT_TRUE(c.typ.isblank());
    EXPECT_EQ(c.dim[1], 0);

    // While row entry is busy, and on an ordinary line, the box is not saved.
    load(fixture());
    s().txtComment[2]->setText("LATER");
    s().leavinglinebusy = true;
    s().aroweditedperformallchanges(2, -1);
    s().leavinglinebusy = false;
    s().txtComment[3]->setText("NOT A COMMENT");
    s().aroweditedperformallchanges(3, -1);
    EXPECT_EQ(line(2).qty, 5);
    EXPECT_EQ(line(3).qty, 3);
    EXPECT_TRUE(line(3).commentexpanded.isblank());

    // Shorthand codes: \1 is line 57, whose \2 is line 58.
    setting(56, "Y");
    setting(57, "\\2 TIES");
    setting(58, "#4");
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {{"\\1", "#4 TIES"}, {"\\0 AND \\a", "\\0 AND \\a"}, {"3/4%% BARS", "3/4%% BARS"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        load(fixture());
        s().txtComment[2]->setText(k.typed);
        s().aroweditedperformallchanges(2, -1);
        EXPECT_EQ(line(2).commentexpanded.text(), k.stored);
    }
    // With the shorthand on and a backslash, fraction codes are stored replaced.
    load(fixture());
    s().txtComment[2]->setText("\\2 1/2%%");
    s().aroweditedperformallchanges(2, -1);
    EXPECT_EQ(line(2).commentexpanded.text(), "#4 \xBD");

    // Shorthand off: stored as typed, shown with the fractions replaced.
    setting(56, "N");
    load(fixture());
    s().txtComment[2]->setText("\\1 1/4%% CLR");
    s().aroweditedperformallchanges(2, -1);
    EXPECT_EQ(line(2).commentexpanded.text(), "\\1 1/4%% CLR");
    EXPECT_EQ(s().txtComment[2]->text(), "\\1 \xBC CLR");
    // Leaving the box as shown keeps the stored codes.
    s().txtComment_LostFocus(2);
    EXPECT_EQ(line(2).commentexpanded.text(), "\\1 1/4%% CLR");
}

TEST_F(RowEntry, CommentBoxFollowsItsRow) {
    app::state().cad.mainpagesize = 50;
    s().setupgrid();
    ASSERT_EQ(s().txtComment.size(), 51u);
    // The grid's row height in whole pixels, as the screen draws it.
    const int pitch = static_cast<int>(std::lround(s().zgrid.rowheighttwips(1) / 15.0)) * 15;
    for (int32_t row : {1, 29, 30, 39, 40, 50}) {
        SCOPED_TRACE(row);
        s().Settxtcomment(row);
        const int lower = row >= 40 ? 15 : row >= 30 ? 5 : 0;
        EXPECT_NEAR(s().txtComment[static_cast<std::size_t>(row)]->top(),
                    s().zgrid.top() + 21 + row * pitch + lower, 1);
        EXPECT_EQ(s().txtComment[static_cast<std::size_t>(row)]->maxLength(), 50);
    }
    // With REQ and TIMES to the right of the Code column the box starts further left.
    s().Settxtcomment(1);
    const int left = s().txtComment[1]->left();
    setting(600, "Y");
    s().setupgrid();
    s().Settxtcomment(1);
    EXPECT_LT(s().txtComment[1]->left(), left);
}

// ---------------------------------------------------------------- colours and the REL codes

TEST_F(RowEntry, TypedLengthColours) {
    auto bent = BarlineBuilder().qty(1).size("#5").type("2").dims({48, 24}).taglen(200).build();
    bent.taglenentered = -1;
    auto straight = BarlineBuilder().qty(1).size("#5").taglen(200).build();
    straight.taglenentered = -1;
    load({datafiles::Barline{}, bent, straight});
    EXPECT_EQ(s().zgrid.look(18, 1).fore, tools::gridcolorcyan());
    EXPECT_EQ(s().zgrid.look(19, 1).fore, tools::gridcolorwhite());
    EXPECT_EQ(s().zgrid.look(18, 2).fore, tools::gridcolorwhite());
}

TEST_F(RowEntry, FFieldTextsBecomeRelCodesOnce) {
    app::state().cad.relfieldoption = true;
    load({datafiles::Barline{}, BarlineBuilder().fab("AB"), BarlineBuilder().fab("T"), datafiles::Barline{}});
    s().convertfabtofablongmaybe();
    EXPECT_EQ(line(1).relcode, 6566);
    EXPECT_EQ(line(2).relcode, 84);
    EXPECT_TRUE(line(1).fab.isblank());
    EXPECT_EQ(line(3).relcode, 0);
    // A list that holds a REL code already is left alone.
    s().barlist()[2].relcode = 0;
    s().barlist()[2].fab = "CD";
    s().convertfabtofablongmaybe();
    EXPECT_EQ(line(2).fab.text(), "CD");
    EXPECT_EQ(line(2).relcode, 0);
    // Without the option nothing changes.
    app::state().cad.relfieldoption = false;
    load({datafiles::Barline{}, BarlineBuilder().fab("AB")});
    s().convertfabtofablongmaybe();
    EXPECT_EQ(line(1).relcode, 0);
}

// A tag or cut length that is no length (a size or a word typed in the
// wrong column) is refused with the column's word, never read as 0 in
// silence, also over a length that is 0; its own entries still pass.
TEST_F(RowEntry, TypedLengthsThatAreNoLengthAreRefused) {
    const std::string crlf = "\r\n";
    struct Typed {
        int col;
        int32_t before;  // the line's tag and cut length, in quarter inches
        const char* typed;
        bool refused;
        int32_t want;  // the length after
    };
    for (const Typed& c : {Typed{18, 480, "abc", true, 480}, Typed{18, 0, "#5", true, 0},
                           Typed{19, 480, "5E2", true, 480}, Typed{19, 0, "abc", true, 0},
                           Typed{18, 480, "7-6", false, 360}, Typed{19, 480, "48D", false, 120}}) {
        const std::string column = c.col == 18 ? "TagLen" : "CutLen";
        SCOPED_TRACE(column + " " + c.typed);
        load(10);
        s().barlist()[4] = BarlineBuilder().qty(4).size("#5").taglen(c.before).cutlen(c.before);
        s().linetogridrow(4);
        if (c.refused) {
            ui.expectmsgbox(column + " can not be " + c.typed + ": a length cell takes one length, such as 10-06." +
                                crlf + crlf +
                                "A bar of a length worked out by a formula is made by typing MA in the Qty cell; a "
                                "function line's length input takes L for the Length Formula Entry." +
                                crlf + crlf + column + " also takes -- for the length calculator" +
                                (c.col == 18 ? ", W and a weight for the length of that weight (W50)" : "") +
                                " or a number of bar diameters (48D).",
                            column + ": " + c.typed + " is not a length", platform::vbOK);
        }
        type(4, c.col, c.typed);
        ui.verify();
        const int32_t now = c.col == 18 ? line(4).taglen : line(4).cutlen;
        EXPECT_EQ(now, c.want);
        if (c.refused) {
            EXPECT_EQ(s().zgrid.GetText(c.col, 4), s().linecelltext(4, c.col));
        }
    }
}

// The REL value keeps up to four characters of code 32 to 99: any other
// entry is refused with a word, the line keeping its code, never stored
// mangled.
TEST_F(RowEntry, RelCodesTheValueCannotHoldAreRefused) {
    const std::string crlf = "\r\n";
    app::state().core.cadedition = true;
    app::state().cad.relfieldoption = true;
    struct Rel {
        const char* typed;
        bool refused;
        const char* shown;
    };
    // The column takes four characters under the REL option.
    s().setupgrid();
    for (const Rel& r : {Rel{"ab", false, "AB"}, Rel{"100", false, "100"}, Rel{"9999", false, "9999"},
                         Rel{"A{", true, "X"}, Rel{"~", true, "X"}, Rel{"caf\xe9", true, "X"}}) {
        SCOPED_TRACE(r.typed);
        load(10);
        s().barlist()[4].relcode = 88;  // "X"
        s().linetogridrow(4);
        if (r.refused) {
            const std::string t = app::uppercase(r.typed);
            ui.expectmsgbox(t + " is an Invalid REL column setting (1-4 characters required)" + crlf + crlf +
                                "The REL column takes up to four letters, digits or marks such as - / . and no others.",
                            std::string("REL: ") + r.typed + " can not be stored", platform::vbOK);
        }
        type(4, 1, r.typed);
        ui.verify();
        EXPECT_EQ(tools::getffield(line(4)), r.shown);
        EXPECT_EQ(app::trimnulls(s().zgrid.GetText(1, 4)), r.shown);
    }
    app::state().cad.relfieldoption = false;
    app::state().core.cadedition = false;
    s().setupgrid();
}

TEST_F(RowEntry, OneLineRefreshOnlyOnThePageShown) {
    load(60);
    s().zgrid.SetActiveCell(15, 1);
    s().barlist()[3].qty = 33;
    s().barlist()[30].qty = 44;
    s().arraytogrid1lineifonsamepage(3);
    s().arraytogrid1lineifonsamepage(30);
    EXPECT_EQ(app::trimnulls(s().zgrid.GetText(15, 3)), "33");
    EXPECT_EQ(app::trimnulls(s().zgrid.GetText(15, 5)), "5");
    EXPECT_TRUE(s().onsamepage(1, 25));
    EXPECT_FALSE(s().onsamepage(25, 26));
    EXPECT_FALSE(s().onsamepage(0, 1));
}

}  // namespace
