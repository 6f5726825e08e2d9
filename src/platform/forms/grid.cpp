/*
 * Keeps the contents and look of a spreadsheet control and reports each kind of change to its
 * binding. The program first picks cells with Row and Col, plus Row2 and Col2 in block mode. A
 * property setter then turns that address into a range, stores the value in the sheet and calls
 * changed(), which notifies at once or holds the news back while ReDraw is off. Cell texts and
 * styles are kept apart, and shown() and look() combine them when asked. Columns and rows count
 * from 1; 0 is the headers and -1 stands for all.
 */
#include "platform/forms/grid.h"

#include "platform/forms/gridsheet.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/forms/ui.h"

namespace platform {

Grid::Grid(Form& form, std::string name, Control* container)
    : Control(form, Kind::Grid, std::move(name), container), sheet_(std::make_unique<Sheet>()) {
    // Set as fields, because setBackColor and setForeColor of a grid style the addressed cells and
    // leave the element's own colours alone.
    width_ = 4800;
    height_ = 3000;
    backcolor_ = vbWindowBackground;
    forecolor_ = vbWindowText;
}

// Defined here because destroying the unique_ptr needs Sheet as a complete type.
Grid::~Grid() = default;

// Every setter reports through here instead of calling notify itself, so that ReDraw off can hold
// back a long run of updates. Repeats of an aspect share one bit, so a thousand text changes end
// as one Text notification.
void Grid::changed(Aspect aspect) {
    if (!redraw_) {
        pending_ |= bit(aspect);
        return;
    }
    notify(aspect);
}

void Grid::setReDraw(bool redraw) {
    redraw_ = redraw;
    if (!redraw_ || !pending_) return;
    // Cleared before notifying: if an observer switches ReDraw off again and changes the grid, its
    // new bits are not wiped out.
    unsigned pending = pending_;
    pending_ = 0;
    // Only these four aspects are sent on. Another aspect passed to changed() while ReDraw is off
    // would be lost, so a setter that uses a new one needs it added here.
    for (Aspect a : {Aspect::State, Aspect::Text, Aspect::Colors, Aspect::Selection})
        if (pending & bit(a)) notify(a);
}

// ---------------------------------------------------------------- sheet

int Grid::maxRows() const { return sheet_->maxrows; }
int Grid::maxCols() const { return sheet_->maxcols; }

// Shrinking discards what lies beyond the new last row for good; growing again brings blank rows.
// Going from 10 rows to 4 drops the entries of rows 5 to 10.
void Grid::setMaxRows(int rows) {
    if (rows < 0) invalidproperty(name_ + ".MaxRows");
    Sheet& s = *sheet_;
    if (rows == s.maxrows) return;
    // Stored before the trims, which are handed only the map and no limit.
    s.maxrows = rows;
    s.trim(s.texts);
    s.trim(s.cells);
    s.trim(s.borders);
    // upper_bound finds the first key above the new count, so entries for row 0 and row -1 stay.
    s.rows.erase(s.rows.upper_bound(rows), s.rows.end());
    s.rowheaders.erase(s.rowheaders.upper_bound(rows), s.rowheaders.end());
    if (activerow_ > rows) {
        // The edit belongs to the active cell, so it has to end before the active row moves, or
        // its text would show up in another cell.
        if (editing_) canceledit();
        activerow_ = std::max(1, rows);
    }
    // The inner max keeps the upper limit at 1 or more: with no rows, clamp would otherwise get a
    // range of 1 to 0, which is undefined.
    toprow_ = std::clamp(toprow_, 1, std::max(1, rows));
    changed(Aspect::State);
}

void Grid::setMaxCols(int cols) {
    if (cols < 0) invalidproperty(name_ + ".MaxCols");
    Sheet& s = *sheet_;
    if (cols == s.maxcols) return;
    s.maxcols = cols;
    s.trim(s.texts);
    s.trim(s.cells);
    s.trim(s.borders);
    s.cols.erase(s.cols.upper_bound(cols), s.cols.end());
    s.colheaders.erase(s.colheaders.upper_bound(cols), s.colheaders.end());
    s.widths.erase(s.widths.upper_bound(cols), s.widths.end());
    s.hidden.erase(s.hidden.upper_bound(cols), s.hidden.end());
    if (activecol_ > cols) {
        if (editing_) canceledit();
        activecol_ = std::max(1, cols);
    }
    // The first scrolling column stays right of the frozen ones where there is room. With 2 frozen
    // and 10 columns the range is 3 to 10; with 5 frozen and 3 columns it shrinks to just 3.
    leftcol_ = std::clamp(leftcol_, std::min(colsfrozen_ + 1, std::max(1, cols)), std::max(1, cols));
    changed(Aspect::State);
}

// ---------------------------------------------------------------- addressing

void Grid::setRow(int row) {
    if (row < -1) invalidproperty(name_ + ".Row");
    row_ = row;
}
void Grid::setCol(int col) {
    if (col < -1) invalidproperty(name_ + ".Col");
    col_ = col;
}
void Grid::setRow2(int row) {
    if (row < -1) invalidproperty(name_ + ".Row2");
    row2_ = row;
}
void Grid::setCol2(int col) {
    if (col < -1) invalidproperty(name_ + ".Col2");
    col2_ = col;
}

// Turns the current address into a range with its ends in order. In block mode with Col 5, Col2 2,
// Row 1 and Row2 -1 on a sheet of 20 rows, it gives columns 2 to 5 and rows 1 to 20, with allrows
// set. Ends other than -1 are not limited to the sheet, so callers that loop over cells must do
// that.
Grid::Range Grid::addressed() const {
    Range r{col_, col_, row_, row_, col_ == -1, row_ == -1};
    if (blockmode_) {
        r.allcols = col_ == -1 || col2_ == -1;
        r.allrows = row_ == -1 || row2_ == -1;
        r.c1 = std::min(col_, col2_);
        r.c2 = std::max(col_, col2_);
        r.r1 = std::min(row_, row2_);
        r.r2 = std::max(row_, row2_);
    }
    // Comes after the min and max above, which would leave -1 as the lower end.
    if (r.allcols) {
        r.c1 = 1;
        r.c2 = sheet_->maxcols;
    }
    if (r.allrows) {
        r.r1 = 1;
        r.r2 = sheet_->maxrows;
    }
    return r;
}

bool Grid::oncells(int col, int row) const {
    return col >= 1 && row >= 1 && col <= sheet_->maxcols && row <= sheet_->maxrows;
}

// ---------------------------------------------------------------- texts

std::string Grid::storedtext(int col, int row) const {
    auto it = sheet_->texts.find(key(col, row));
    return it == sheet_->texts.end() ? std::string() : it->second;
}

// Writes one text without notifying, so that callers filling a block report once at the end.
// Positions outside the sheet and the corner (0, 0) are ignored.
void Grid::storetext(int col, int row, const std::string& text) {
    Sheet& s = *sheet_;
    if (row == 0 && col >= 1 && col <= s.maxcols) {
        // An empty header text is stored, not erased: it shows a blank header in place of the
        // default letters or number. An empty cell text is simply removed.
        s.colheaders[col] = text;
    } else if (col == 0 && row >= 1 && row <= s.maxrows) {
        s.rowheaders[row] = text;
    } else if (oncells(col, row)) {
        if (text.empty())
            s.texts.erase(key(col, row));
        else
            s.texts[key(col, row)] = text;
        if (editing_ && col == activecol_ && row == activerow_) {
            // The program rewrote the cell being edited: the edit goes on
            // from the new text.
            edittext_ = text;
            caret_ = static_cast<int>(text.size());
            edited_ = false;
        }
    }
}

std::string Grid::headertext(int col, int row) const {
    const Sheet& s = *sheet_;
    if (row == 0 && col >= 1) {
        auto it = s.colheaders.find(col);
        return it != s.colheaders.end() ? it->second : columnletters(col);
    }
    if (col == 0 && row >= 1) {
        auto it = s.rowheaders.find(row);
        return it != s.rowheaders.end() ? it->second : std::to_string(row);
    }
    return "";
}

// The text a cell shows: the edit in the cell being edited, a float cell's
// number formatted.
std::string Grid::shown(int col, int row) const {
    if (row == 0 || col == 0) return headertext(col, row);
    if (!oncells(col, row)) return "";
    // Tested before the float format, so a half-typed number shows as typed.
    if (editing_ && col == activecol_ && row == activerow_) return edittext_;
    std::string t = storedtext(col, row);
    if (sheet_->get(&Style::celltype, col, row, static_cast<int>(CellTypeEdit)) == CellTypeFloat)
        return floattext(t, sheet_->get(&Style::decimals, col, row, defaultdecimals));
    return t;
}

std::string Grid::text() const {
    if (col_ < 0 || row_ < 0) return "";
    return shown(col_, row_);
}

// A single address may be a header, but a block or a -1 address starts at 1 and so never writes
// header texts.
void Grid::setText(const std::string& text) {
    Range r = addressed();
    if (!blockmode_ && !r.allcols && !r.allrows) {
        storetext(col_, row_, text);
    } else {
        for (int row = std::max(1, r.r1); row <= std::min(r.r2, sheet_->maxrows); ++row)
            for (int col = std::max(1, r.c1); col <= std::min(r.c2, sheet_->maxcols); ++col) storetext(col, row, text);
    }
    changed(Aspect::Text);
}

// Like text(), but a float cell gives its stored text without the formatting.
std::string Grid::value() const {
    if (col_ < 0 || row_ < 0) return "";
    if (row_ == 0 || col_ == 0) return headertext(col_, row_);
    if (editing_ && col_ == activecol_ && row_ == activerow_) return edittext_;
    return storedtext(col_, row_);
}

void Grid::setValue(const std::string& value) { setText(value); }

std::string Grid::GetText(int col, int row) const { return col < 0 || row < 0 ? "" : shown(col, row); }

// Takes its own position and leaves Row, Col and block mode untouched.
void Grid::SetText(int col, int row, const std::string& text) {
    if (col < 0 || row < 0) return;
    storetext(col, row, text);
    changed(Aspect::Text);
}

// ---------------------------------------------------------------- cell properties

// Reading gives the addressed cell's property, or with -1 that of the
// column, row or sheet as a whole.

Color Grid::backColor() const { return sheet_->get(&Style::back, col_, row_, static_cast<Color>(vbWindowBackground)); }
void Grid::setBackColor(Color color) {
    sheet_->set(addressed(), &Style::back, color);
    changed(Aspect::Colors);
}
Color Grid::foreColor() const { return sheet_->get(&Style::fore, col_, row_, static_cast<Color>(vbWindowText)); }
void Grid::setForeColor(Color color) {
    sheet_->set(addressed(), &Style::fore, color);
    changed(Aspect::Colors);
}
// isset tells a colour that was never set from one set to black (0); when unset, the ordinary back
// colour counts.
Color Grid::lockBackColor() const {
    return sheet_->isset(&Style::lockback, col_, row_) ? sheet_->get(&Style::lockback, col_, row_, Color{}) : backColor();
}
void Grid::setLockBackColor(Color color) {
    sheet_->set(addressed(), &Style::lockback, color);
    changed(Aspect::Colors);
}
Color Grid::lockForeColor() const {
    return sheet_->isset(&Style::lockfore, col_, row_) ? sheet_->get(&Style::lockfore, col_, row_, Color{}) : foreColor();
}
void Grid::setLockForeColor(Color color) {
    sheet_->set(addressed(), &Style::lockfore, color);
    changed(Aspect::Colors);
}
bool Grid::lock() const { return sheet_->get(&Style::lock, col_, row_, false); }
void Grid::setLock(bool locked) {
    sheet_->set(addressed(), &Style::lock, locked);
    // Checked after the lock is stored, and on the active cell, since the range just locked may
    // lie elsewhere.
    if (editing_ && locked && !editable(activecol_, activerow_)) canceledit();
    changed(Aspect::Colors);
}
bool Grid::fontBold() const { return sheet_->get(&Style::bold, col_, row_, font_.bold); }
void Grid::setFontBold(bool bold) {
    // Bold, alignment and borders are reported as Colors too, the aspect used here for the look of
    // cells.
    sheet_->set(addressed(), &Style::bold, bold);
    changed(Aspect::Colors);
}
int Grid::cellType() const { return sheet_->get(&Style::celltype, col_, row_, static_cast<int>(CellTypeEdit)); }
void Grid::setCellType(int type) {
    if (type != CellTypeEdit && type != CellTypeFloat && type != CellTypeComboBox)
        invalidproperty(name_ + ".CellType");
    sheet_->set(addressed(), &Style::celltype, type);
    if (editing_ && !editable(activecol_, activerow_)) canceledit();
    changed(Aspect::Text);
}
int Grid::typeHAlign() const { return sheet_->get(&Style::align, col_, row_, static_cast<int>(TypeHAlignLeft)); }
void Grid::setTypeHAlign(int align) {
    if (align < TypeHAlignLeft || align > TypeHAlignCenter) invalidproperty(name_ + ".TypeHAlign");
    sheet_->set(addressed(), &Style::align, align);
    changed(Aspect::Colors);
}
int Grid::typeMaxEditLen() const { return sheet_->get(&Style::maxlen, col_, row_, defaultmaxlen); }
// Sends no notification and leaves texts already longer than the limit as they are.
void Grid::setTypeMaxEditLen(int length) {
    if (length < 0) invalidproperty(name_ + ".TypeMaxEditLen");
    sheet_->set(addressed(), &Style::maxlen, length);
}
int Grid::typeFloatDecimalPlaces() const { return sheet_->get(&Style::decimals, col_, row_, defaultdecimals); }
void Grid::setTypeFloatDecimalPlaces(int places) {
    if (places < 0 || places > 14) invalidproperty(name_ + ".TypeFloatDecimalPlaces");
    // Changes only how numbers show; the stored text keeps its digits.
    sheet_->set(addressed(), &Style::decimals, places);
    changed(Aspect::Text);
}
std::string Grid::typeComboBoxList() const { return sheet_->get(&Style::combolist, col_, row_, std::string()); }
void Grid::setTypeComboBoxList(const std::string& list) {
    sheet_->set(addressed(), &Style::combolist, list);
    changed(Aspect::Text);
}

std::vector<std::string> Grid::comboitems(int col, int row) const {
    return splittabs(sheet_->get(&Style::combolist, col, row, std::string()));
}

// No index is stored: the shown text is looked up in the cell's list. With the items Red, Green,
// Green, selecting index 2 therefore reads back as 1.
int Grid::typeComboBoxCurSel() const {
    if (!oncells(col_, row_)) return -1;
    std::vector<std::string> items = comboitems(col_, row_);
    auto it = std::find(items.begin(), items.end(), shown(col_, row_));
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void Grid::setTypeComboBoxCurSel(int index) {
    Range r = addressed();
    for (int row = std::max(1, r.r1); row <= std::min(r.r2, sheet_->maxrows); ++row)
        for (int col = std::max(1, r.c1); col <= std::min(r.c2, sheet_->maxcols); ++col) {
            std::vector<std::string> items = comboitems(col, row);
            // Each cell has its own list, so an index may fit some cells of the block and is
            // skipped for the others; -1 empties the cell. Without the cast, -1 would compare as a
            // huge unsigned number and never clear anything.
            if (index >= -1 && index < static_cast<int>(items.size()))
                storetext(col, row, index < 0 ? std::string() : items[index]);
        }
    changed(Aspect::Text);
}

bool Grid::colHidden() const { return col_ >= 0 && sheet_->hidden.count(col_) > 0; }

void Grid::setColHidden(bool hidden) {
    int c1 = col_, c2 = blockmode_ ? col2_ : col_;
    if (c1 > c2) std::swap(c1, c2);
    if (c1 == -1 || (blockmode_ && col2_ == -1)) {
        c1 = 1;
        c2 = sheet_->maxcols;
    }
    // Starts at 0, so the row header column can be hidden by addressing it; -1 covers columns 1 to
    // the last and leaves it alone.
    for (int c = std::max(0, c1); c <= std::min(c2, sheet_->maxcols); ++c) {
        if (hidden)
            sheet_->hidden.insert(c);
        else
            sheet_->hidden.erase(c);
    }
    changed(Aspect::State);
}

void Grid::SetCellBorder(int col, int row, int col2, int row2, int type, Color color, int style) {
    if (style < CellBorderStyleNone || style > CellBorderStyleDot) invalidproperty(name_ + ".CellBorderStyle");
    Sheet& s = *sheet_;
    int c1 = std::min(col, col2), c2 = std::max(col, col2), r1 = std::min(row, row2), r2 = std::max(row, row2);
    if (col == -1 || col2 == -1) {
        c1 = 1;
        c2 = s.maxcols;
    }
    if (row == -1 || row2 == -1) {
        r1 = 1;
        r2 = s.maxrows;
    }
    // Limited before the outline is worked out, so a range reaching past the sheet gets its outer
    // edge on the last real cell.
    c1 = std::max(1, c1);
    r1 = std::max(1, r1);
    c2 = std::min(c2, s.maxcols);
    r2 = std::min(r2, s.maxrows);
    Side side{style, color};
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            auto& b = s.borders[key(c, r)];
            // An outline touches only the edge of the range: over columns 2 to 4 of one row, cell
            // 2 gets left, top and bottom, cell 3 top and bottom, cell 4 right, top and bottom.
            // Sides not named keep their earlier border. The order left, right, top, bottom is the
            // one look() reads.
            if (type & CellBorderLeft || (type & CellBorderOutline && c == c1)) b[0] = side;
            if (type & CellBorderRight || (type & CellBorderOutline && c == c2)) b[1] = side;
            if (type & CellBorderTop || (type & CellBorderOutline && r == r1)) b[2] = side;
            if (type & CellBorderBottom || (type & CellBorderOutline && r == r2)) b[3] = side;
        }
    changed(Aspect::Colors);
}

// ---------------------------------------------------------------- columns and rows

double Grid::colWidth(int col) const {
    const Sheet& s = *sheet_;
    if (col == 0) return s.headerwidth;
    if (col < 0) return s.width;
    auto it = s.widths.find(col);
    return it == s.widths.end() ? s.width : it->second;
}

void Grid::setColWidth(int col, double width) {
    // NaN is not below 0, so isfinite is needed to keep it out of the rounding in colwidthtwips.
    if (width < 0 || !std::isfinite(width)) invalidproperty(name_ + ".ColWidth");
    Sheet& s = *sheet_;
    if (col == 0) {
        s.headerwidth = width;
    } else if (col == -1) {
        s.width = width;
        // A new default width applies to all columns, so widths set one by one are forgotten.
        s.widths.clear();
    } else if (col <= s.maxcols) {
        s.widths[col] = width;
    }
    changed(Aspect::State);
}

double Grid::charwidth() const { return ui().textwidth("0", font_.name, font_.size, false); }

bool Grid::colshown(int col) const {
    if (col == 0) return displayrowheaders_ && !sheet_->hidden.count(0);
    return col >= 1 && col <= sheet_->maxcols && !sheet_->hidden.count(col);
}

// Column widths are counted in characters: 8 characters with a "0" of 90 twips give 720 plus the
// margins. A shown column of width 0 still takes up the margins; only a hidden one gives 0.
int Grid::colwidthtwips(int col) const {
    if (!colshown(col)) return 0;
    return static_cast<int>(std::lround(colWidth(col) * charwidth())) + cellmargins;
}

// Rows share one height, taken from the grid's own font; styles of single cells do not affect it.
int Grid::rowheighttwips(int row) const {
    if (row == 0 && !displaycolheaders_) return 0;
    int line = ui().textheight("0", font_.name, font_.size, font_.bold) + twipsperpixel;
    return std::max(line, minrowheight);
}

void Grid::setviewport(int width, int height) {
    viewportwidth_ = width;
    viewportheight_ = height;
}

// A size given by setviewport wins; until then, or after one of 0, it is estimated from the outer
// size less frame and scroll bar.
int Grid::viewwidth() const {
    if (viewportwidth_ > 0) return viewportwidth_;
    int w = width_ - 2 * framebreadth;
    if (scrollbars_ & ScrollBarsVertical) w -= scrollbarbreadth;
    return w;
}

int Grid::viewheight() const {
    if (viewportheight_ > 0) return viewportheight_;
    int h = height_ - 2 * framebreadth;
    if (scrollbars_ & ScrollBarsHorizontal) h -= scrollbarbreadth;
    return h;
}

// ---------------------------------------------------------------- look

void Grid::setColsFrozen(int cols) {
    if (cols < 0) invalidproperty(name_ + ".ColsFrozen");
    colsfrozen_ = cols;
    // Only moves the view right: freezing 2 columns takes it from 1 to 3, and unfreezing them
    // leaves it at 3.
    leftcol_ = std::max(leftcol_, std::min(cols + 1, std::max(1, sheet_->maxcols)));
    changed(Aspect::State);
}

// Out-of-range columns are moved to the nearest allowed one, not refused: with 2 frozen of 10,
// asking for 1 gives 3 and for 50 gives 10.
void Grid::setLeftCol(int col) {
    int lo = std::min(colsfrozen_ + 1, std::max(1, sheet_->maxcols));
    leftcol_ = std::clamp(col, lo, std::max(lo, sheet_->maxcols));
    changed(Aspect::Selection);
}

void Grid::setTopRow(int row) {
    toprow_ = std::clamp(row, 1, std::max(1, sheet_->maxrows));
    changed(Aspect::Selection);
}

void Grid::setDisplayColHeaders(bool show) {
    displaycolheaders_ = show;
    changed(Aspect::State);
}

void Grid::setDisplayRowHeaders(bool show) {
    displayrowheaders_ = show;
    changed(Aspect::State);
}

void Grid::setScrollBars(int bars) {
    if (bars < ScrollBarsNone || bars > ScrollBarsBoth) invalidproperty(name_ + ".ScrollBars");
    scrollbars_ = bars;
    changed(Aspect::State);
}

void Grid::setUserResize(int resize) {
    if (resize < UserResizeNone || resize > UserResizeBoth) invalidproperty(name_ + ".UserResize");
    userresize_ = resize;
    changed(Aspect::State);
}

void Grid::setEditEnterAction(int action) {
    if (action < EditEnterActionNone || action > EditEnterActionNextRow) invalidproperty(name_ + ".EditEnterAction");
    enteraction_ = action;
}

void Grid::setGridColor(Color color) {
    gridcolor_ = color;
    changed(Aspect::Colors);
}

void Grid::setGridSolid(bool solid) {
    gridsolid_ = solid;
    changed(Aspect::Colors);
}

void Grid::setGrayAreaBackColor(Color color) {
    grayarea_ = color;
    changed(Aspect::Colors);
}

// Gathers all that is needed to paint one cell. Headers and positions off the sheet get a default
// look with no text.
Grid::CellLook Grid::look(int col, int row) const {
    CellLook l;
    if (!oncells(col, row)) return l;
    const Sheet& s = *sheet_;
    l.text = shown(col, row);
    l.locked = s.get(&Style::lock, col, row, false);
    l.back = s.get(&Style::back, col, row, static_cast<Color>(vbWindowBackground));
    l.fore = s.get(&Style::fore, col, row, static_cast<Color>(vbWindowText));
    // Lock colours replace the ordinary ones only when the cell is locked and such a colour was
    // set.
    if (l.locked && s.isset(&Style::lockback, col, row)) l.back = s.get(&Style::lockback, col, row, Color{});
    if (l.locked && s.isset(&Style::lockfore, col, row)) l.fore = s.get(&Style::lockfore, col, row, Color{});
    l.align = s.get(&Style::align, col, row, static_cast<int>(TypeHAlignLeft));
    l.bold = s.get(&Style::bold, col, row, font_.bold);
    l.celltype = s.get(&Style::celltype, col, row, static_cast<int>(CellTypeEdit));
    if (auto it = s.borders.find(key(col, row)); it != s.borders.end()) {
        l.left = it->second[0];
        l.right = it->second[1];
        l.top = it->second[2];
        l.bottom = it->second[3];
    }
    return l;
}

// Sets the lock of the columns from firstcol to the last, in all rows. Row, Col, Row2 and Col2 are
// left changed and block mode ends up off, so callers must address their cells again afterwards.
void lockcells(Grid& grid, int firstcol, bool locked) {
    grid.setBlockMode(true);
    grid.setRow(1);
    grid.setRow2(grid.maxRows());
    grid.setCol(firstcol);
    grid.setCol2(grid.maxCols());
    grid.setLock(locked);
    grid.setBlockMode(false);
}

}  // namespace platform
