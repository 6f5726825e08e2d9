#pragma once
// The spreadsheet grid of the grid screens: a sheet of cells with a
// heading row 0 and a heading column 0, addressed the way the original
// grid control addressed them.
//
// Addressing. Row and Col choose the cell that the cell properties (Text,
// Value, BackColor, ForeColor, LockBackColor, LockForeColor, Lock,
// FontBold, CellType, TypeHAlign, TypeMaxEditLen, TypeFloatDecimalPlaces,
// TypeComboBoxList, TypeComboBoxCurSel) read and write; -1 in Row or Col
// stands for every row or column. With BlockMode on, a write covers the
// block Col..Col2 x Row..Row2 instead. The last write to a cell wins,
// whether it was made to the cell, its row, its column or the whole sheet,
// and rows and columns added later take what was set for their column,
// row or the sheet. Row 0 holds the column headings and column 0 the row
// headings; a heading that was never set shows A, B, C ... over a column
// and the row's number beside a row. Reading or writing a cell that is not
// on the sheet does nothing and reads empty.
//
// Events, as the original fired them:
//   - Change(col, row) when an edit the user made in a cell ends (by a
//     move, Enter, a click elsewhere, the focus leaving or the program
//     moving the active cell); never when the program sets a text.
//   - LeaveCell(col, row, newcol, newrow, cancel) before the user moves the
//     active cell (keys, clicks); newcol and newrow are -1 when the focus
//     leaves the grid. Cancel keeps the cursor where it is; so does a cell
//     that the handler makes active itself. Moves made by the program
//     (SetActiveCell) fire no LeaveCell.
//   - Click, DblClick and RightClick with the cell clicked (row 0 or col 0
//     for a heading); KeyDown, KeyPress and KeyUp before the grid acts on
//     the key, which a handler cancels by setting the code to 0.
//
// The user edits the active cell: a typed character starts the edit
// (replacing the text with EditModeReplace on, else adding to it), F2 and
// Backspace start it too; Escape drops it. Locked cells and combo-box
// cells take no typing; a combo-box cell takes a choice from its list.
// While an edit is under way the active cell's Text is the text being
// edited.
//
// Column widths are in characters of the grid's font (FontName, FontSize:
// the whole grid's); rows are as high as a line of that font.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/forms.h"

namespace platform {

// Cell types (CellType).
enum GridCellType : int { CellTypeEdit = 1, CellTypeFloat = 2, CellTypeComboBox = 8 };
// Text alignment in a cell (TypeHAlign).
enum GridHAlign : int { TypeHAlignLeft = 0, TypeHAlignRight = 1, TypeHAlignCenter = 2 };
// Where the active cell goes when Enter is pressed (EditEnterAction).
enum GridEnterAction : int {
    EditEnterActionNone = 0,
    EditEnterActionUp = 1,
    EditEnterActionDown = 2,
    EditEnterActionLeft = 3,
    EditEnterActionRight = 4,
    EditEnterActionNext = 5,
    EditEnterActionPrevious = 6,
    EditEnterActionSame = 7,
    EditEnterActionNextRow = 8,
};
// The grid's own scroll bars (ScrollBars).
enum GridScrollBars : int { ScrollBarsNone = 0, ScrollBarsHorizontal = 1, ScrollBarsVertical = 2, ScrollBarsBoth = 3 };
// What the user may resize (UserResize).
enum GridUserResize : int { UserResizeNone = 0, UserResizeColumns = 1, UserResizeRows = 2, UserResizeBoth = 3 };
// Sides of SetCellBorder, combined: each cell's sides, or the outline of
// the block.
enum GridBorderType : int {
    CellBorderLeft = 1,
    CellBorderRight = 2,
    CellBorderTop = 4,
    CellBorderBottom = 8,
    CellBorderOutline = 16,
};
// Line styles of SetCellBorder; CellBorderStyleNone removes the sides.
enum GridBorderStyle : int {
    CellBorderStyleNone = 0,
    CellBorderStyleSolid = 1,
    CellBorderStyleDash = 2,
    CellBorderStyleDot = 3,
};

class Grid : public Control {
public:
    Grid(Form& form, std::string name, Control* container = nullptr);
    ~Grid() override;

    // The sheet: data rows 1..MaxRows, data columns 1..MaxCols (500 each
    // at first). Shrinking drops the cells beyond.
    int maxRows() const;
    void setMaxRows(int rows);
    int maxCols() const;
    void setMaxCols(int cols);

    // Addressing (see the header comment). -1 stands for all.
    int row() const { return row_; }
    void setRow(int row);
    int col() const { return col_; }
    void setCol(int col);
    int row2() const { return row2_; }
    void setRow2(int row);
    int col2() const { return col2_; }
    void setCol2(int col);
    bool blockMode() const { return blockmode_; }
    void setBlockMode(bool on) { blockmode_ = on; }

    // Properties of the addressed cell or block. Text of a float cell is
    // its value shown with TypeFloatDecimalPlaces decimals ("" when it is
    // no number); Value is the text as it was set or typed. Setting a text
    // fires nothing.
    std::string text() const;
    void setText(const std::string& text);
    std::string value() const;
    void setValue(const std::string& value);
    Color backColor() const;
    void setBackColor(Color color);
    Color foreColor() const;
    void setForeColor(Color color);
    // The colours of a locked cell; a cell whose lock colours were never
    // set shows its ordinary ones.
    Color lockBackColor() const;
    void setLockBackColor(Color color);
    Color lockForeColor() const;
    void setLockForeColor(Color color);
    bool lock() const;
    void setLock(bool locked);
    bool fontBold() const;
    void setFontBold(bool bold);
    int cellType() const;
    void setCellType(int type);
    int typeHAlign() const;
    void setTypeHAlign(int align);
    // Most characters the user may type (60 at first); 0 for no limit.
    int typeMaxEditLen() const;
    void setTypeMaxEditLen(int length);
    int typeFloatDecimalPlaces() const;
    void setTypeFloatDecimalPlaces(int places);
    // The items of a combo-box cell, each followed by a tab ("NONE\tR1\t").
    std::string typeComboBoxList() const;
    void setTypeComboBoxList(const std::string& list);
    // The item the cell's text is (-1 when none); setting chooses one.
    int typeComboBoxCurSel() const;
    void setTypeComboBoxCurSel(int index);
    // Col (Col..Col2 in block mode) hidden in every row; column 0 is the
    // row headings.
    bool colHidden() const;
    void setColHidden(bool hidden);

    // One cell by position, whatever Row and Col address.
    std::string GetText(int col, int row) const;
    void SetText(int col, int row, const std::string& text);
    // Draws the given sides (GridBorderType) of every cell of the block
    // (-1 for all) in the colour and style.
    void SetCellBorder(int col, int row, int col2, int row2, int type, Color color, int style);

    // Width of a column in characters; col -1 sets every data column.
    double colWidth(int col) const;
    void setColWidth(int col, double width);

    // The active cell (ActiveCol, ActiveRow: 1, 1 at first).
    int activeCol() const { return activecol_; }
    int activeRow() const { return activerow_; }
    // Makes a cell active and scrolls it into view. An edit under way ends
    // first (Change). A cell not on the sheet is refused: the active cell
    // stays where it is.
    void SetActiveCell(int col, int row);

    // Columns 1..ColsFrozen stay in view when the grid scrolls sideways.
    int colsFrozen() const { return colsfrozen_; }
    void setColsFrozen(int cols);
    // The first column shown after the frozen ones, the first row shown.
    int leftCol() const { return leftcol_; }
    void setLeftCol(int col);
    int topRow() const { return toprow_; }
    void setTopRow(int row);
    bool displayColHeaders() const { return displaycolheaders_; }
    void setDisplayColHeaders(bool show);
    bool displayRowHeaders() const { return displayrowheaders_; }
    void setDisplayRowHeaders(bool show);
    int scrollBars() const { return scrollbars_; }
    void setScrollBars(int bars);
    int userResize() const { return userresize_; }
    void setUserResize(int resize);
    bool editModeReplace() const { return editmodereplace_; }
    void setEditModeReplace(bool replace) { editmodereplace_ = replace; }
    int editEnterAction() const { return enteraction_; }
    void setEditEnterAction(int action);
    Color gridColor() const { return gridcolor_; }
    void setGridColor(Color color);
    // Off: the grid's own lines are dotted.
    bool gridSolid() const { return gridsolid_; }
    void setGridSolid(bool solid);
    // The area of the grid outside its cells.
    Color grayAreaBackColor() const { return grayarea_; }
    void setGrayAreaBackColor(Color color);
    // Off: changes are kept from the binding until it is on again.
    bool reDraw() const { return redraw_; }
    void setReDraw(bool redraw);

    // Events with the cell concerned, in place of Control's plain Change,
    // Click and DblClick.
    std::function<void(int col, int row)> onChange;
    // While Change runs: the cell's text before the user's edit (a choice
    // or a typing), so that a handler refusing the edit can put it back.
    const std::string& textbeforechange() const { return beforechange_; }
    std::function<void(int col, int row)> onClick;
    std::function<void(int col, int row)> onDblClick;
    // clicktype is 1 (a single click); x and y in twips within the grid.
    std::function<void(int clicktype, int col, int row, double x, double y)> onRightClick;
    std::function<void(int col, int row, int newcol, int newrow, bool& cancel)> onLeaveCell;
    // The mouse wheel turned over a grid without a vertical scroll bar of
    // its own (notches, positive towards the user), for the screen that
    // pages it to follow.
    std::function<void(int notches)> onMouseWheel;

    // What a binding shows of a data cell.
    struct Side {
        int style = CellBorderStyleNone;
        Color color = vbBlack;
    };
    struct CellLook {
        std::string text;  // as shown (the edit's text in the cell being edited)
        Color back = vbWindowBackground;  // lock colours already applied
        Color fore = vbWindowText;
        int align = TypeHAlignLeft;
        bool bold = false;
        bool locked = false;
        int celltype = CellTypeEdit;
        Side left, right, top, bottom;
    };
    CellLook look(int col, int row) const;
    // A heading's text (row 0 or column 0).
    std::string headertext(int col, int row) const;
    // The items of a combo-box cell.
    std::vector<std::string> comboitems(int col, int row) const;
    bool editing() const { return editing_; }
    int editcaret() const { return caret_; }
    // Sizes in twips: a column (0 when hidden; column 0 the row headings,
    // 0 when they are not shown) and a row (row 0 the column headings).
    int colwidthtwips(int col) const;
    int rowheighttwips(int row) const;
    bool colshown(int col) const;
    // The inner area the binding shows cells in, headings included (twips);
    // until a binding tells it, the grid's size less a frame and its scroll
    // bars.
    void setviewport(int width, int height);

    // The user's input.
    // A mouse press on a cell: the focus comes here and the active cell
    // moves there (LeaveCell). Headings move nothing.
    void userpresscell(int col, int row);
    // The click's release: Click.
    void userclickcell(int col, int row);
    // Both.
    void usercellclick(int col, int row);
    void userdblclickcell(int col, int row);
    void userrightclick(int col, int row, double x = 0, double y = 0);
    // A click on the grid as a whole: on the active cell.
    void userclick() override;
    // The grid's response to a key that KeyDown let through (moves, the
    // caret, Enter, Escape, F2). True when the grid used it.
    bool userkeyaction(int keycode, int shift);
    // A character that KeyPress let through: typed into the active cell
    // (8 deletes back). True when the cell took it.
    bool userchar(int keyascii);
    // A whole keystroke of a key that types no character (arrows, Enter,
    // Escape, F2 ...): KeyDown, the grid's response, KeyPress for Enter,
    // Escape and Backspace, KeyUp. Enter and Escape press the form's
    // default and cancel buttons first, when it has them.
    void userkey(int keycode, int shift = 0);
    // The user types these characters, one keystroke each ("\r" is Enter,
    // "\b" Backspace, "\t" Tab).
    void usertype(const std::string& chars);
    // The user chooses item index of a combo-box cell's list.
    void userpick(int col, int row, int index);
    // The user scrolled the grid (no event).
    void userscroll(int leftcol, int toprow);
    // The user turned the mouse wheel over the grid (MouseWheel).
    void userwheel(int notches);
    // The user dragged a column's edge (when UserResize allows it).
    void usercolwidth(int col, double width);

protected:
    void losingfocus() override;

private:
    struct Sheet;
    struct Range {
        int c1, c2, r1, r2;
        bool allcols, allrows;
    };
    Range addressed() const;
    bool oncells(int col, int row) const;
    bool editable(int col, int row) const;
    std::string storedtext(int col, int row) const;
    void storetext(int col, int row, const std::string& text);
    std::string shown(int col, int row) const;
    void beginedit(bool keeptext);
    void commitedit();
    void canceledit();
    void moveuser(int col, int row);
    void moveorstay(int col, int row);
    void setactive(int col, int row);
    void showcell(int col, int row);
    int nextcol(int col, int step) const;
    int nextrow(int row, int step) const;
    int firstcol() const { return nextcol(0, 1); }
    int lastcol() const;
    int firstrow() const { return nextrow(0, 1); }
    int lastrow() const;
    int pagerows() const;
    int viewwidth() const;
    int viewheight() const;
    double charwidth() const;
    void changed(Aspect aspect);

    std::unique_ptr<Sheet> sheet_;
    int row_ = 1, col_ = 1, row2_ = 1, col2_ = 1;
    bool blockmode_ = false;
    int activerow_ = 1, activecol_ = 1;
    int colsfrozen_ = 0, leftcol_ = 1, toprow_ = 1;
    bool displaycolheaders_ = true, displayrowheaders_ = true;
    int scrollbars_ = ScrollBarsBoth;
    int userresize_ = UserResizeBoth;
    bool editmodereplace_ = false;
    int enteraction_ = EditEnterActionNone;
    Color gridcolor_ = rgb(192, 192, 192);
    bool gridsolid_ = true;
    Color grayarea_ = rgb(128, 128, 128);
    bool redraw_ = true;
    unsigned pending_ = 0;
    int viewportwidth_ = 0, viewportheight_ = 0;
    // The edit under way in the active cell.
    bool editing_ = false;
    bool edited_ = false;
    std::string edittext_;
    int caret_ = 0;
    std::string beforechange_;
    // Counts the program's moves of the active cell, so a move of the
    // user's can tell that a handler placed the cursor itself.
    unsigned long codemoves_ = 0;
};

// Locks (or unlocks) every cell of the grid from row 1 and column firstcol
// on, as one block; block mode is off afterwards.
void lockcells(Grid& grid, int firstcol, bool locked);

// Paging a list through a grid of pagesize rows whose first row shows item
// top. Pages keep the phase of top: the page holding an item starts at the
// last item at or before it that lies a whole number of pages from top
// (never before item 1).
int32_t pagetopfor(int32_t top, int32_t pagesize, int32_t index);
// The grid row (1 to pagesize) that shows the item on its page.
int32_t gridrowfor(int32_t top, int32_t pagesize, int32_t index);
// The item a grid row shows, kept within 1 and the empty item after last.
int32_t itemforgridrow(int32_t top, int32_t row, int32_t last);

}  // namespace platform
