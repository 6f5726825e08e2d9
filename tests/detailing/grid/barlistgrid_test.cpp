// The bar-list grid of the detailing screen, headless: the line and row
// arithmetic of its pages and the size of the array; the column layout in
// the normal, moved-multiplier and accessory modes; every column's text
// both ways; the fields a new line takes from the line above, with the
// one-time question about intervening lines; paging and the active cell
// (the top line is the scroll bar's value, the new line after the last,
// comment lines held in the Code column, the active-row colour); and that
// showing a page never rewrites a line.
#include <gtest/gtest.h>

#include <memory>

#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "bending/marks/linecompare.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "cad/preferences/cadsetup.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/filesystem.h"
#include "platform/forms/instance.h"
#include "platform/files/textcodec.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using testsupport::setting;
using testsupport::cadpref;

using detailing::CADfrmBarlst;
using testsupport::BarlineBuilder;

// Runs a real CADfrmBarlst on a temporary folder tree and reads the outcome from its grid, scroll
// bar, text boxes and line list. The fixture prepares the settings before it makes the form,
// because setupgrid turns settings and mode flags into columns, locks and colours; a test that
// changes one of those calls setupgrid again. Lines go in through load, which replaces the list,
// sizes and numbers it and shows its first page. Lines, rows and columns count from 1, and slot 0
// of the list is a placeholder, so n lines take n + 1 entries.
class BarlistGrid : public testsupport::AppTest {
protected:
    // The order matters: the base state comes first, then the detailing state on the temporary
    // root, then the settings the tests override, and only then the form, whose setupgrid reads
    // them.
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        // The lines differ only in their marks, which do not start with the
        // size: the mark checks of leaving a line are tested on their own.
        app::state().settings.markstartswithsize = false;
        app::state().settings.opt186 = false;
        screen = std::make_unique<CADfrmBarlst>();
        screen->setupgrid();
    }
    // Takes down in the reverse order of SetUp, so the form is destroyed before the base class
    // ends the application state it was built on.
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }

    CADfrmBarlst& s() { return *screen; }

    // A list of n plain bar lines (or the given lines) shown from line 1.
    void load(int32_t n) {
        // One entry more than n, because slot 0 is left blank and line i must sit at index i.
        std::vector<datafiles::Barline> lines(static_cast<std::size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i)
            lines[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480).mark("M" + std::to_string(i));
        load(lines);
    }
    // resetarraytotallines can change its argument, hence the named variable. Renumbering has to
    // follow it, since it numbers just the last line when the list grows, and the page is shown
    // last, when the list and the scroll range agree. The list passed in must hold at least slot
    // 0, or the total would start at -1.
    void load(std::vector<datafiles::Barline> lines) {
        s().barlist() = std::move(lines);
        int32_t last = static_cast<int32_t>(s().barlist().size()) - 1;
        s().resetarraytotallines(last);
        s().renumberlines();
        s().showpageforline(1);
    }
    // Sets a settings line's value (from column 41) in memory.
    // Headers of the shown columns, left to right.
    std::vector<std::string> shownheaders() {
        // Hidden columns are skipped and the rest keep their grid order, so one comparison checks
        // both which columns show and how they are arranged.
        std::vector<std::string> out;
        for (int col = 1; col <= detailing::gridcolumns; ++col)
            if (s().zgrid.colshown(col)) out.push_back(s().zgrid.headertext(col, 0));
        return out;
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<CADfrmBarlst> screen;
};

TEST_F(BarlistGrid, LineAndRowArithmetic) {
    struct Case {
        int32_t lines, top;
        const char* what;
        int32_t arg, expected;
    };
    const Case cases[] = {
        {50, 1, "row", 27, 2},      {50, 1, "line", 26, 26},  {20, 1, "line", 26, 20},
        {50, 1, "line", 21, 21},    {50, 25, "top", 10, 1},   {50, 25, "top", 25, 25},
        {50, 25, "top", 49, 25},    {50, 25, "top", 50, 50},  {50, 1, "top", 26, 26},
        {50, 25, "row", 10, -14},   {50, 25, "same", 10, 0},  {50, 25, "same", 49, 1},
    };
    for (const Case& c : cases) {
        load(c.lines);
        s().vsbCurrenttopindex.setValue(c.top);
        ASSERT_EQ(s().topline(), c.top);
        const std::string what = c.what;
        // A word other than row, line or top falls through to samescreen, whose answer is compared
        // as 0 or 1.
        int32_t got = what == "row"    ? s().gridrowforline(c.arg)
                      : what == "line" ? s().lineforgridrow(c.arg)
                      : what == "top"  ? s().pagetopforline(c.arg)
                                       : s().samescreen(c.arg, c.top);
        EXPECT_EQ(got, c.expected) << c.what << "(" << c.arg << ") top " << c.top << " of " << c.lines;
    }
}

TEST_F(BarlistGrid, PageSizeOutsideOneToFiftyIsTwentyFive) {
    // The box for row 3 is switched on beforehand so that the pass with a one-row page has
    // something to hide: a comment box beyond the page must not stay visible over the form.
    s().txtComment[3]->setVisible(true);
    for (const auto& [rows, expected] : {std::pair{0, 25}, std::pair{51, 25}, std::pair{1, 1}, std::pair{50, 50}}) {
        app::state().cad.mainpagesize = rows;
        s().setupgrid();
        EXPECT_EQ(s().pagesize, expected) << rows;
        EXPECT_EQ(s().zgrid.maxRows(), expected) << rows;
        // Comment boxes are indexed by row, so a page of n rows needs n + 1 entries. The check is
        // a lower bound, which lets boxes of an earlier, larger page remain.
        EXPECT_GE(static_cast<int>(s().txtComment.size()), expected + 1) << rows;
        if (expected == 1) {
            EXPECT_FALSE(s().txtComment[3]->visible());
        }
    }
}

TEST_F(BarlistGrid, ResetArrayTotalLinesSizesTheListTheTotalAndTheScrollRange) {
    load(5);
    int32_t last = 0;
    s().resetarraytotallines(last);
    EXPECT_EQ(last, 1);
    ASSERT_EQ(s().barlist().size(), 2u);
    datafiles::Barline empty;
    bending::clearbarline(empty);
    empty.line = 1;
    EXPECT_EQ(s().barlist()[1], empty);
    EXPECT_EQ(s().txtWhichline.text(), " 1 Line");
    EXPECT_EQ(s().vsbCurrenttopindex.min(), 1);
    EXPECT_EQ(s().vsbCurrenttopindex.max(), 1);

    // Growing adds empty lines and numbers only the last; shrinking keeps the rest.
    load(5);
    last = 8;
    s().resetarraytotallines(last);
    EXPECT_EQ(s().txtWhichline.text(), " 8 Lines");
    EXPECT_EQ(s().vsbCurrenttopindex.max(), 8);
    EXPECT_EQ(s().barlist()[8].line, 8);
    EXPECT_EQ(s().barlist()[7].line, 0);
    EXPECT_EQ(s().barlist()[5].qty, 5);
    last = 3;
    s().resetarraytotallines(last);
    EXPECT_EQ(s().barlist().size(), 4u);
    EXPECT_EQ(s().barlist()[3].mark.text(), "M3");
}

TEST_F(BarlistGrid, LineIndexesAre32Bit) {
    // 40000 is above 32767, the largest signed 16-bit value, so a narrower index anywhere on the
    // way from list to grid text or scroll position would give a wrong or negative line.
    load(40000);
    EXPECT_EQ(s().barlist()[40000].line, 40000);
    s().zactivateindex(39990, 15);
    EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), 39990);
    EXPECT_EQ(s().zgrid.GetText(9, s().zgrid.activeRow()), "39990");
    EXPECT_EQ(s().txtWhichline.text(), " 40000 Lines");
}

TEST_F(BarlistGrid, ColumnsOfEachMode) {
    const std::vector<std::string> front = {"F", "L", "Ep", "Ca#", "C"};
    auto after = [&](std::vector<std::string> rest) {
        std::vector<std::string> all = front;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    std::vector<std::string> dims;
    // Dimension headers are padded with two spaces on each side, which also tells the C and F of
    // the dimensions from the plain C and F among the front columns.
    for (const char* d : {"A", "B", "C", "D", "E", "F", "G", "J", "O", "H", "K", "R"})
        dims.push_back(std::string("  ") + d + "  ");
    auto withdims = [&](std::vector<std::string> v) {
        v.insert(v.end(), dims.begin(), dims.end());
        return v;
    };

    EXPECT_EQ(shownheaders(),
              withdims(after({"X", "Rq", "Lin", "Code", "Qty", "Sz/Gr", "TagLen", "CutLen", "Mark", "Typ", "Note"})));
    EXPECT_EQ(s().Leftmostcolpermode(), 11);
    EXPECT_EQ(s().Leftmostcolpermodeminus(), 9);

    setting(600, "Y");
    s().setupgrid();
    EXPECT_EQ(shownheaders(),
              withdims(after({"Lin", "Code", "Rq", "X", "Qty", "Sz/Gr", "TagLen", "CutLen", "Mark", "Typ", "Note"})));
    EXPECT_EQ(s().Leftmostcolpermode(), 15);

    setting(600, "");
    s().accessoriesshown = true;
    s().setupgrid();
    EXPECT_EQ(shownheaders(),
              after({"X", "Rq", "Lin", "Qty", "Sz/Gr", "Units", "Acc Lbs", "Accessories Description"}));
    // lock() answers for the grid's current cell, so row and column are set first; look() takes
    // its column and row as arguments and does not depend on them.
    s().zgrid.setRow(1);
    s().zgrid.setCol(16);
    EXPECT_TRUE(s().zgrid.lock());
    EXPECT_EQ(s().zgrid.look(16, 3).back, platform::rgb(0, 255, 255));
    EXPECT_EQ(s().zgrid.look(16, 3).fore, platform::rgb(0, 0, 0));
    EXPECT_EQ(s().Leftmostcolpermode(), 15);

    // Normal colours with their borders; in recut entry only the recut
    // columns carry the recut colours and the borders; 41 to 43 stay hidden.
    s().accessoriesshown = false;
    s().setupgrid();
    auto cell = s().zgrid.look(15, 2);
    EXPECT_EQ(cell.back, platform::rgb(0, 0, 255));
    EXPECT_EQ(cell.fore, platform::rgb(255, 255, 255));
    EXPECT_EQ(cell.left.style, platform::CellBorderStyleSolid);
    EXPECT_EQ(s().zgrid.look(5, 2).fore, platform::rgb(0, 255, 255));  // locked text
    s().recuttingon = true;
    s().setupgrid();
    EXPECT_EQ(s().zgrid.look(15, 2).left.style, platform::CellBorderStyleNone);
    EXPECT_EQ(s().zgrid.look(42, 2).back, platform::rgb(0, 255, 255));
    EXPECT_EQ(s().zgrid.look(42, 2).top.style, platform::CellBorderStyleSolid);
    for (int col = 41; col <= 43; ++col) EXPECT_FALSE(s().zgrid.colshown(col)) << col;

    // The grid's settings that do not depend on the mode.
    EXPECT_EQ(s().zgrid.maxCols(), 43);
    EXPECT_EQ(s().zgrid.colsFrozen(), 22);
    EXPECT_EQ(s().zgrid.editEnterAction(), platform::EditEnterActionNext);
    EXPECT_TRUE(s().zgrid.editModeReplace());
}

TEST_F(BarlistGrid, ViewOnlyRunLocksEveryCell) {
    // SetUp has already run setupgrid with this flag off, so it must run again after the flag is
    // set for the cells to be locked and the save and menu buttons disabled.
    app::state().core.readonlysession = true;
    s().setupgrid();
    s().zgrid.setRow(4);
    s().zgrid.setCol(15);
    EXPECT_TRUE(s().zgrid.lock());
    EXPECT_FALSE(s().cmdSavefile.enabled());
    EXPECT_FALSE(s().cmdMiscmenu.enabled());
}

TEST_F(BarlistGrid, CellTextBothWays) {
    setting(125, "22");
    std::vector<datafiles::Barline> lines(31);
    for (int i = 1; i <= 30; ++i) lines[static_cast<std::size_t>(i)] = BarlineBuilder().qty(1).size("#4");
    lines[1] = BarlineBuilder().times(1).req(3).qty(0).size("#5").code("NONE").note("TOP  ");
    lines[2] = BarlineBuilder().times(2).qty(12).size("#11").code("LINE").dims({48, 96}).functiongroup(3);
    lines[3] = BarlineBuilder().qty(4).size("#4").functiongroup(3).callno(7).dims({48, 96}).acclbs(40).k9(5);
    load(lines);

    struct Show {
        int32_t line;
        int col;
        const char* text;
    };
    // Zero quantities and a multiplier of 1 show as blanks rather than as numbers. Dimension 96 is
    // in eighths of an inch: 96 / 8 = 12 inches, shown as 1-00. Indexes 0 and 31 lie outside the
    // 30 lines and give empty text instead of reading past the list.
    for (const Show& c : {Show{1, 7, ""}, Show{2, 7, "2 "}, Show{1, 8, "3 "}, Show{1, 15, ""}, Show{2, 15, "12 "},
                          Show{1, 11, ""}, Show{1, 9, "1  >"}, Show{23, 9, "23 >"}, Show{22, 9, "22"},
                          Show{1, 16, "  #5"}, Show{2, 16, "  #11"}, Show{1, 23, "TOP"}, Show{2, 25, ""},
                          Show{2, 5, ""}, Show{3, 5, "*"}, Show{3, 25, " 1-00"}, Show{3, 39, "40"},
                          Show{1, 39, ""}, Show{3, 42, "5"}, Show{0, 15, ""}, Show{31, 15, ""}})
        EXPECT_EQ(s().linecelltext(c.line, c.col), c.text) << "line " << c.line << " col " << c.col;
    EXPECT_TRUE(s().barlist()[1].code.isblank());
    EXPECT_EQ(s().barlist()[1].code.raw(), "    ");

    struct Type {
        int col;
        const char* typed;
        const char* stored;  // the cell's text afterwards
        int alerts;
    };
    // Products are worked out on entry, so 5x3 stores 15 and 2*4 stores 8. A quantity of 100000
    // and an X in column 41 are refused with a sound, but -4 becomes blank silently. Text is cut
    // to the field: abc keeps two characters, and the mark loses its leading space before it is
    // cut to eight. The note loses only its trailing spaces.
    for (const Type& c : {Type{15, "5x3", "15 ", 0}, Type{15, "100000", "", 1}, Type{15, "-4", "", 0},
                          Type{7, "2*4", "8 ", 0}, Type{8, "1", "", 0}, Type{41, "r", "R", 0},
                          Type{41, "X", "", 1}, Type{2, "abc", "AB", 0}, Type{20, " m12345678x ", "M1234567", 0},
                          Type{21, "t1", "T1", 0}, Type{16, "#6", "  #6", 0}, Type{18, "10-6", "10-06", 0},
                          Type{11, "none", "", 0}, Type{23, "  SEE NOTE  ", "  SEE NOTE", 0}})
    {
        // Sounds collect in the test interface, so they are cleared for each entry; otherwise the
        // refused 100000 would also be counted against later cases.
        ui.clearshown();
        std::string text = c.typed;
        s().celltexttoline(5, c.col, text);
        EXPECT_EQ(s().linecelltext(5, c.col), c.stored) << c.typed << " in column " << c.col;
        EXPECT_EQ(static_cast<int>(ui.sounds().size()), c.alerts) << c.typed;
    }
    EXPECT_EQ(s().barlist()[5].qty, 0);
    EXPECT_EQ(s().barlist()[5].rccode.raw(), " ");

    // The R/I rule corrects the caller's text; an index outside the list stores nothing.
    std::string ri = "i";
    s().celltexttoline(5, 41, ri);
    EXPECT_EQ(ri, "I");
    const auto before = s().barlist();
    std::string qty = "9";
    s().celltexttoline(0, 15, qty);
    s().celltexttoline(31, 15, qty);
    EXPECT_EQ(s().barlist(), before);

    // With the other-unit view nothing typed reaches a line, lengths show converted.
    s().lengthmodeswitched = true;
    // The 77 stays in the grid cell while the first call ignores it. That is why the same call,
    // made after the flag is off, moves 77 to the line without its being typed again.
    s().zgrid.SetText(15, 5, "77");
    s().gridcelltoline(5, 15);
    EXPECT_EQ(s().barlist()[5].qty, 0);
    // The same 96 eighths, 12 inches, are 304.8 millimetres and show rounded to 305.
    EXPECT_EQ(s().linecelltext(3, 25), "   305");
    s().lengthmodeswitched = false;
    s().gridcelltoline(5, 15);
    EXPECT_EQ(s().barlist()[5].qty, 77);
    s().barlist()[5].qty = 6;
    s().linetogridcell(5, 15);
    EXPECT_EQ(s().zcelltext(5, 15), "6 ");
    EXPECT_EQ(s().zcelltext(0, 15), "");
}

TEST_F(BarlistGrid, CodeColumnWithDetailingLabels) {
    setting(130, "Y");
    load(3);
    struct Case {
        const char* typed;
        const char* code;
        const char* label;
    };
    for (const Case& c : {Case{"abc", "", "ABC"}, Case{"Z", "Z", ""}, Case{"line", "LINE", ""}}) {
        // Only the code is reset between cases. The label ABC from the first case is still there
        // when Z is typed, so the second case also proves that storing a known code clears the
        // label.
        s().barlist()[2].code = "";
        std::string text = c.typed;
        s().celltexttoline(2, 11, text);
        EXPECT_EQ(s().barlist()[2].code.text(), c.code) << c.typed;
        EXPECT_EQ(s().barlist()[2].detlabel.text(), c.label) << c.typed;
    }
    s().barlist()[2].code = "";
    s().barlist()[2].detlabel = "ABC";
    EXPECT_EQ(s().linecelltext(2, 11), "ABC");
}

TEST_F(BarlistGrid, NewLineTakesFieldsFromTheLineAbove) {
    const datafiles::Barline source = BarlineBuilder().ep("E").fab("A2").req(3).times(2).qty(5).size("#5");
    const datafiles::Barline comment = BarlineBuilder().code("C").commentexpanded("WALLS");
    struct Case {
        const char* s182;
        const char* s389;
        const char* s581;
        bool between;
        const char* answer;  // the question's answer, "" when not asked
        const char* ep;
        int32_t req, times;
        const char* stored581;
    };
    // Without a line between, nothing is asked even when 581 is empty, and it stays empty. With a
    // comment between, Y copies nothing, N copies past the comment, and an empty value asks first,
    // then acts on the answer and stores it. In the second row, with 182 at Y and 389 empty, EP
    // and F are copied but both multipliers stay 0.
    const Case cases[] = {
        {"N", "N", "", false, "", "E", 3, 2, ""},
        {"Y", "", "", false, "", "E", 0, 0, ""},
        {"N", "N", "Y", true, "", "", 0, 0, "Y"},
        {"N", "N", "N", true, "", "E", 3, 2, "N"},
        {"N", "N", "", true, "Y", "", 0, 0, "Y"},
        {"N", "N", "", true, "N", "E", 3, 2, "N"},
    };
    for (const Case& c : cases) {
        setting(182, c.s182);
        setting(389, c.s389);
        setting(581, c.s581);
        std::vector<datafiles::Barline> lines{datafiles::Barline{}, source};
        if (c.between) lines.push_back(comment);
        lines.emplace_back();
        load(lines);
        // Both boxes are queued before the call, in the order they appear: the question, then the
        // confirmation. The two confirmations differ by more than the letter, as the one for N
        // begins with "The", so each is given whole.
        if (*c.answer) {
            ui.expectmsgbox(
                "DorozAZU can copy fields such as EP, F or REL, RQ, X (Times) from the most recently entered barline "
                "to the new upcoming barline.\r\n\r\nHowever, there are comment and/or blank line(s) between the "
                "upcoming barline and the most recently entered barline.\r\n\r\n\r\nDo you want to set the ZORVA 97 "
                "Preference on line 581 so that an intervening comment line will TURN OFF the copying of fields from "
                "barlines above?",
                "Copy Fields from prior barline", std::string(c.answer) == "Y" ? platform::vbYes : platform::vbNo);
            ui.expectmsgbox(std::string(c.answer) == "Y"
                                ? "ZORVA 97 Setup Preference on line 581 has just been set for you to: Y"
                                : "The ZORVA 97 Setup Preference on line 581 has just been set for you to: N",
                            "Setup Preference 581 has just been set for you", platform::vbOK);
        }
        int32_t last = static_cast<int32_t>(s().barlist().size()) - 1;
        s().setsomefieldssameaslineabove(last);
        ui.verify();
        const auto& line = s().barlist()[static_cast<std::size_t>(last)];
        EXPECT_EQ(line.ep.text(), c.ep) << c.s182 << c.s389 << c.s581 << c.answer;
        EXPECT_EQ(line.fab.text(), *c.ep ? "A2" : "");
        EXPECT_EQ(line.req, c.req);
        EXPECT_EQ(line.times, c.times);
        // Settings lines count from 1 in memory and their value starts at column 41, hence index
        // 581 and offset 40. In the split file below, counted from 0, the same line is at index
        // 580.
        const std::string stored = app::state().settings.parmslines[581].substr(40);
        EXPECT_EQ(app::trimnulls(stored), c.stored581);
        if (*c.answer) {
            // Kept in the settings file too.
            const auto file = platform::splitlines(platform::readwholefile(datafiles::parmsfile()));
            ASSERT_GT(file.size(), 581u);
            EXPECT_EQ(file[580].substr(40, 1), c.answer);
        }
    }

    // A RANG line takes EP and F but not the multipliers; nothing above but
    // comments gives nothing and asks nothing.
    setting(581, "");
    load({datafiles::Barline{}, source, BarlineBuilder().code("RANG")});
    int32_t two = 2;
    s().setsomefieldssameaslineabove(two);
    EXPECT_EQ(s().barlist()[2].ep.text(), "E");
    EXPECT_EQ(s().barlist()[2].req, 0);
    load({datafiles::Barline{}, comment, datafiles::Barline{}});
    s().setsomefieldssameaslineabove(two);
    EXPECT_TRUE(s().barlist()[2].ep.isblank());
}

TEST_F(BarlistGrid, PagingWithTheActiveCell) {
    for (bool oneline : {true, false}) {
        cadpref(67, oneline ? "Y" : "");
        load(50);
        s().vsbCurrenttopindex.setValue(25);
        s().zactivaterowcol(1, 11);
        s().zactivaterowcol(26, 11);
        if (oneline) {
            EXPECT_EQ(s().topline(), 26);
            EXPECT_EQ(s().zgrid.activeRow(), 25);
        } else {
            EXPECT_EQ(s().topline(), 50);
            EXPECT_EQ(s().zgrid.activeRow(), 1);
        }
        EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), 50);
        EXPECT_EQ(s().zgrid.GetText(9, s().zgrid.activeRow()), "50");
        EXPECT_EQ(s().zgrid.activeCol(), 11);
    }

    // Above the first page the cursor stays; a page up from the second page.
    load(50);
    s().zactivaterowcol(3, 15);
    s().zactivaterowcol(0, 15);
    EXPECT_EQ(s().zgrid.activeRow(), 3);
    s().vsbCurrenttopindex.setValue(26);
    s().zactivaterowcol(0, 15);
    EXPECT_EQ(s().topline(), 1);
    EXPECT_EQ(s().zgrid.activeRow(), 1);

    // The row after the last line becomes a new line with the fields above.
    load({datafiles::Barline{}, BarlineBuilder().qty(1), BarlineBuilder().qty(2),
          BarlineBuilder().qty(3).ep("E").fab("B1")});
    s().zactivaterowcol(4, 11);
    ASSERT_EQ(s().barlist().size(), 5u);
    EXPECT_EQ(s().barlist()[4].ep.text(), "E");
    EXPECT_EQ(s().barlist()[4].fab.text(), "B1");
    EXPECT_EQ(s().barlist()[4].line, 4);
    EXPECT_EQ(s().zgrid.GetText(9, 4), "4");
    EXPECT_EQ(s().txtWhichline.text(), " 4 Lines");
    // Below the row after the list the cursor goes to the last line.
    s().zactivaterowcol(7, 11);
    // With four lines in the list, row 5 would start a new one. Row 7 lies beyond that, so it is
    // brought back to row 4 and the list keeps its five entries.
    EXPECT_EQ(s().zgrid.activeRow(), 4);
    EXPECT_EQ(s().barlist().size(), 5u);

    // Row entry on the last line leaves a pending new line for the next activation.
    load(3);
    s().pendingnewline = 4;
    s().zactivaterowcol(3, 11);
    EXPECT_EQ(s().barlist().size(), 5u);
    EXPECT_EQ(s().pendingnewline, 0);
    EXPECT_EQ(s().zgrid.activeRow(), 4);
}

TEST_F(BarlistGrid, CommentLinesHoldTheCursorInTheCodeColumn) {
    setting(56, "Y");
    setting(57, "FOUNDATION WALLS AND FOOTINGS ALONG GRID LINES A TO F");
    load({datafiles::Barline{}, BarlineBuilder().qty(1), BarlineBuilder().code("C").commentexpanded("\\1 NORTH"),
          BarlineBuilder().qty(3)});
    const auto stored = s().barlist()[2].commentexpanded;
    s().showpageforline(1);
    // Column 15 is asked for on both rows. Only the comment on row 2 sends the cursor to column
    // 11; the bar line on row 3 lets it through.
    s().zactivaterowcol(2, 15);
    EXPECT_EQ(s().zgrid.activeCol(), 11);
    s().zactivaterowcol(3, 15);
    EXPECT_EQ(s().zgrid.activeCol(), 15);

    // The box over the comment row shows the expansion; the line keeps what was typed.
    ASSERT_GT(s().txtComment.size(), 3u);
    EXPECT_TRUE(s().txtComment[2]->visible());
    EXPECT_EQ(s().txtComment[2]->text(), "FOUNDATION WALLS AND FOOTINGS ALONG GRID LINES A TO F NORTH");
    EXPECT_EQ(s().barlist()[2].commentexpanded, stored);
    EXPECT_FALSE(s().txtComment[1]->visible());
    EXPECT_FALSE(s().txtComment[3]->visible());
    // Over its own row of the grid.
    const int rowtop = s().zgrid.top() + s().zgrid.rowheighttwips(0) + s().zgrid.rowheighttwips(1);
    EXPECT_NEAR(s().txtComment[2]->top(), rowtop, 2 * platform::twipsperpixel);
    EXPECT_NEAR(s().txtComment[2]->height(), s().zgrid.rowheighttwips(2), platform::twipsperpixel);
}

TEST_F(BarlistGrid, ActiveRowColour) {
    const platform::Color grey = platform::rgb(80, 80, 80);
    const platform::Color blue = platform::rgb(0, 0, 255);
    auto coloured = [&] {
        std::vector<int> rows;
        // Column 15 stands for the whole row. Cyan counts as uncoloured along with blue, so that
        // the accessory screen's own cell colour is not mistaken for the active-row colour.
        for (int row = 1; row <= s().pagesize; ++row)
            if (s().zgrid.look(15, row).back != blue && s().zgrid.look(15, row).back != platform::rgb(0, 255, 255))
                rows.push_back(row);
        return rows;
    };
    load(10);
    s().zactivaterowcol(3, 15);
    // Two moves are made because the row that is left must get its normal colour back: row 3 would
    // still be in the result if only the new row were painted.
    s().zactivaterowcol(5, 15);
    EXPECT_EQ(coloured(), std::vector<int>{5});
    EXPECT_EQ(s().zgrid.look(9, 5).back, grey);  // a locked cell of the row too

    // The row after the list becomes a line and takes the colour.
    s().zactivaterowcol(11, 15);
    EXPECT_EQ(coloured(), std::vector<int>{11});
    EXPECT_EQ(s().barlist().size(), 12u);

    setting(613, "-1");
    s().setupgrid();
    load(10);
    s().zactivaterowcol(4, 15);
    EXPECT_TRUE(coloured().empty());

    setting(613, "");
    s().accessoriesshown = true;
    s().setupgrid();
    load(10);
    s().zactivaterowcol(4, 15);
    EXPECT_TRUE(coloured().empty());
}

TEST_F(BarlistGrid, ScrollBarIsTheTopLine) {
    load(38);
    s().vsbCurrenttopindex.userscroll(14);
    EXPECT_EQ(s().topline(), 14);
    EXPECT_EQ(s().zgrid.GetText(9, 1), "14");
    EXPECT_EQ(s().zgrid.GetText(9, 25), "38");
    // Rows past the list are empty.
    s().vsbCurrenttopindex.userscroll(38);
    EXPECT_EQ(s().zgrid.GetText(9, 1), "38");
    EXPECT_EQ(s().zgrid.GetText(9, 2), "");
    EXPECT_EQ(s().zgrid.GetText(15, 2), "");
    // A line on another page brings its page back, with the note columns in view.
    s().zgrid.setLeftCol(30);
    s().showpageforline(3);
    EXPECT_EQ(s().topline(), 1);  // pages start at 13 and 38: line 3 is before the first
    EXPECT_EQ(s().zgrid.leftCol(), 23);
}

TEST_F(BarlistGrid, MarksRepeatedOnThePage) {
    std::vector<datafiles::Barline> lines(41);
    for (int i = 1; i <= 40; ++i) lines[static_cast<std::size_t>(i)] = BarlineBuilder().qty(1).mark(i % 10 == 3 ? "A1" : "B" + std::to_string(i));
    load(lines);
    bool found = false;
    std::vector<int32_t> list;
    s().markrepeatedonpage(3, found, list);
    EXPECT_TRUE(found);
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[1], 13);
    EXPECT_EQ(list[2], 23);  // 33 is on the next page
    // The flag is still true from the first call, so this also checks that a mark without repeats
    // sets it back to false.
    s().markrepeatedonpage(4, found, list);
    EXPECT_FALSE(found);
}

}  // namespace
