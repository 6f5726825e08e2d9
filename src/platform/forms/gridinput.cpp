/*
 * Turns keys, characters, clicks, list picks and scrolling into changes of the active cell, the
 * cell texts and the scroll position. A key goes from userkey or usertype through the key events
 * to userkeyaction, which moves or edits, and then to userchar, which alters the text. While an
 * edit is open the text lives in edittext_ and reaches the sheet only through commitedit. A user's
 * move goes through moveuser, which commits, asks LeaveCell and then calls setactive; code moves
 * through SetActiveCell, which does not ask. Three free functions at the end do the arithmetic of
 * paging through items.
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

// ---------------------------------------------------------------- the active cell

bool Grid::editable(int col, int row) const {
    if (!oncells(col, row)) return false;
    if (sheet_->get(&Style::lock, col, row, false)) return false;
    // A cell with no type set counts as an edit cell. The cast to int is needed because get
    // deduces one type from both the property and the fallback.
    return sheet_->get(&Style::celltype, col, row, static_cast<int>(CellTypeEdit)) != CellTypeComboBox;
}

void Grid::SetActiveCell(int col, int row) {
    if (!oncells(col, row)) return;
    // Counted before the commit, so a LeaveCell handler that calls this is noticed by moveuser
    // even when it names the cell that is already active.
    ++codemoves_;
    commitedit();
    setactive(col, row);
}

void Grid::setactive(int col, int row) {
    ++codemoves_;
    activecol_ = col;
    activerow_ = row;
    showcell(col, row);
    changed(Aspect::Selection);
}

// Steps over hidden columns and gives 0 when none is left in that direction. With column 3 hidden,
// a step of 1 from 2 gives 4. Callers treat 0 as no neighbour, which works because cells count
// from 1.
int Grid::nextcol(int col, int step) const {
    for (int c = col + step; c >= 1 && c <= sheet_->maxcols; c += step)
        if (!sheet_->hidden.count(c)) return c;
    return 0;
}

int Grid::nextrow(int row, int step) const {
    int r = row + step;
    return r >= 1 && r <= sheet_->maxrows ? r : 0;
}

// Starting one past the end makes the last column itself the first candidate, so a hidden last
// column is skipped too.
int Grid::lastcol() const { return nextcol(sheet_->maxcols + 1, -1); }
int Grid::lastrow() const { return nextrow(sheet_->maxrows + 1, -1); }

// Rows shown from the top row in the viewport (at least one); rows are
// all as high.
int Grid::pagerows() const {
    // Row 0 is the header and takes its height off first. With both heights at 285 twips and a
    // view of 3000, (3000 - 285) / 285 gives 9 whole rows.
    return std::max(1, (viewheight() - rowheighttwips(0)) / rowheighttwips(1));
}

// Scrolls so that the cell is in view, as the grid does when its active
// cell moves.
void Grid::showcell(int col, int row) {
    // Frozen columns do not scroll, so a cell in one of them leaves leftcol_ alone.
    if (col > colsfrozen_ && col <= sheet_->maxcols) {
        if (col < leftcol_) {
            leftcol_ = col;
        } else {
            double perchar = charwidth();
            auto width = [&](int c) {
                return colshown(c) ? static_cast<int>(std::lround(colWidth(c) * perchar)) + cellmargins : 0;
            };
            // The scrolling columns share what the header column and the frozen columns leave
            // over.
            int space = viewwidth() - width(0);
            for (int c = 1; c <= colsfrozen_; ++c) space -= width(c);
            int used = 0;
            // Columns are dropped from the left until the range up to col fits. The loop stops at
            // col itself, so a column wider than the space still becomes the leftmost one.
            for (int c = leftcol_; c <= col; ++c) used += width(c);
            while (leftcol_ < col && used > space) used -= width(leftcol_++);
        }
    }
    if (row >= 1 && row <= sheet_->maxrows) {
        // Moves by the least that shows the row: with 9 rows to a page and row 1 on top, going to
        // row 12 makes row 4 the top, so 4 to 12 are in view.
        if (row < toprow_)
            toprow_ = row;
        else if (row - toprow_ + 1 > pagerows())
            toprow_ = row - pagerows() + 1;
    }
}

// ---------------------------------------------------------------- editing

void Grid::beginedit(bool keeptext) {
    if (editing_ || !editable(activecol_, activerow_)) return;
    editing_ = true;
    // Opening an edit is not yet a change: unless a key alters the text, commitedit stores nothing
    // and raises no Change.
    edited_ = false;
    edittext_ = keeptext ? storedtext(activecol_, activerow_) : std::string();
    caret_ = static_cast<int>(edittext_.size());
    changed(Aspect::Text);
}

void Grid::commitedit() {
    if (!editing_) return;
    // Cleared before anything is stored or raised, so a handler that moves the cell and so commits
    // again finds no open edit. The cell and the edited flag are copied first, as a handler may
    // change the members.
    editing_ = false;
    int col = activecol_, row = activerow_;
    bool edited = edited_;
    if (edited) {
        // The old text has to be read before storetext replaces it.
        beforechange_ = storedtext(col, row);
        storetext(col, row, edittext_);
    }
    changed(Aspect::Text);
    if (edited && onChange) onChange(col, row);
}

void Grid::canceledit() {
    if (!editing_) return;
    editing_ = false;
    changed(Aspect::Text);
}

// The user asks for another active cell: the edit ends (Change), then
// LeaveCell decides.
void Grid::moveuser(int col, int row) {
    if (!oncells(col, row) || (col == activecol_ && row == activerow_)) return;
    commitedit();
    // The Change handler may already have moved to the wanted cell, and then there is nothing left
    // to leave.
    if (col == activecol_ && row == activerow_) return;
    // Read after the commit, so moves made by the Change handler do not count. If the number
    // differs after LeaveCell, the handler chose a cell itself and its choice stands over the
    // user's.
    unsigned long before = codemoves_;
    bool cancel = false;
    if (onLeaveCell) onLeaveCell(activecol_, activerow_, col, row, cancel);
    if (cancel || codemoves_ != before) return;
    setactive(col, row);
}

// A key's move; at the sheet's edge the edit still ends.
void Grid::moveorstay(int col, int row) {
    // A 0 from nextcol or nextrow means there is no neighbour, so the edit is committed and the
    // cell stays.
    if (col >= 1 && row >= 1 && !(col == activecol_ && row == activerow_))
        moveuser(col, row);
    else
        commitedit();
}

// LeaveCell is told -1, -1 as there is no new cell. Its cancel answer is not used here, since only
// a move within the grid can be refused.
void Grid::losingfocus() {
    commitedit();
    bool cancel = false;
    if (onLeaveCell) onLeaveCell(activecol_, activerow_, -1, -1, cancel);
}

// ---------------------------------------------------------------- the user's input

void Grid::userpresscell(int col, int row) {
    if (!effectivelyenabled()) return;
    userfocus();
    // A press outside the cells still takes the focus but moves nothing.
    if (oncells(col, row)) moveuser(col, row);
}

void Grid::userclickcell(int col, int row) {
    if (effectivelyenabled() && onClick) onClick(col, row);
}

// Click reports the cell that was clicked, even if LeaveCell kept the active cell elsewhere.
void Grid::usercellclick(int col, int row) {
    userpresscell(col, row);
    userclickcell(col, row);
}

void Grid::userdblclickcell(int col, int row) {
    if (effectivelyenabled() && onDblClick) onDblClick(col, row);
}

void Grid::userrightclick(int col, int row, double x, double y) {
    if (!effectivelyenabled()) return;
    userfocus();
    if (onRightClick) onRightClick(1, col, row, x, y);
}

void Grid::userclick() { usercellclick(activecol_, activerow_); }

bool Grid::userkeyaction(int keycode, int shift) {
    if (!effectivelyenabled()) return false;
    int col = activecol_, row = activerow_;
    bool ctrl = shift & vbCtrlMask;
    int len = static_cast<int>(edittext_.size());
    // Keys that the open edit uses return here. Those that break out, such as Left at the start of
    // the text or Ctrl+Home, go on to the second switch and move the cell, which commits the edit.
    if (editing_) {
        switch (keycode) {
            case vbKeyLeft:
                if (caret_ == 0) break;  // at the start the cursor leaves the cell
                --caret_;
                changed(Aspect::Text);
                return true;
            case vbKeyRight:
                if (caret_ >= len) break;
                ++caret_;
                changed(Aspect::Text);
                return true;
            case vbKeyHome:
                if (ctrl) break;
                caret_ = 0;
                changed(Aspect::Text);
                return true;
            case vbKeyEnd:
                if (ctrl) break;
                caret_ = len;
                changed(Aspect::Text);
                return true;
            case vbKeyDelete:
                if (caret_ < len) {
                    edittext_.erase(caret_, 1);
                    edited_ = true;
                    changed(Aspect::Text);
                }
                // Counts as handled at the end of the text too, where there is nothing to erase.
                return true;
            case vbKeyEscape:
                canceledit();
                return true;
            default:
                break;
        }
    }
    switch (keycode) {
        case vbKeyLeft: moveorstay(nextcol(col, -1), row); return true;
        case vbKeyRight: moveorstay(nextcol(col, 1), row); return true;
        case vbKeyUp: moveorstay(col, nextrow(row, -1)); return true;
        case vbKeyDown: moveorstay(col, nextrow(row, 1)); return true;
        case vbKeyHome: moveorstay(firstcol(), ctrl ? firstrow() : row); return true;
        case vbKeyEnd: moveorstay(lastcol(), ctrl ? lastrow() : row); return true;
        case vbKeyPageUp: moveorstay(col, std::max(1, row - pagerows())); return true;
        case vbKeyPageDown: moveorstay(col, std::min(sheet_->maxrows, row + pagerows())); return true;
        // Past the last column Tab goes on to the first column of the next row, and Shift+Tab does
        // the reverse. Beyond the last cell both c and r are 0, so moveorstay only ends the edit.
        case vbKeyTab: {
            bool back = shift & vbShiftMask;
            int c = nextcol(col, back ? -1 : 1), r = row;
            if (!c) {
                r = nextrow(row, back ? -1 : 1);
                c = r ? (back ? lastcol() : firstcol()) : 0;
            }
            moveorstay(c, r);
            return true;
        }
        case vbKeyReturn:
            switch (enteraction_) {
                case EditEnterActionUp: moveorstay(col, nextrow(row, -1)); break;
                case EditEnterActionDown: moveorstay(col, nextrow(row, 1)); break;
                case EditEnterActionLeft: moveorstay(nextcol(col, -1), row); break;
                case EditEnterActionRight: moveorstay(nextcol(col, 1), row); break;
                // Borrows the Tab case, so Enter wraps from row to row in the same way.
                case EditEnterActionNext: return userkeyaction(vbKeyTab, 0);
                case EditEnterActionPrevious: return userkeyaction(vbKeyTab, vbShiftMask);
                case EditEnterActionNextRow: moveorstay(firstcol(), nextrow(row, 1)); break;
                default: commitedit(); break;
            }
            return true;
        case vbKeyF1 + 1:  // F2
            beginedit(true);
            return true;
        default:
            return false;
    }
}

bool Grid::userchar(int keyascii) {
    if (!effectivelyenabled()) return false;
    int col = activecol_, row = activerow_;
    if (keyascii == vbKeyBack) {
        // Backspace on a cell not being edited opens it with its text and the caret at the end, so
        // "125" becomes "12". beginedit refuses cells that are not editable, hence the second look
        // at editing_.
        if (!editing_) beginedit(true);
        if (!editing_ || caret_ == 0) return false;
        edittext_.erase(--caret_, 1);
        edited_ = true;
        changed(Aspect::Text);
        return true;
    }
    if (keyascii < 32 || keyascii > 255 || !editable(col, row)) return false;
    char c = static_cast<char>(keyascii);
    bool number = sheet_->get(&Style::celltype, col, row, static_cast<int>(CellTypeEdit)) == CellTypeFloat;
    // Looks at one character at a time; the text as a whole is not parsed here.
    if (number && !((c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
    // In replace mode the first character starts from an empty text; otherwise it is added after
    // the existing text.
    if (!editing_) beginedit(!editmodereplace_);
    int limit = sheet_->get(&Style::maxlen, col, row, defaultmaxlen);
    // A limit of 0 or less means no limit; a cell with none set gets defaultmaxlen.
    if (limit > 0 && static_cast<int>(edittext_.size()) >= limit) return false;
    edittext_.insert(edittext_.begin() + caret_, c);
    ++caret_;
    edited_ = true;
    changed(Aspect::Text);
    return true;
}

void Grid::userkey(int keycode, int shift) {
    if (!effectivelyenabled()) return;
    userfocus();
    // The form is offered Enter and Escape first; when it takes one, the grid raises no key events
    // for it.
    if (keycode == vbKeyReturn && form_.userenter()) return;
    if (keycode == vbKeyEscape && form_.userescape()) return;
    int key = userkeydown(keycode, shift);
    // A key down handler can replace the key, or drop it with 0. Dropping it does not stop the key
    // press step below.
    if (key) userkeyaction(key, shift);
    // Only these three keys produce a character here. Backspace does its erasing in userchar,
    // while 13 and 27 are refused there as below 32.
    int ascii = keycode == vbKeyReturn ? 13 : keycode == vbKeyEscape ? 27 : keycode == vbKeyBack ? 8 : 0;
    if (ascii) {
        ascii = userkeypress(ascii);
        if (ascii) userchar(ascii);
    }
    userkeyup(keycode, shift);
}

void Grid::usertype(const std::string& chars) {
    for (char ch : chars) {
        // Asked again for each character, because a handler of the previous one may have disabled
        // the grid.
        if (!effectivelyenabled()) return;
        userfocus();
        if ((ch == '\r' && form_.userenter()) || (ch == 27 && form_.userescape())) continue;
        int keycode = keycodeforchar(ch);
        int shift = shiftforchar(ch);
        int key = keycode ? userkeydown(keycode, shift) : 0;
        if (key) userkeyaction(key, shift);
        if (ch != '\t') {
            // Through unsigned char, so that characters above 127 arrive as 128 to 255 and not as
            // negative numbers.
            int ascii = userkeypress(static_cast<unsigned char>(ch));
            if (ascii) userchar(ascii);
        }
        if (keycode) userkeyup(keycode, shift);
    }
}

void Grid::userpick(int col, int row, int index) {
    if (!effectivelyenabled() || !oncells(col, row)) return;
    if (sheet_->get(&Style::celltype, col, row, static_cast<int>(CellTypeEdit)) != CellTypeComboBox) return;
    if (sheet_->get(&Style::lock, col, row, false)) return;
    userpresscell(col, row);
    // LeaveCell may have refused the move, and a value must not be picked in a cell that did not
    // become active.
    if (col != activecol_ || row != activerow_) return;
    std::vector<std::string> items = comboitems(col, row);
    // The items are read after the press, whose handlers may have changed them. Picking the text
    // already stored raises no Change.
    if (index < 0 || index >= static_cast<int>(items.size()) || items[index] == storedtext(col, row)) return;
    beforechange_ = storedtext(col, row);
    storetext(col, row, items[index]);
    changed(Aspect::Text);
    if (onChange) onChange(col, row);
}

void Grid::userscroll(int leftcol, int toprow) {
    // The first column that scrolls, held within the sheet: with 2 frozen of 10 columns, leftcol_
    // is kept between 3 and 10. The inner max calls keep the lower bound from passing the upper
    // one, which std::clamp requires.
    int lo = std::min(colsfrozen_ + 1, std::max(1, sheet_->maxcols));
    leftcol_ = std::clamp(leftcol, lo, std::max(lo, sheet_->maxcols));
    toprow_ = std::clamp(toprow, 1, std::max(1, sheet_->maxrows));
}

void Grid::userwheel(int notches) {
    if (notches != 0 && onMouseWheel && effectivelyenabled()) onMouseWheel(notches);
}

void Grid::usercolwidth(int col, double width) {
    // A width of 0 is accepted; widths count characters, which showcell turns into twips.
    if (!(userresize_ & UserResizeColumns) || col < 1 || col > sheet_->maxcols || width < 0) return;
    sheet_->widths[col] = width;
    changed(Aspect::State);
}

// Finds the top of the page holding index when pages are laid out in steps from top. With top 5
// and pages of 10, index 27 gives 5 + 20 = 25. Index 3 lies before 5, so the step back gives -5,
// which is raised to 1.
int32_t pagetopfor(int32_t top, int32_t pagesize, int32_t index) {
    const int32_t p = pagesize < 1 ? 1 : pagesize;
    int32_t c = top % p;
    if (c > index) {
        c -= p;
    } else {
        c += ((index - c) / p) * p;
        if (c > index) c -= p;
    }
    return c < 1 ? 1 : c;
}

// The row within the page, counted from 1: top 25 and index 27 give row 3. Expects index at or
// after top, as the remainder of a negative difference is not positive.
int32_t gridrowfor(int32_t top, int32_t pagesize, int32_t index) {
    const int32_t p = pagesize < 1 ? 1 : pagesize;
    return ((index - top) % p) + 1;
}

// The reverse of gridrowfor on one page: top 25 and row 3 give 27. One past last is let through,
// anything further falls back to last: with last 26, row 3 stays 27 but row 5 gives 26.
int32_t itemforgridrow(int32_t top, int32_t row, int32_t last) {
    int32_t i = top + row - 1;
    if (i < 1) i = 1;
    if (i > last + 1) i = last;
    return i;
}

}  // namespace platform
