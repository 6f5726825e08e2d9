// The grid control as the grid screens use it: Row and Col (with -1 for
// all, and blocks) address the cells whose text, colours, lock and type
// are read and written, the latest write covering a cell winning; the
// user's edit of a cell fires Change when it ends, never a text set by
// code; LeaveCell comes before every move of the user's (not the
// program's), its cancel and a cell activated inside it keep the cursor,
// and the focus leaving gives -1, -1; KeyDown may cancel or change a key
// before the grid moves; headings answer clicks with row or column 0;
// locked and combo cells take no typing; moves scroll the columns after
// the frozen ones into view; redrawing can be held back; the whole sheet
// locks and unlocks in one call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/files/error.h"
#include "platform/forms/grid.h"

namespace {

using namespace platform;

class GridForm : public Form {
public:
    GridForm() : Form("frmGrid") {
        zgrid.onChange = [this](int c, int r) { log.push_back("Change " + cell(c, r) + " " + zgrid.GetText(c, r)); };
        zgrid.onClick = [this](int c, int r) { log.push_back("Click " + cell(c, r)); };
        zgrid.onDblClick = [this](int c, int r) { log.push_back("DblClick " + cell(c, r)); };
        zgrid.onRightClick = [this](int type, int c, int r, double, double) {
            log.push_back("RightClick " + std::to_string(type) + " " + cell(c, r));
        };
        zgrid.onLeaveCell = [this](int c, int r, int nc, int nr, bool& cancel) {
            log.push_back("LeaveCell " + cell(c, r) + " " + cell(nc, nr));
            if (leave) leave(nc, nr, cancel);
        };
        zgrid.onKeyDown = [this](int& k, int) {
            log.push_back("KeyDown " + std::to_string(k));
            if (keydown) keydown(k);
        };
        zgrid.onKeyPress = [this](int& k) { log.push_back("KeyPress " + std::to_string(k)); };
        zgrid.onLostFocus = [this] { log.push_back("LostFocus"); };
        zgrid.setMaxCols(5);
        zgrid.setMaxRows(4);
    }
    static std::string cell(int c, int r) { return std::to_string(c) + "," + std::to_string(r); }
    std::vector<std::string> take() { return std::exchange(log, {}); }

    Grid zgrid{*this, "zgrid"};
    TextBox txtOther{*this, "txtOther"};
    std::vector<std::string> log;
    std::function<void(int, int, bool&)> leave;
    std::function<void(int&)> keydown;
};

using Log = std::vector<std::string>;

TEST(Grid, RowAndColAddressCellsHeadingsAndBlocks) {
    GridForm f;
    Grid& g = f.zgrid;
    g.setRow(2);
    g.setCol(3);
    g.setText("#5");
    EXPECT_EQ(g.text(), "#5");
    EXPECT_EQ(g.GetText(3, 2), "#5");
    g.SetText(1, 1, "A1");
    g.setCol(1);
    g.setRow(1);
    EXPECT_EQ(g.text(), "A1");
    // Headings: letters and numbers until set.
    EXPECT_EQ(g.GetText(3, 0), "C");
    EXPECT_EQ(g.GetText(0, 4), "4");
    g.SetText(3, 0, "Qty");
    g.SetText(4, 0, "");
    EXPECT_EQ(g.GetText(3, 0), "Qty");
    EXPECT_EQ(g.GetText(4, 0), "");
    // Outside the sheet nothing is kept.
    g.SetText(6, 1, "x");
    g.SetText(1, 5, "x");
    EXPECT_EQ(g.GetText(6, 1), "");
    EXPECT_EQ(g.GetText(1, 5), "");
    // A block.
    g.setBlockMode(true);
    g.setCol(2);
    g.setCol2(3);
    g.setRow(3);
    g.setRow2(4);
    g.setText("b");
    g.setBlockMode(false);
    EXPECT_EQ(g.GetText(2, 3) + g.GetText(3, 4) + g.GetText(1, 3) + g.GetText(2, 2), "bb");
    // Shrinking the sheet drops the cells beyond; growing brings them back empty.
    g.setMaxRows(2);
    g.setMaxRows(4);
    EXPECT_EQ(g.GetText(2, 3), "");
    EXPECT_EQ(g.GetText(3, 2), "#5");
    EXPECT_THROW(g.setRow(-2), Error);
    EXPECT_THROW(g.setMaxCols(-1), Error);
}

TEST(Grid, TheLatestWriteCoveringACellWins) {
    GridForm f;
    Grid& g = f.zgrid;
    // The sheet blue with white text, column 2 locked, then one cell red.
    g.setCol(-1);
    g.setRow(-1);
    g.setBackColor(vbBlue);
    g.setForeColor(vbWhite);
    g.setCol(2);
    g.setLock(true);
    g.setLockForeColor(vbCyan);
    g.setCol(2);
    g.setRow(3);
    g.setBackColor(vbRed);
    EXPECT_EQ(g.look(1, 1).back, vbBlue);
    EXPECT_EQ(g.look(2, 3).back, vbRed);
    EXPECT_TRUE(g.look(2, 1).locked);
    EXPECT_FALSE(g.look(1, 1).locked);
    // A locked cell shows its lock colour; an unlocked one its own.
    EXPECT_EQ(g.look(2, 1).fore, vbCyan);
    EXPECT_EQ(g.look(1, 1).fore, vbWhite);
    // Row 3 turned black after the red cell: black wins there too.
    g.setCol(-1);
    g.setRow(3);
    g.setBackColor(vbBlack);
    EXPECT_EQ(g.look(2, 3).back, vbBlack);
    EXPECT_EQ(g.look(1, 2).back, vbBlue);
    // Reading with -1 gives the column's or sheet's value.
    g.setCol(2);
    g.setRow(-1);
    EXPECT_TRUE(g.lock());
    // Rows added later take what their column and the sheet were given.
    g.setMaxRows(6);
    EXPECT_TRUE(g.look(2, 6).locked);
    EXPECT_EQ(g.look(1, 6).back, vbBlue);
    // Unlocking the whole sheet unlocks column 2 as well.
    g.setCol(-1);
    g.setRow(-1);
    g.setLock(false);
    EXPECT_FALSE(g.look(2, 1).locked);
    EXPECT_EQ(g.look(2, 1).fore, vbWhite);
    EXPECT_THROW(g.setTypeHAlign(3), Error);
    EXPECT_THROW(g.setCellType(4), Error);
}

TEST(Grid, LockcellsLocksAndUnlocksTheWholeSheetAndLeavesBlockMode) {
    GridForm f;
    Grid& g = f.zgrid;
    // A block left over from before does not narrow it.
    g.setBlockMode(true);
    g.setRow(2);
    g.setRow2(2);
    lockcells(g, 1, true);
    EXPECT_FALSE(g.blockMode());
    for (const auto& [col, row] : {std::pair{1, 1}, std::pair{5, 1}, std::pair{1, 4}, std::pair{5, 4}})
        EXPECT_TRUE(g.look(col, row).locked) << col << "," << row;
    lockcells(g, 1, false);
    EXPECT_FALSE(g.look(1, 1).locked);
    EXPECT_FALSE(g.look(5, 4).locked);
}

TEST(Grid, CellTypesBordersAndWidths) {
    GridForm f;
    Grid& g = f.zgrid;
    g.setCol(2);
    g.setRow(-1);
    g.setCellType(CellTypeFloat);
    g.setTypeFloatDecimalPlaces(4);
    g.setRow(1);
    g.setText("12.5");
    EXPECT_EQ(g.text(), "12.5000");
    EXPECT_EQ(g.value(), "12.5");
    g.setText("abc");
    EXPECT_EQ(g.text(), "");
    // A combo-box cell: the list is tab-ended items; choosing sets the text.
    g.setCol(3);
    g.setCellType(CellTypeComboBox);
    g.setTypeComboBoxList("NONE\tR1\tR2\t");
    EXPECT_EQ(g.comboitems(3, 1), (std::vector<std::string>{"NONE", "R1", "R2"}));
    g.setTypeComboBoxCurSel(2);
    EXPECT_EQ(g.text(), "R2");
    EXPECT_EQ(g.typeComboBoxCurSel(), 2);
    g.setText("R9");
    EXPECT_EQ(g.typeComboBoxCurSel(), -1);
    // Four sides of a block, and its outline.
    g.SetCellBorder(1, 1, 2, 2, CellBorderLeft | CellBorderRight | CellBorderTop | CellBorderBottom, vbBlack,
                    CellBorderStyleSolid);
    EXPECT_EQ(g.look(2, 2).bottom.style, CellBorderStyleSolid);
    EXPECT_EQ(g.look(1, 2).left.style, CellBorderStyleSolid);
    EXPECT_EQ(g.look(3, 3).top.style, CellBorderStyleNone);
    g.SetCellBorder(3, 3, 4, 4, CellBorderOutline, vbRed, CellBorderStyleSolid);
    EXPECT_EQ(g.look(3, 3).top.color, vbRed);
    EXPECT_EQ(g.look(3, 3).right.style, CellBorderStyleNone);
    EXPECT_EQ(g.look(4, 4).right.style, CellBorderStyleSolid);
    // Widths in characters; hidden columns take no room.
    g.setColWidth(-1, 6);
    g.setColWidth(2, 12);
    EXPECT_EQ(g.colWidth(1), 6);
    EXPECT_EQ(g.colWidth(2), 12);
    EXPECT_GT(g.colwidthtwips(2), g.colwidthtwips(1));
    g.setCol(1);
    g.setColHidden(true);
    EXPECT_TRUE(g.colHidden());
    EXPECT_EQ(g.colwidthtwips(1), 0);
    g.setCol(0);
    g.setColHidden(true);
    EXPECT_EQ(g.colwidthtwips(0), 0);
}

TEST(Grid, TypingEditsTheActiveCellAndChangeFiresWhenTheEditEnds) {
    GridForm f;
    Grid& g = f.zgrid;
    g.SetText(1, 1, "12");
    g.SetText(2, 1, "old");
    // Code sets texts and moves the cursor without Change or LeaveCell.
    g.SetActiveCell(2, 1);
    EXPECT_EQ(f.take(), Log{});
    // Typing adds to the text; Text is the edit meanwhile.
    g.usertype("ab");
    EXPECT_TRUE(g.editing());
    EXPECT_EQ(g.GetText(2, 1), "oldab");
    g.usertype("\b");
    EXPECT_EQ(g.GetText(2, 1), "olda");
    f.take();
    // Leaving with Right: the edit ends (Change), then LeaveCell, then the move.
    g.userkey(vbKeyRight);
    EXPECT_EQ(f.take(), (Log{"KeyDown 39", "Change 2,1 olda", "LeaveCell 2,1 3,1"}));
    EXPECT_EQ(g.activeCol(), 3);
    // Replace-on-type: the first character replaces the text; Escape drops the edit.
    g.setEditModeReplace(true);
    g.SetActiveCell(1, 1);
    g.usertype("7");
    EXPECT_EQ(g.GetText(1, 1), "7");
    g.userkey(vbKeyEscape);
    EXPECT_FALSE(g.editing());
    EXPECT_EQ(g.GetText(1, 1), "12");
    // Moving without an edit fires no Change.
    f.take();
    g.userkey(vbKeyDown);
    EXPECT_EQ(f.take(), (Log{"KeyDown 40", "LeaveCell 1,1 1,2"}));
    // The program moving the cursor ends the user's edit with its Change.
    g.usertype("5");
    f.take();
    g.SetActiveCell(4, 4);
    EXPECT_EQ(f.take(), Log{"Change 1,2 5"});
    // The limit on typed characters; F2 edits the text as it is.
    g.setCol(4);
    g.setRow(4);
    g.setTypeMaxEditLen(3);
    g.usertype("abcde\r");
    EXPECT_EQ(g.GetText(4, 4), "abc");
    g.userkey(vbKeyF1 + 1);
    g.userkey(vbKeyLeft);
    g.usertype("X\r");
    EXPECT_EQ(g.GetText(4, 4), "abc");  // full: nothing more goes in
    g.setTypeMaxEditLen(0);
    g.userkey(vbKeyF1 + 1);
    g.userkey(vbKeyHome);
    g.usertype("X\r");
    EXPECT_EQ(g.GetText(4, 4), "Xabc");
}

TEST(Grid, LockedAndComboCellsTakeNoTypingButKeyPressStillFires) {
    GridForm f;
    Grid& g = f.zgrid;
    g.SetText(1, 1, "L");
    g.setCol(1);
    g.setRow(1);
    g.setLock(true);
    g.usertype("z\b");
    EXPECT_EQ(g.GetText(1, 1), "L");
    EXPECT_FALSE(g.editing());
    EXPECT_EQ(f.take(), (Log{"KeyDown 90", "KeyPress 122", "KeyDown 8", "KeyPress 8"}));
    // A combo-box cell changes by a choice from its list, with Change.
    g.setCol(2);
    g.setCellType(CellTypeComboBox);
    g.setTypeComboBoxList("NONE\tR1\t");
    g.SetText(2, 1, "NONE");
    g.SetActiveCell(2, 1);
    g.usertype("x");
    EXPECT_EQ(g.GetText(2, 1), "NONE");
    f.take();
    g.userpick(2, 1, 1);
    EXPECT_EQ(g.GetText(2, 1), "R1");
    EXPECT_EQ(f.take(), Log{"Change 2,1 R1"});
    g.userpick(2, 1, 1);  // the same item: no Change
    g.userpick(2, 1, 5);
    EXPECT_EQ(f.take(), Log{});
}

TEST(Grid, LeaveCellCancelsOrPlacesTheCursorItself) {
    GridForm f;
    Grid& g = f.zgrid;
    // Cancel keeps the cursor; the edit has still ended.
    f.leave = [](int, int, bool& cancel) { cancel = true; };
    g.usertype("q");
    g.userkey(vbKeyDown);
    EXPECT_EQ(g.activeRow(), 1);
    EXPECT_FALSE(g.editing());
    EXPECT_EQ(f.take(), (Log{"KeyDown 81", "KeyPress 113", "KeyDown 40", "Change 1,1 q", "LeaveCell 1,1 1,2"}));
    // A cell the handler activates is where the cursor stays.
    f.leave = [&](int, int, bool&) { g.SetActiveCell(5, 4); };
    g.usercellclick(3, 2);
    EXPECT_EQ(g.activeCol(), 5);
    EXPECT_EQ(g.activeRow(), 4);
    EXPECT_EQ(f.take(), (Log{"LeaveCell 1,1 3,2", "Click 3,2"}));
    // Otherwise the click moves the cursor there.
    f.leave = nullptr;
    g.usercellclick(3, 2);
    EXPECT_EQ(g.activeCol(), 3);
    EXPECT_EQ(f.take(), (Log{"LeaveCell 5,4 3,2", "Click 3,2"}));
    // Headings answer with row or column 0 and move nothing.
    g.usercellclick(4, 0);
    g.usercellclick(0, 3);
    g.userdblclickcell(2, 2);
    g.userrightclick(4, 1);
    EXPECT_EQ(f.take(), (Log{"Click 4,0", "Click 0,3", "DblClick 2,2", "RightClick 1 4,1"}));
    EXPECT_EQ(g.activeCol(), 3);
    // Cells off the sheet are refused, by code as by the user.
    g.SetActiveCell(3, 0);
    g.SetActiveCell(6, 1);
    g.usercellclick(3, 9);
    EXPECT_EQ(g.activeCol() * 10 + g.activeRow(), 32);
}

TEST(Grid, TheFocusLeavingEndsTheEditThenLeavesTheCellWithMinusOne) {
    GridForm f;
    Grid& g = f.zgrid;
    g.usercellclick(2, 3);
    g.usertype("v");
    f.take();
    f.txtOther.userfocus();
    EXPECT_EQ(f.take(), (Log{"Change 2,3 v", "LeaveCell 2,3 -1,-1", "LostFocus"}));
    EXPECT_EQ(g.activeCol(), 2);
}

TEST(Grid, KeyDownMayCancelOrChangeTheKey) {
    GridForm f;
    Grid& g = f.zgrid;
    g.setEditEnterAction(EditEnterActionNext);
    f.keydown = [](int& k) {
        if (k == vbKeyUp) k = 0;
        if (k == vbKeyDown) k = vbKeyReturn;
    };
    g.SetActiveCell(2, 2);
    g.userkey(vbKeyUp);
    EXPECT_EQ(g.activeRow(), 2);
    g.userkey(vbKeyDown);  // handled as Enter: the next cell
    EXPECT_EQ(g.activeCol(), 3);
    EXPECT_EQ(g.activeRow(), 2);
    f.keydown = nullptr;

    // Enter actions, Tab wrapping to the next row, edges staying put.
    struct Case {
        int action, col, row, wantcol, wantrow;
    } cases[] = {
        {EditEnterActionNone, 2, 2, 2, 2},     {EditEnterActionDown, 2, 2, 2, 3},
        {EditEnterActionUp, 2, 1, 2, 1},       {EditEnterActionNext, 5, 2, 1, 3},
        {EditEnterActionPrevious, 1, 2, 5, 1}, {EditEnterActionNextRow, 4, 2, 1, 3},
        {EditEnterActionRight, 5, 4, 5, 4},
    };
    for (const Case& c : cases) {
        g.setEditEnterAction(c.action);
        g.SetActiveCell(c.col, c.row);
        g.usertype("\r");
        EXPECT_EQ(g.activeCol(), c.wantcol) << c.action;
        EXPECT_EQ(g.activeRow(), c.wantrow) << c.action;
    }
    g.SetActiveCell(5, 1);
    g.usertype("\t");
    EXPECT_EQ(g.activeCol() * 10 + g.activeRow(), 12);
    // Hidden columns are passed over.
    g.setCol(3);
    g.setColHidden(true);
    g.SetActiveCell(2, 1);
    g.userkey(vbKeyRight);
    EXPECT_EQ(g.activeCol(), 4);
    g.userkey(vbKeyHome);
    EXPECT_EQ(g.activeCol(), 1);
    g.userkey(vbKeyEnd, vbCtrlMask);
    EXPECT_EQ(g.activeCol() * 10 + g.activeRow(), 54);
}

TEST(Grid, MovesScrollTheColumnsAfterTheFrozenOnesIntoView) {
    GridForm f;
    Grid& g = f.zgrid;
    g.setMaxCols(20);
    g.setColWidth(-1, 5);
    g.setColsFrozen(2);
    EXPECT_EQ(g.leftCol(), 3);
    // Room for the row headings, the two frozen columns and four more.
    g.setviewport(g.colwidthtwips(0) + 6 * g.colwidthtwips(1) + 10, 3000);
    g.SetActiveCell(6, 1);
    EXPECT_EQ(g.leftCol(), 3);
    g.SetActiveCell(7, 1);
    EXPECT_EQ(g.leftCol(), 4);
    g.userkey(vbKeyRight);
    EXPECT_EQ(g.leftCol(), 5);
    // The frozen columns never scroll; going left of the scrolled part brings it back.
    g.SetActiveCell(1, 1);
    EXPECT_EQ(g.leftCol(), 5);
    g.SetActiveCell(3, 1);
    EXPECT_EQ(g.leftCol(), 3);
    g.setLeftCol(1);
    EXPECT_EQ(g.leftCol(), 3);
    // Rows: a page of ten rows under the headings.
    g.setMaxRows(800);
    g.setviewport(3000, g.rowheighttwips(0) + 10 * g.rowheighttwips(1) + 10);
    g.SetActiveCell(3, 700);
    EXPECT_EQ(g.topRow(), 691);
    g.userkey(vbKeyPageUp);
    EXPECT_EQ(g.activeRow(), 690);
    EXPECT_EQ(g.topRow(), 690);
    g.userkey(vbKeyDown);
    EXPECT_EQ(g.topRow(), 690);
}

class Watcher : public Observer {
public:
    void changed(Element&, Aspect) override { ++count; }
    void destroyed(Element&) override {}
    int count = 0;
};

TEST(Grid, RedrawOffHoldsTheChangesBackUntilItIsOn) {
    GridForm f;
    Watcher w;
    f.zgrid.setobserver(&w);
    f.zgrid.setReDraw(false);
    f.zgrid.SetText(1, 1, "a");
    f.zgrid.setColWidth(1, 3);
    f.zgrid.SetActiveCell(2, 2);
    EXPECT_EQ(w.count, 0);
    f.zgrid.setReDraw(true);
    EXPECT_EQ(w.count, 3);  // cells, layout and the active cell, once each
    f.zgrid.setobserver(nullptr);
}

}  // namespace
