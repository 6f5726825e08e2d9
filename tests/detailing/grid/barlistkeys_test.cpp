// Keys and typed cells of the bar-list grid, headless: the two-stage Home
// and End, rows and pages; inserting, duplicating and deleting lines with
// their questions; the line-number colour; the cell change test; and a
// typed cell reaching its line through the change event.
#include <gtest/gtest.h>

#include <memory>

#include "app/units/barsizes.h"
#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/preferences/cadsetup.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using testsupport::cadpref;

using detailing::CADfrmBarlst;
using testsupport::BarlineBuilder;

constexpr int keyenter = 13, keypagedown = 34, keyend = 35, keyhome = 36, keyup = 38, keydown = 40,
              keyinsert = 45, keydelete = 46;

class BarlistKeys : public testsupport::AppTest {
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

    void load(int32_t n) {
        std::vector<datafiles::Barline> lines(static_cast<std::size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i)
            lines[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480);
        load(lines);
    }
    void load(std::vector<datafiles::Barline> lines) {
        s().barlist() = std::move(lines);
        int32_t last = static_cast<int32_t>(s().barlist().size()) - 1;
        s().resetarraytotallines(last);
        s().renumberlines();
        s().showpageforline(1);
    }
    int key(int keycode, int shift = 0) {
        s().zgrid_KeyDown(keycode, shift);
        return keycode;
    }
    // The cursor at a line's row and a column of the shown page.
    void at(int32_t line, int col) {
        s().showpageforline(line);
        s().zgrid.SetActiveCell(col, s().gridrowforline(line));
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<CADfrmBarlst> screen;
};

TEST_F(BarlistKeys, HomeEndRowsAndPages) {
    load(60);
    ASSERT_EQ(s().pagesize, 25);
    struct Step {
        int32_t topline, row, col;  // where the cursor starts
        std::vector<int> keys;
        int32_t wanttop, wantrow, wantcol;
    } steps[] = {
        {1, 3, 15, {keyend}, 1, 25, 11},             // first End: the page's last row
        {1, 3, 15, {keyend, keyend}, 36, 25, 11},    // second End: the last page
        {26, 5, 16, {keyhome}, 26, 1, 11},           // first Home: the page's first row
        {26, 5, 16, {keyhome, keyhome}, 1, 1, 11},   // second Home: line 1
        {26, 5, 16, {keyend, keyhome}, 26, 1, 11},   // another key resets the sequence
        {1, 25, 16, {keydown}, 26, 1, 11},           // Down past the page: the next page
        {26, 1, 16, {keyup}, 1, 25, 16},             // Up keeps the column
        {1, 4, 16, {keypagedown}, 26, 1, 11},
        {36, 4, 16, {keypagedown}, 36, 4, 16},       // the last page: the cursor stays
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(::testing::Message() << "top " << st.topline << " row " << st.row << " keys " << st.keys.size());
        s().lastgridkey = 0;
        s().vsbCurrenttopindex.setValue(st.topline);
        s().zgrid.SetActiveCell(st.col, st.row);
        for (int k : st.keys) EXPECT_EQ(key(k), 0);
        EXPECT_EQ(s().topline(), st.wanttop);
        EXPECT_EQ(s().zgrid.activeRow(), st.wantrow);
        EXPECT_EQ(s().zgrid.activeCol(), st.wantcol);
    }
    // Page Down on the last page still takes the typed cell into its line.
    s().vsbCurrenttopindex.setValue(36);
    s().zgrid.SetText(15, 4, "77");
    s().zgrid.SetActiveCell(15, 4);
    key(keypagedown);
    EXPECT_EQ(s().barlist()[39].qty, 77);
    EXPECT_EQ(s().barlist().size(), 61u);
}

TEST_F(BarlistKeys, InsertingDuplicatingAndDeletingLines) {
    // A blank line between two lines of vary group 7: the question, No.
    std::vector<datafiles::Barline> lines(61);
    for (int32_t i = 1; i <= 60; ++i) lines[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480);
    lines[10].varygroup = 7;
    lines[11].varygroup = 7;
    for (int32_t i = 4; i <= 9; ++i) lines[static_cast<std::size_t>(i)].functiongroup = 4;
    lines[4].code = "LINE";
    load(lines);
    at(11, 9);
    ui.expectmsgbox("Add this line to the adjacent varying group", "Line Insertion", platform::vbNo);
    EXPECT_EQ(key(keyinsert), keyinsert);
    ASSERT_EQ(s().barlist().size(), 62u);
    EXPECT_EQ(s().barlist()[11].qty, 0);
    EXPECT_EQ(s().barlist()[11].varygroup, 0);
    EXPECT_EQ(s().barlist()[12].qty, 11);
    EXPECT_EQ(s().barlist()[12].line, 12);
    ui.verify();
    // Yes takes the group.
    at(11, 9);
    ui.expectmsgbox("Add this line to the adjacent varying group", "Line Insertion", platform::vbYes);
    key(keyinsert);
    EXPECT_EQ(s().barlist()[11].varygroup, 7);
    ui.verify();

    // Insert in Qty on a blank line copies the line above, links cleared.
    s().barlist()[10].callno = 3;
    s().barlist()[11] = datafiles::Barline{};
    at(11, 15);
    key(keyinsert);
    EXPECT_EQ(s().barlist()[11].qty, 10);
    EXPECT_EQ(s().barlist()[11].line, 11);
    EXPECT_EQ(s().barlist()[11].callno, 0);
    // On a line that has a quantity nothing is copied.
    s().barlist()[13].qty = 99;
    at(13, 15);
    key(keyinsert);
    EXPECT_EQ(s().barlist()[13].qty, 99);

    // Delete on a function line names and deletes the whole group.
    load(lines);
    at(4, 9);
    ui.expectmsgbox("Are you SURE", "Delete Function Group, Lines  4 thru  9", platform::vbYes);
    key(keydelete);
    EXPECT_EQ(s().barlist().size(), 55u);
    EXPECT_EQ(s().barlist()[4].qty, 10);
    EXPECT_EQ(s().barlist()[4].line, 4);
    ui.verify();
    // A plain line; No keeps it.
    at(12, 9);
    ui.expectmsgbox("Are you SURE", "Delete Line  12", platform::vbNo);
    key(keydelete);
    EXPECT_EQ(s().barlist().size(), 55u);
    ui.verify();

    // Nothing in the other-unit view, on a locked grid, or past the last line.
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        s().lengthmodeswitched = which == 0;
        app::state().core.readonlysession = which == 1;
        at(which == 2 ? 55 : 12, 9);
        if (which == 2) s().zgrid.SetActiveCell(9, s().gridrowforline(54) + 1);
        key(keydelete);
        key(keyinsert);
        EXPECT_EQ(s().barlist().size(), 55u);
    }
}

TEST_F(BarlistKeys, F9PreviewsAFunctionLinesGeneratedLines) {
    constexpr int keyf9 = 120;
    std::vector<datafiles::Barline> lines(14);
    for (int32_t i = 1; i <= 13; ++i) lines[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480);
    lines[12] = BarlineBuilder().code("LINE").size("#5").qty(1).dfinput(1, 960).dfinput(6, 4).functiongroup(3).callno(7).mark("M1");
    lines[13].code = "C";
    load(lines);
    const auto before = s().barlist();
    std::vector<std::string> titles;
    std::vector<int32_t> rows;
    ui.onmodal("frmViewfilebig", [&](platform::Form& f) {
        titles.push_back(app::state().printing.viewtitle);
        rows.push_back(app::state().printing.viewflag1 ? 1 : 0);
        f.Unload();
    });
    at(12, 15);
    EXPECT_EQ(key(keyf9), keyf9);
    EXPECT_EQ(titles, std::vector<std::string>{"LINE function on line 12 -- Derived Barlines Follow"});
    EXPECT_EQ(rows, std::vector<int32_t>{1});
    EXPECT_GE(s().dwork.size(), 2u);
    EXPECT_EQ(s().barlist(), before);
    EXPECT_FALSE(app::state().printing.viewflag1);
    // Shift+F9, a plain line and a comment line show nothing.
    key(keyf9, 1);
    at(11, 15);
    key(keyf9);
    at(13, 15);
    key(keyf9);
    EXPECT_EQ(titles.size(), 1u);
}

TEST_F(BarlistKeys, LineNumberColourOnlyBeeps) {
    load(5);
    cadpref(111, "255,0,0");
    at(2, 9);
    EXPECT_EQ(key('A'), 0);
    EXPECT_EQ(key('7'), 0);
    EXPECT_EQ(s().barlist()[2].line, 2);
    // Other columns take the key.
    at(2, 15);
    EXPECT_EQ(key('7'), '7');
}

TEST_F(BarlistKeys, CellChangeTest) {
    load({datafiles::Barline{},
          BarlineBuilder().qty(12).size("#5").taglen(480).times(2).dim('A', 480).mark("B1").lab("X")});
    struct Case {
        std::string text;
        int32_t index;
        int col;
        bool changed;
    } cases[] = {
        {"12", 2, 15, true},     // past the end
        {"3x4", 1, 15, true},    // a product is always a change
        {"12", 1, 15, false},
        {" 12 ", 1, 15, false},
        {"13", 1, 15, true},
        {"10'", 1, 18, false},   // the stored length
        {"11'", 1, 18, true},
        {"10'", 1, 25, false},
        {"10'P", 1, 25, true},
        {"10'D", 1, 25, true},
        {"=", 1, 25, true},
        {"2", 1, 7, false},
        {"1x2", 1, 7, false},
        {"SS2", 1, 7, true},
        {"b1", 1, 20, false},
        {"x", 1, 2, false},
        {"anything", 1, 9, false},  // the line number is the index
        {"#6", 1, 16, true},
        {"", 1, 41, true},          // a column without a field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " col " + std::to_string(c.col));
        EXPECT_EQ(s().Zcellchanged(c.text, c.index, c.col), c.changed);
    }
}

TEST_F(BarlistKeys, TypedCellReachesItsLine) {
    load(3);
    s().barlist()[2].callno = 4;
    // Enter after typing in Qty: the change event takes it into the line.
    s().zgrid.SetActiveCell(15, 2);
    s().zgrid.usertype("12\r");
    EXPECT_EQ(s().barlist()[2].qty, 12);
    EXPECT_EQ(s().editedcallno, 4);
    EXPECT_EQ(app::trimnulls(s().zgrid.GetText(15, 2)), "12");
    // Editing the last line leaves a new line pending.
    s().zgrid.SetActiveCell(15, 3);
    s().zgrid.usertype("8");
    s().zgrid_Change(15, 3);
    EXPECT_EQ(s().barlist()[3].qty, 8);
    EXPECT_EQ(s().pendingnewline, 4);
    // A change outside the page does nothing.
    s().zgrid_Change(15, 0);
    EXPECT_EQ(s().barlist().size(), 4u);
}

// "+" straight after a value, and the keys that move the cursor themselves,
// take the value typed as leaving the cell with Tab does: on a line that
// gets its call number as it is left (its row redrawn), on the last row of
// a page, and on the new row below the last line.
TEST_F(BarlistKeys, PlusAndMoveKeysTakeTheTypedValue) {
    struct Case {
        const char* what;
        int32_t lines, line;
        int col;
        std::string typed;
        int key;  // 0: the "+" ends the typing
        int32_t wantline;  // the line whose field is checked
        int32_t wanttaglen, wantqty;
        std::string wantmark;
    } cases[] = {
        {"TagLen then +", 3, 2, 18, "30-0+", 0, 2, 1440, 2, ""},
        {"TagLen then + on the page's last row", 30, 25, 18, "25-6+", 0, 25, 1224, 25, ""},
        {"Qty then +", 3, 1, 15, "12+", 0, 1, 480, 12, ""},
        {"Mark then +", 3, 3, 20, "5A1+", 0, 3, 480, 3, "5A1"},
        {"new row below the last line", 3, 4, 15, "7+", 0, 4, 0, 7, ""},
        {"TagLen then Down", 3, 2, 18, "12-6", keydown, 2, 600, 2, ""},
        {"TagLen then Down on the page's last row", 30, 25, 18, "12-6", keydown, 25, 600, 25, ""},
        {"Qty then Page Down", 30, 3, 15, "9", keypagedown, 3, 480, 9, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.lines);
        at(c.line, c.col);
        s().zgrid.usertype(c.typed);
        if (c.key) s().zgrid.userkey(c.key);
        ASSERT_GT(static_cast<int32_t>(s().barlist().size()), c.wantline);
        const auto& l = s().barlist()[static_cast<std::size_t>(c.wantline)];
        EXPECT_EQ(l.taglen, c.wanttaglen);
        EXPECT_EQ(l.qty, c.wantqty);
        EXPECT_EQ(l.mark.text(), c.wantmark);
        // The cursor went on, to the start of the next line.
        if (c.key != keypagedown) {
            EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), c.line + 1);
            EXPECT_EQ(s().zgrid.activeCol(), s().Leftmostcolpermode());
        }
    }
}

// A value refused as the "+" ends it keeps the cursor in its cell.
TEST_F(BarlistKeys, PlusAfterARefusedValueStays) {
    load(3);
    at(2, 15);
    ui.expectmsgboxtitled("Qty: 12a is not a quantity");
    s().zgrid.usertype("12a+");
    EXPECT_EQ(s().barlist()[2].qty, 2);
    EXPECT_EQ(s().zgrid.activeRow(), s().gridrowforline(2));
    EXPECT_EQ(s().zgrid.activeCol(), 15);
    EXPECT_EQ(app::trimnulls(s().zgrid.GetText(15, s().gridrowforline(2))), "2");
}

// Typing past what a column holds is refused, and said once per typing.
TEST_F(BarlistKeys, TypingPastAColumnsLimitIsSaid) {
    load(3);
    at(2, 20);
    ui.expectmsgbox("Mark takes at most 8 characters: ABCDEFGH is kept, and what is typed past it is not taken.",
                    "Mark: at most 8 characters", platform::vbOK);
    s().zgrid.usertype(std::string(200, 'A').replace(0, 8, "ABCDEFGH") + "\r");
    EXPECT_EQ(s().barlist()[2].mark.text(), "ABCDEFGH");
}

}  // namespace
