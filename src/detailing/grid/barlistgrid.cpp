// The bar-list grid of the detailing screen: its layout in every mode, the
// line and row arithmetic of its pages, paging and the active cell.
//
// The grid never holds the list: it shows one page of it, grid row r
// showing line T + r - 1, where T is the value of the scroll bar
// vsbCurrenttopindex. Changing the scroll bar's value redraws the page
// through its change event, so every page change goes one way. Every move
// of the cursor made by the program goes through zactivaterowcol, which
// also runs the checks for leaving a line and adds the new line typed
// after the last one.
#include <algorithm>
#include <cmath>

#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/accessorylines.h"
#include "bending/marks/linecompare.h"
#include "cad/preferences/cadpreflines.h"
#include "detailing/screen/barlstlayout.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "exchange/sqlmirror.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "tools/screens/gridcolors.h"

namespace detailing {

namespace {

using platform::skipfailure;

// Header, width (characters of the grid font), typing limit (0: none),
// right alignment and lock of each column (element 0 unused). Columns
// without a header are always hidden.
struct Column {
    const char* header;
    double width;
    int limit;
    bool right;
    bool locked;
};
// Indexed by the grid's column number, the same numbers linecelltext and celltexttoline test, so
// the order is fixed. setupgrid adjusts a copy of each entry for the settings. An entry left out
// would still compile and give the last column a null header, which std::string cannot be built
// from.
constexpr Column columns[gridcolumns + 1] = {
    {"", 0, 0, false, false},
    {"F", 3, 2, false, false},        {"L", 3, 2, false, false},
    {"Ep", 3, 2, false, false},       {"", 3, 0, false, false},
    {"Ca#", 5, 4, false, true},       {"C", 4, 3, false, true},
    {"X", 4, 3, false, false},        {"Rq", 4, 3, false, false},
    {"Lin", 6, 0, false, true},       {"", 3, 0, false, false},
    {"Code", 6, 4, false, false},     {"+", 2, 2, false, false},
    {"X", 4, 3, true, false},         {"", 3, 0, false, false},
    {"Qty", 6, 15, true, false},      {"Sz/Gr", 8, 6, false, false},
    {"Ep", 3, 2, false, false},       {"TagLen", 8, 6, false, false},
    {"CutLen", 8, 6, false, false},   {"Mark", 10, 8, false, false},
    {"Typ", 5, 3, false, false},      {"", 3, 0, false, false},
    {"Note", 35, 30, false, false},   {"", 3, 0, false, false},
    {"  A  ", 8, 6, false, false},    {"  B  ", 8, 6, false, false},
    {"  C  ", 8, 6, false, false},    {"  D  ", 8, 6, false, false},
    {"  E  ", 8, 6, false, false},    {"  F  ", 8, 6, false, false},
    {"  G  ", 8, 6, false, false},    {"  J  ", 8, 6, false, false},
    {"  O  ", 8, 6, false, false},    {"  H  ", 8, 6, false, false},
    {"  K  ", 8, 6, false, false},    {"  R  ", 8, 6, false, false},
    {"Wt Lbs", 9, 0, true, true},     {"Units", 7, 5, false, false},
    {"Acc Lbs", 9, 5, true, false},   {"Accessories Description", 33, 30, false, false},
    {"R/I", 5, 1, false, false},      {"ShipQTY", 10, 5, true, false},
    {"ShipLen", 10, 6, true, false},
};

// One more than the 22 columns setupgrid freezes; the two numbers have to change together.
constexpr int firstscrolledcol = 23;
constexpr int notecol = 23;

}  // namespace

// ---------------------------------------------------------------- layout

int CADfrmBarlst::Epcolindex() const { return app::state().settings.opt533 ? 17 : 3; }
// This and the next method pick between two pairs of columns: 13 and 12 with opt600, 7 and 8
// without. linecelltext tests these before its fixed column numbers, so with opt600 a times or req
// of 1 shows as blank in columns 13 and 12.
int CADfrmBarlst::timescolfcn() const { return app::state().settings.opt600 ? 13 : 7; }
int CADfrmBarlst::reqcolfcn() const { return app::state().settings.opt600 ? 12 : 8; }

// The column where entry in a row starts. The accessories view hides column 11, so the cursor
// starts at the quantity in column 15 there.
int CADfrmBarlst::Leftmostcolpermode() const {
    if (accessoriesshown || recuttingon) return 15;
    return app::state().settings.opt600 ? 15 : 11;
}

// Row -1 addresses the whole column. The grid's current row stays at -1 afterwards, so a caller
// sets the row again before it touches a single cell.
void CADfrmBarlst::zgridhidecol(int col, bool hidden) {
    zgrid.setRow(-1);
    zgrid.setCol(col);
    zgrid.setColHidden(hidden);
}

void CADfrmBarlst::zgridhidecolundo(int col) { zgridhidecol(col, false); }

// Builds the whole layout afresh and can be run again after a mode changes: comment boxes already
// made are kept and the highlighted row is forgotten. Each guarded group fails by itself, so one
// setting the grid refuses does not stop the groups after it.
void CADfrmBarlst::setupgrid() {
    const auto& s = app::state();
    const bool xrq = s.settings.opt600;
    zgrid.setReDraw(false);
    skipfailure([&] {
        zgrid.setFontName("courier");
        zgrid.setFontSize(12);
        zgrid.setFontBold(false);
        zgrid.setColsFrozen(22);
        zgrid.setEditModeReplace(true);
        zgrid.setEditEnterAction(platform::EditEnterActionNext);
        zgrid.setUserResize(platform::UserResizeNone);
        zgrid.setScrollBars(platform::ScrollBarsNone);
        zgrid.setGrayAreaBackColor(platform::vbButtonFace);
    });
    skipfailure([&] { setprompts(); });
    setvalueforxor25lines();
    skipfailure([&] {
        zgrid.setMaxCols(gridcolumns);
        zgrid.setMaxRows(pagesize);
    });
    skipfailure([&] { makecommentboxes(); });
    // The colour block: the whole grid, then in recut entry the three
    // recut columns on top; only the last block gets the cell borders.
    skipfailure([&] {
        // The painting below works on c1 to c2 by reference. Normal entry paints columns 1 to 43
        // and borders them; recut entry paints 1 to 43, clears the borders, then paints 41 to 43
        // again, and the border call at the end sees those two numbers.
        int c1 = 1, c2 = gridcolumns;
        platform::Color back = tools::gridcolorselected(), fore = tools::gridcolorwhite(),
                        locked = tools::gridcolorcyan();
        if (accessoriesshown) back = platform::rgb(0, 255, 255), fore = locked = platform::rgb(0, 0, 0);
        auto colour = [&] {
            zgrid.setBlockMode(true);
            zgrid.setRow(1);
            zgrid.setRow2(pagesize);
            zgrid.setCol(c1);
            zgrid.setCol2(c2);
            zgrid.setBackColor(back);
            zgrid.setForeColor(fore);
            zgrid.setLockBackColor(back);
            zgrid.setLockForeColor(locked);
            zgrid.setBlockMode(false);
        };
        colour();
        if (recuttingon) {
            zgrid.SetCellBorder(-1, -1, -1, -1,
                                platform::CellBorderLeft | platform::CellBorderRight | platform::CellBorderTop |
                                    platform::CellBorderBottom,
                                platform::vbBlack, platform::CellBorderStyleNone);
            c1 = 41, c2 = 43;
            back = platform::rgb(0, 255, 255), fore = platform::rgb(0, 0, 0), locked = platform::rgb(0, 255, 0);
            colour();
        }
        zgrid.SetCellBorder(c1, 1, c2, pagesize,
                            platform::CellBorderLeft | platform::CellBorderRight | platform::CellBorderTop |
                                platform::CellBorderBottom,
                            platform::vbBlack, platform::CellBorderStyleSolid);
    });
    // The block above painted over the active row's colour. With the old row number kept,
    // zactivaterowcolsetbackgroundcolormaybe would take that row as already coloured and skip it.
    highlightedgridrow = 0;
    for (int col = 1; col <= gridcolumns; ++col) {
        skipfailure([&] {
            Column c = columns[col];
            std::string header = c.header;
            if (col == 1 && s.cad.relfieldoption) header = "Rel", c.width = 5, c.limit = 4;
            if ((col == 3 || col == 17) && Epcolindex() != col) header = "";
            if (col == 12 && xrq) header = "Rq", c.width = 4, c.limit = 3;
            if (col == 13 && xrq) c.right = false;
            if (col == 16) c.locked = accessoriesshown;
            zgrid.setColWidth(col, c.width);
            // Row -1 applies the limit, alignment and lock to all rows of the column; the heading
            // goes to row 0.
            zgrid.setRow(-1);
            zgrid.setCol(col);
            zgrid.setTypeMaxEditLen(c.limit);
            zgrid.setTypeHAlign(c.right ? platform::TypeHAlignRight : platform::TypeHAlignLeft);
            zgrid.setLock(c.locked);
            zgrid.SetText(col, 0, header);
        });
    }
    skipfailure([&] { setmodevisible(); });
    zgrid.setReDraw(true);
    skipfailure([&] { zgrid.ZOrder(0); });
    skipfailure([&] { Somebuttonsset(); });
    // Comes after the column loop, which sets each column's lock anew and would undo a lock on the
    // whole grid.
    skipfailure([&] { readonlylockgridmaybe(); });
}

void CADfrmBarlst::makecommentboxes() {
    // Only adds boxes: element 0 is made as a filler so that index and grid row agree, and boxes
    // from an earlier call keep their handlers. Going from 25 rows to 30 makes numbers 26 to 30;
    // going back to 25 makes none and hides those five.
    for (int32_t i = static_cast<int32_t>(txtComment.size()); i <= pagesize; ++i) {
        txtComment.push_back(std::make_unique<platform::TextBox>(*this, "txtComment(" + std::to_string(i) + ")"));
        if (i > 0) {
            platform::TextBox& box = *txtComment.back();
            // The row number is captured by value, as a box serves the same grid row for as long
            // as it exists.
            box.onKeyDown = [this, i](int& keycode, int shift) {
                commentkeyevent(i, [&] { txtComment_KeyDown(i, keycode, shift); });
            };
            box.onKeyPress = [this, i](int& keyascii) {
                commentkeyevent(i, [&] { txtComment_KeyPress(i, keyascii); });
            };
            box.onLostFocus = [this, i] { skipfailure([&] { txtComment_LostFocus(i); }); };
            box.onChange = [this, i] { skipfailure([&] { txtComment_Change(i); }); };
            box.onGotFocus = [this, i] { skipfailure([&] { txtComment_GotFocus(i); }); };
            box.onClick = [this, i] { skipfailure([&] { txtComment_Click(i); }); };
        }
        if (const auto* d = designedcontrol("txtComment")) txtComment.back()->Move(d->left, d->top, d->width, d->height);
    }
    // Rows a smaller page no longer has keep no box in sight.
    for (std::size_t i = static_cast<std::size_t>(std::max(pagesize, 0)) + 1; i < txtComment.size(); ++i)
        if (txtComment[i]) txtComment[i]->setVisible(false);
}

// The columns that a setting moves are shown again when it changes back.
void CADfrmBarlst::setmodevisible() {
    const auto& s = app::state();
    const bool xrq = s.settings.opt600;
    const bool hidecutlen = s.cad.hidecutlen;
    const bool acc = accessoriesshown;
    zgrid.setDisplayRowHeaders(false);
    // A column may be set more than once below, and the last call decides. Column 19 is first
    // hidden for hidecutlen and then settled by acc || hidecutlen, so leaving the accessories view
    // brings it back only when the cut length is not hidden.
    for (int col : {4, 10, 14}) zgridhidecol(col);
    zgridhidecol(Epcolindex() == 17 ? 3 : 17);
    if (Epcolindex() == 3) zgridhidecolundo(3);
    for (int col : {22, 24}) zgridhidecol(col);
    for (int col : {7, 8}) zgridhidecol(col, xrq);
    for (int col : {12, 13}) zgridhidecol(col, !xrq);
    if (hidecutlen) zgridhidecol(19);
    zgridhidecol(37);
    if (Epcolindex() == 17) zgridhidecol(17, acc);
    zgridhidecol(11, acc);
    for (int col : {18, 20, 21, notecol}) zgridhidecol(col, acc);
    zgridhidecol(19, acc || hidecutlen);
    for (int col = 25; col <= 36; ++col) zgridhidecol(col, acc);
    for (int col = 38; col <= 40; ++col) zgridhidecol(col, !acc);
    for (int col = 41; col <= 43; ++col) zgridhidecol(col);
}

void CADfrmBarlst::readonlylockgridmaybe() {
    auto& s = app::state();
    // Works in one direction: nothing here unlocks the cells or enables the buttons again when
    // neither condition holds.
    if (!s.core.readonlysession && !exchange::edbactive()) return;
    skipfailure([&] { platform::lockcells(zgrid, 1, true); });
    s.settings.verticaldims = false;
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &cmdMiscmenu, &cmdSavefile, &cmdAutocadcall, &cmdStretchedit, &cmdSetup, &cmdCopycallouts,
             &cmdScadpreferenceline12onoff, &cmdInsertbendtypes, &cmdTextht, &cmdMatlistonoff, &cmdZorva97})
        skipfailure([&] { c->setEnabled(false); });
}

// ---------------------------------------------------------------- the array

int32_t CADfrmBarlst::lastline() const {
    return static_cast<int32_t>(app::state().detailing.barlist.size()) - 1;
}

// Resizes the list so that line number last is its end: 12 gives 13 elements, keeps the lines up
// to 12 and adds default ones if there were fewer. At 0 or less everything is dropped for one
// cleared line, and the caller's variable becomes 1. References to lines taken before the call
// must not be used after it.
void CADfrmBarlst::resetarraytotallines(int32_t& last) {
    auto& lines = barlist();
    if (last > 0) {
        lines.resize(static_cast<std::size_t>(last) + 1);
    } else {
        last = 1;
        lines.assign(2, datafiles::Barline{});
        bending::clearbarline(lines[1]);
    }
    // Only the end line gets its number here; after lines are inserted or removed further up,
    // renumberlines has to run.
    lines[static_cast<std::size_t>(last)].line = last;
    skipfailure([&] { txtWhichline.setText(" " + std::to_string(last) + " Line" + (last == 1 ? "" : "s")); });
    skipfailure([&] {
        vsbCurrenttopindex.setMin(1);
        vsbCurrenttopindex.setMax(last);
    });
}

void CADfrmBarlst::renumberlines() {
    auto& lines = barlist();
    // The flag is worked out again from the whole list, so it falls back to false once the last
    // accessory line is gone. After the first hit no further line is tested.
    hasaccessorylines = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        lines[i].line = static_cast<int32_t>(i);
        if (!hasaccessorylines) hasaccessorylines = bending::isaccsizeline(lines[i]);
    }
}

// ---------------------------------------------------------------- line and row arithmetic

int32_t CADfrmBarlst::pagetopforline(int32_t line) const { return platform::pagetopfor(topline(), pagesize, line); }

int32_t CADfrmBarlst::gridrowforline(int32_t line) const { return platform::gridrowfor(topline(), pagesize, line); }

int32_t CADfrmBarlst::lineforgridrow(int32_t row) const { return platform::itemforgridrow(topline(), row, lastline()); }

// Pages are counted from the current top line, so an answer no longer holds once the page has
// moved.
bool CADfrmBarlst::samescreen(int32_t a, int32_t b) const { return pagetopforline(a) == pagetopforline(b); }

// ---------------------------------------------------------------- paging

void CADfrmBarlst::settopline(int32_t line) {
    // The maximum is only raised here, before the value is clamped to it; lowering it is left to
    // resetarraytotallines. Counting at least one line keeps the clamp's bounds in order for an
    // empty list.
    const int32_t last = std::max(lastline(), 1);
    if (vsbCurrenttopindex.min() != 1) vsbCurrenttopindex.setMin(1);
    if (vsbCurrenttopindex.max() < last) vsbCurrenttopindex.setMax(last);
    vsbCurrenttopindex.setValue(std::clamp(line, 1, vsbCurrenttopindex.max()));
}

void CADfrmBarlst::vsbCurrenttopindex_Change() {
    // While the grid is hidden, a changed value stays in the scroll bar but draws nothing.
    if (!zgrid.visible()) return;
    int32_t v = vsbCurrenttopindex.value();
    if (v < 1) v = 1;
    // One past the end is allowed, for the empty row in which a new line starts: with 10 lines, 11
    // stands and 12 becomes 11.
    if (v > lastline() + 1) v = lastline() + 1;
    if (v != vsbCurrenttopindex.value()) {
        // The change event of the corrected value draws the page.
        skipfailure([&] { settopline(v); });
        return;
    }
    skipfailure([&] { zgrid.SetFocus(); });
    showpageforline(v);
}

// Brings the line's page into view, or redraws the current page if the line is on it. A page turn
// goes through settopline, whose change event calls this method again with the new top line; that
// inner call draws, and the outer one returns because its t is out of date. If the scroll bar did
// not move, the old page is redrawn.
void CADfrmBarlst::showpageforline(int32_t line) {
    const int32_t t = topline();
    if (!samescreen(line, t)) {
        skipfailure([&] { zgrid.setLeftCol(firstscrolledcol); });
        const int32_t top = pagetopforline(line);
        if (top != t) {
            skipfailure([&] { settopline(top); });
            if (topline() != t) return;
        }
    }
    zgrid.setReDraw(false);
    // Rows past the end of the list are written too: linecelltext gives them empty text, which
    // wipes what an earlier page left there.
    for (int32_t i = t; i <= t + pagesize - 1; ++i) skipfailure([&] { linetogridrow(i); });
    zgrid.setReDraw(true);
}

// With opt056 on, replaces the codes \1 to \9 by the text from the 41st character on of parmslines
// 57 to 65, so \3 takes entry 59. A missing entry, or one of 40 characters or fewer, replaces its
// code with nothing. fractionglyphs is applied whether the setting is on or off.
std::string CADfrmBarlst::Shorthandmaybe(const std::string& text) const {
    const auto& s = app::state().settings;
    std::string result = text;
    if (s.opt056 && result.find('\\') != std::string::npos) {
        for (int i = 1; i <= 9; ++i) {
            const std::size_t n = static_cast<std::size_t>(56 + i);
            std::string value;
            if (n < s.parmslines.size() && s.parmslines[n].size() > 40) value = app::trimnulls(s.parmslines[n].substr(40));
            app::replacetextref(result, "\\" + std::to_string(i), value);
        }
    }
    return cad::fractionglyphs(result);
}

void CADfrmBarlst::linetogridrow(int32_t line) {
    // A line off the page is quietly ignored, so a caller can pass a line it has changed without
    // checking where it is.
    if (!samescreen(line, topline())) return;
    const int32_t row = gridrowforline(line);
    if (row < 1 || row > pagesize) return;
    zgrid.setRow(row);
    const int32_t last = lastline();
    // The comment box shows the expanded comment; showing stores nothing,
    // so a line nobody edited is never rewritten by its display.
    skipfailure([&] {
        if (static_cast<std::size_t>(row) >= txtComment.size() || !txtComment[row]) return;
        platform::TextBox& box = *txtComment[row];
        const auto& lines = barlist();
        if (line >= 1 && line <= last && functioncodes::iscommentline(lines[static_cast<std::size_t>(line)])) {
            const std::string text =
                app::rtrimnulls(Shorthandmaybe(lines[static_cast<std::size_t>(line)].commentexpanded.raw()));
            Settxtcomment(row);
            box.setText(text);
            box.setSelStart(static_cast<int>(text.size()));
        } else {
            box.setText("");
            box.setVisible(false);
        }
    });
    for (int col = 1; col <= gridcolumns; ++col) {
        // Each cell has its own guard, so one that fails leaves the rest of the row to be drawn.
        skipfailure([&] {
            zgrid.setCol(col);
            zgrid.SetText(col, row, linecelltext(line, col));
            colorcelliftaglencutlenentered(row, col, line);
            colorcellifholdthisdimension(row, col, line, 0, 0);
            colorcelllinenumbermaybe(row, col, line);
        });
    }
}

void CADfrmBarlst::Settxtcomment(int32_t row) {
    if (row < 1 || static_cast<std::size_t>(row) >= txtComment.size() || !txtComment[row]) return;
    platform::TextBox& box = *txtComment[row];
    skipfailure([&] {
        box.ZOrder(0);
        box.setVisible(true);
        box.setFontSize(12);
    });
    // Over the row, from the Code column on: 21 twips below the grid's top
    // edge and one row height a row (the heading row included), the rows
    // from 30 on a little lower as the grid draws them. The Code column's
    // left edge is the sum of the shown columns before it, each in whole
    // pixels as the screen draws them.
    skipfailure([&] {
        // Rounding column by column matters: at 15 twips a pixel, two columns of 100 twips take
        // 105 each and the edge lies at 210, where rounding their sum would give 195.
        constexpr int pixel = platform::twipsperpixel;
        auto whole = [](int twips) { return static_cast<int>(std::lround(twips / double(pixel))) * pixel; };
        int left = 0;
        for (int col = 0; col < 11; ++col) left += whole(zgrid.colwidthtwips(col));
        const int rowheight = whole(zgrid.rowheighttwips(1));
        // Rows 30 to 39 get 5 twips extra, rows from 40 on get 5 + 10 = 15.
        const int top = 21 + row * rowheight + (row >= 30 ? 5 : 0) + (row >= 40 ? 10 : 0);
        const int width = std::max(zgrid.width() - left - 2 * pixel, 15 * pixel);
        box.Move(zgrid.left() + pixel + left, zgrid.top() + top, std::min(width, 6768), rowheight);
    });
    skipfailure([&] {
        // The box copies the colour of the Code cell under it, so this method has to run again
        // after the row is repainted; zactivaterowcolsetbackgroundcolormaybe does that for the row
        // it leaves.
        zgrid.setRow(row);
        zgrid.setCol(11);
        box.setBackColor(zgrid.backColor());
        const int32_t colour = cad::commentcolour();
        box.setForeColor(colour > 0 ? static_cast<platform::Color>(colour) : tools::gridcolorwhite());
        box.setMaxLength(50);
        box.setSelStart(static_cast<int>(box.text().size()));
        box.setEnabled(!app::state().core.readonlysession);
    });
}

void CADfrmBarlst::colorcelliftaglencutlenentered(int32_t row, int col, int32_t line) {
    if (col != 18 && col != 19) return;
    // The plain colour is written too, since the cell may still carry the highlight of the line
    // shown there before.
    platform::Color colour = tools::gridcolorwhite();
    // A failing test shows the highlight.
    if (!skipfailure([&] {
            if (line < 1 || line > lastline()) return;
            const auto& b = barlist()[static_cast<std::size_t>(line)];
            if (bending::linehasbend(b) &&
                ((col == 18 && b.taglenentered != 0) || (col == 19 && b.cutlenentered != 0)))
                colour = tools::gridcolorcyan();
        }))
        colour = tools::gridcolorcyan();
    zgrid.setRow(row);
    zgrid.setCol(col);
    zgrid.setForeColor(colour);
}

void CADfrmBarlst::colorcelllinenumbermaybe(int32_t row, int col, int32_t line) {
    if (col != 9) return;
    const int32_t colour = cad::linenumbercolour();
    if (colour <= 0 || line < 1 || line > lastline()) return;
    zgrid.setRow(row);
    zgrid.setCol(col);
    // setupgrid gives locked cells a text colour of their own, so the cell is unlocked for the
    // line-number colour to show. A number typed there is not taken over: celltexttoline stores
    // the line's own index.
    zgrid.setLock(false);
    zgrid.setForeColor(static_cast<platform::Color>(colour));
}

// ---------------------------------------------------------------- the active cell

bool CADfrmBarlst::endcelltyping() {
    if (!zgrid.editing()) return false;
    // Making the active cell active again ends the typing with its change event.
    skipfailure([&] { zgrid.SetActiveCell(zgrid.activeCol(), zgrid.activeRow()); });
    return true;
}

// The order is: end the typing, leave the old line, grow the list if needed, fit the row to the
// page, then place the cursor. The row may be 0 or page size + 1, which asks for the page above or
// below.
void CADfrmBarlst::zactivaterowcol(int32_t row, int col) {
    // What was typed in the cell being left reaches its line before the
    // line is left, whichever key or command moves the cursor.
    endcelltyping();
    skipfailure([&] { lstMats.setVisible(false); });
    skipfailure([&] { zactivaterowcolsetbackgroundcolormaybe(row); });
    int32_t last = lastline();

    // Leaving the last line after editing it: a new line follows it.
    if (pendingnewline != 0 && pendingnewline == last + 1 && col == 11 &&
        lineforgridrow(row) == pendingnewline - 1) {
        int32_t grown = last + 1;
        resetarraytotallines(grown);
        skipfailure([&] { setsomefieldssameaslineabove(grown); });
        pendingnewline = 0;
        skipfailure([&] { linetogridrow(grown); });
        zactivateindex(grown, col);
        return;
    }

    // A move off the top of the page stores 0 below, although the cursor ends up in row 1.
    if (currentgridrow == 0) currentgridrow = 1;
    const int32_t line = lineforgridrow(row);
    int32_t w = 0;
    // A secondeditedcallno other than 0 makes the leaving checks run even when the cursor stays in
    // its row.
    if (line >= 1 && line <= last + 1 && (row != currentgridrow || secondeditedcallno != 0)) {
        leavinglinebusy = true;
        // The new row is stored before Leavingline runs, and v keeps the old one. After a full
        // page turn downward currentgridrow can still be page size + 1, which stands for row 1 of
        // the page now shown: with 30 rows, 31 - 30 = 1.
        int32_t v = currentgridrow;
        currentgridrow = row;
        if (v > pagesize) v -= pagesize;
        w = lineforgridrow(v);
        skipfailure([&] { Leavingline(w); });
        leavinglinebusy = false;
    }
    currentgridrow = row;

    // The empty row after the last line becomes a new line.
    if (line == last + 1) {
        int32_t grown = line;
        resetarraytotallines(grown);
        skipfailure([&] { setsomefieldssameaslineabove(grown); });
        skipfailure([&] { linetogridrow(grown); });
        last = lastline();
    }

    const int32_t t = topline();
    if (t + pagesize > last && row > gridrowforline(last)) row = gridrowforline(last);
    if (row < 1) {
        if (t - pagesize < 1) return;  // nothing above the first page: the cursor stays
        settopline(t - pagesize);
        row = 1;
    }
    if (row > pagesize && t + pagesize <= last) {
        if (cad::scrollonelineatend() && t + pagesize == last) {
            if (w != last - 1) {
                leavinglinebusy = true;
                skipfailure([&] { Leavingline(last - 1); });
                leavinglinebusy = false;
            }
            settopline(t + 1);
            row = pagesize;
        } else {
            settopline(t + pagesize);
            row = 1;
        }
    }
    // The active-row colour goes where the cursor ends up, a new line included.
    if (highlightedgridrow != row) skipfailure([&] { zactivaterowcolsetbackgroundcolormaybe(row); });

    zgrid.setRow(row);
    const int32_t shown = lineforgridrow(row);
    // The comment box covers the row from the Code column on, so the cells to the right of that
    // column cannot take the cursor on a comment line.
    if (col > 11 && shown >= 1 && shown <= lastline() &&
        functioncodes::iscommentline(barlist()[static_cast<std::size_t>(shown)]))
        col = 11;
    zgrid.setCol(col);
    skipfailure([&] { zgrid.SetActiveCell(col, row); });
    // The column is read back from the grid, so the prompt matches the cell that is really active.
    skipfailure([&] { zpromptit(zgrid.activeCol()); });
}

void CADfrmBarlst::zactivateindex(int32_t line, int col) {
    const int32_t last = lastline();
    if (line < 1) line = 1;
    if (line > last) line = last;
    // gridrowforline counts from the current top line, so the page has to turn before the row is
    // asked for.
    if (!samescreen(topline(), line)) settopline(pagetopforline(line));
    zactivaterowcol(gridrowforline(line), col);
}

void CADfrmBarlst::zactivaterowcolsetbackgroundcolormaybe(int32_t row) {
    const auto& s = app::state().settings;
    if (accessoriesshown || s.activecellcolour == -1) return;
    if (row > pagesize) row = 1;
    const int32_t line = lineforgridrow(row);
    if (line < 1 || line > lastline() || highlightedgridrow == row) return;
    zgrid.setReDraw(false);
    // Sets the locked back colour as well, because some columns are locked and would otherwise
    // keep the old one.
    auto paint = [&](int32_t r, platform::Color colour) {
        zgrid.setBlockMode(true);
        zgrid.setRow(r);
        zgrid.setRow2(r);
        zgrid.setCol(1);
        zgrid.setCol2(gridcolumns);
        zgrid.setBackColor(colour);
        zgrid.setLockBackColor(colour);
        zgrid.setBlockMode(false);
    };
    // The old row is repainted first and in its own guard, so a failure there does not keep the
    // new row from getting its colour.
    skipfailure([&] {
        if (highlightedgridrow < 1 || highlightedgridrow > pagesize) return;
        paint(highlightedgridrow, tools::gridcolorselected());
        // The recut columns keep their own colour.
        if (recuttingon) {
            zgrid.setBlockMode(true);
            zgrid.setRow(highlightedgridrow);
            zgrid.setRow2(highlightedgridrow);
            zgrid.setCol(41);
            zgrid.setCol2(43);
            zgrid.setBackColor(platform::rgb(0, 255, 255));
            zgrid.setLockBackColor(platform::rgb(0, 255, 255));
            zgrid.setBlockMode(false);
        }
        const int32_t old = lineforgridrow(highlightedgridrow);
        if (old >= 1 && old <= lastline() && functioncodes::iscommentline(barlist()[static_cast<std::size_t>(old)]))
            Settxtcomment(highlightedgridrow);
    });
    skipfailure([&] {
        platform::Color colour = static_cast<platform::Color>(s.activecellcolour);
        // A setting of 0, or the white grid, selects the system colour; -1 has already ended the
        // method above.
        if (s.activecellcolour == 0 || s.whitegrid) colour = tools::gridcolorsystem();
        paint(row, colour);
    });
    highlightedgridrow = row;
    zgrid.setReDraw(true);
}

void CADfrmBarlst::zpromptit(int col) {
    // A column without a prompt leaves the previous text standing.
    if (col < 1 || col > 50 || static_cast<std::size_t>(col) >= columnprompts.size()) return;
    FieldPrompt.setText(columnprompts[static_cast<std::size_t>(col)]);
}

void CADfrmBarlst::markrepeatedonpage(int32_t line, bool& found, std::vector<int32_t>& list) {
    found = false;
    const auto& lines = barlist();
    const int32_t last = lastline();
    if (line < 1 || line > last || lines[static_cast<std::size_t>(line)].mark.isblank()) return;
    const auto& mark = lines[static_cast<std::size_t>(line)].mark;
    std::size_t n = 0;
    const int32_t t = topline();
    for (int32_t i = t; i <= t + pagesize - 1 && i <= last; ++i) {
        if (i == line || i < 1 || !(lines[static_cast<std::size_t>(i)].mark == mark)) continue;
        found = true;
        ++n;
        if (list.size() <= n) list.resize(n + 1);
        list[n] = i;
    }
}

}  // namespace detailing
