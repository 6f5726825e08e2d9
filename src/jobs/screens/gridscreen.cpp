/*
 * Shows a long record array one page at a time, with the scroll bar's value as the first record on
 * the page, so grid row r stands for record topindex() + r - 1. Derived screens supply the records
 * and react to edits through virtual methods. Pages are turned by setting the scroll bar, whose
 * change event repaints the rows through showpagefor. Keys and clicks mostly end in
 * zactivaterowcol, which may add a blank record, turn the page, place the active cell and then
 * shade its row. Typed text goes to the derived screen through aroweditedperformallchanges.
 */
#include "jobs/screens/gridscreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/language/arrays.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/settings/settings.h"
#include "exchange/jobtracker.h"
#include "platform/forms/ui.h"
#include "tools/screens/columnlayoutcheck.h"

namespace jobs {

// Only 1 to 50 lines are accepted: 50 stays 50, while 0 and 51 both give 25.
int32_t pagesizefor(int32_t screenlines) {
    return screenlines < 1 || screenlines > 50 ? 25 : screenlines;
}

// The handlers call virtual methods when the events come, so a derived screen's overrides are
// reached. The column map is filled here so that it can be used before any layout is read.
GridScreen::GridScreen(std::string name, int32_t columncodes) : Form(std::move(name)), rmcolcount(columncodes) {
    vsbCurrenttopindex.Move(0, 0, 255, 2000);
    zgrid.onKeyDown = [this](int& keycode, int shift) { step([&] { zgrid_KeyDown(keycode, shift); }); };
    zgrid.onKeyPress = [this](int& keyascii) { step([&] { zgrid_KeyPress(keyascii); }); };
    zgrid.onClick = [this](int col, int row) { step([&] { zgrid_Click(col, row); }); };
    zgrid.onDblClick = [this](int col, int row) { step([&] { zgrid_DblClick(col, row); }); };
    zgrid.onRightClick = [this](int clicktype, int col, int row, double x, double y) {
        step([&] { zgrid_RightClick(clicktype, col, row, x, y); });
    };
    zgrid.onChange = [this](int col, int row) { step([&] { zgrid_Change(col, row); }); };
    vsbCurrenttopindex.onChange = [this] { step([&] { vsbCurrenttopindex_Change(); }); };
    rmNTOcolnoset();
}

// Callers may ask for a position beyond either end; it lands on the nearest end of the scroll bar.
void GridScreen::setvalue(int32_t value) {
    if (value < vsbCurrenttopindex.min()) value = vsbCurrenttopindex.min();
    if (value > vsbCurrenttopindex.max()) value = vsbCurrenttopindex.max();
    vsbCurrenttopindex.setValue(value);
}

// Page arithmetic -----------------------------------------------------------

int32_t GridScreen::pagetopfor(int32_t index) const { return platform::pagetopfor(topindex(), pagesize, index); }

int32_t GridScreen::gridrowfor(int32_t index) const { return platform::gridrowfor(topindex(), pagesize, index); }

int32_t GridScreen::recordforgridrow(int32_t row) const {
    return platform::itemforgridrow(topindex(), row, recordcount());
}

bool GridScreen::samescreen(int32_t a, int32_t b) const { return pagetopfor(a) == pagetopfor(b); }

// An index on the current page repaints the rows in place. For another page the scroll bar is
// moved, and its change event calls back here with the bar's own value, which takes the first
// branch and ends the round.
void GridScreen::showpagefor(int32_t index) {
    if (samescreen(index, topindex())) {
        zgrid.setReDraw(false);
        const int32_t first = topindex();
        // The loop covers the full page even when the records end earlier, so recordtogridrow must
        // cope with indexes beyond recordcount().
        for (int32_t i = first; i <= first + pagesize - 1; ++i) step([&] { recordtogridrow(i); });
        zgrid.setReDraw(true);
        return;
    }
    step([&] { leftmostcolpermodeset(); });
    step([&] { setvalue(pagetopfor(index)); });
}

void GridScreen::vsbCurrenttopindex_Change() {
    // While the grid is hidden, moving the scroll bar repaints nothing.
    if (!zgrid.visible()) return;
    const int32_t n = recordcount();
    int32_t v = vsbCurrenttopindex.value();
    if (v < 0) v = 1;
    // One position past the last record is allowed, as room for a record still to be added.
    if (v > n + 1) v = n + 1;
    if (v != vsbCurrenttopindex.value()) {
        setvalue(v);
        return;  // the change just raised has shown the page
    }
    step([&] { zgrid.SetFocus(); });
    showpagefor(v);
}

// Activation ----------------------------------------------------------------

void GridScreen::zactivaterowcol(int row, int col) {
    const int32_t p = pagesize;
    int32_t r = row < 1 ? 1 : row;
    int c = col < 1 ? 1 : col;
    int32_t n = recordcount();
    int32_t i = recordforgridrow(r);
    if (i > n + 1) i = n + 1;
    // The row after the last record: one empty record, never after an empty one.
    if (i == n + 1 && n >= 1 && !recordisblank(n)) {
        step([&] {
            int32_t grown = n + 1;
            resetarraytotallines(grown);
            recordtogridrow(i);
        });
        // The array may have grown, so the count is taken again before the row limits below depend
        // on it.
        n = recordcount();
    }
    // Keeps the cell off the empty rows after the last record: with 25 rows, top record 26 and 30
    // records, row 9 becomes row 5.
    if (topindex() + p > n && r > gridrowfor(n)) r = gridrowfor(n);
    // The row started at 1 or more, so this is reached only when the last record lies above the
    // page, as after deletions. The page then goes back by one if it can.
    if (r < 1) {
        if (topindex() - p >= 1) {
            showpagefor(topindex() - p);
            r = 1;
        }
    }
    if (r > p) {
        if (topindex() + p <= n) {
            // Both branches land on record topindex() + p. With 25 rows and top 1, 26 records
            // scroll by one line and keep the bottom row, while 40 records turn to top 26 and row
            // 1.
            if (topindex() + p == n) {
                step([&] { setvalue(topindex() + 1); });
                r = p;
            } else {
                step([&] { setvalue(topindex() + p); });
                r = 1;
            }
        }
    }
    if (c < 1) c = 1;
    if (r < 1) r = 1;
    if (r > p) r = p;
    // The row is now within 1 to p. The cell is placed before shading and prompt, and
    // afteractivation comes last so that a derived screen can add to the finished state.
    zgrid.SetActiveCell(c, r);
    step([&] { zactivaterowcolsetbackgroundcolor(r); });
    step([&] { zpromptit(c); });
    step([&] { afteractivation(r, c); });
}

void GridScreen::afteractivation(int /*row*/, int col) {
    if (col == Leftmostcolpermode()) leftmostcolpermodeset();
}

void GridScreen::zactivateindex(int32_t index, int col) {
    const int32_t n = recordcount();
    // The upper limit is applied first, so an empty array gives index 1 and not 0.
    if (index > n) index = n;
    if (index < 1) index = 1;
    if (!samescreen(index, topindex())) {
        step([&] { setvalue(pagetopfor(index)); });
        showpagefor(topindex());
    }
    // The grid row is worked out only after the page has turned, because it depends on topindex().
    zactivaterowcol(gridrowfor(index), col);
}

void GridScreen::zactivaterowcolsetbackgroundcolor(int32_t row) {
    if (shadingoff()) return;
    const int32_t p = pagesize;
    const int32_t u = row > p ? 1 : row;
    const int32_t i = recordforgridrow(u);
    // lastcoloredrow is a grid row, not a record, so a page turn that lands on the same row keeps
    // its shading.
    if (i < 1 || i > recordcount() || u == lastcoloredrow) return;
    const int lastcol = zgrid.maxCols();
    zgrid.setReDraw(false);
    auto paint = [&](int32_t r, platform::Color color) {
        zgrid.setBlockMode(true);
        zgrid.setCol(1);
        zgrid.setCol2(lastcol);
        zgrid.setRow(r);
        zgrid.setRow2(r);
        zgrid.setBackColor(color);
        zgrid.setBlockMode(false);
    };
    if (lastcoloredrow >= 1 && lastcoloredrow <= p) paint(lastcoloredrow, unshadedcolor());
    const int depth = shadingdepth();
    // Depths 1 to 9 darken in steps of ten, so depth 3 gives 215; any other depth gives the
    // lightest value, 245.
    const int d = depth >= 1 && depth <= 9 ? 245 - 10 * depth : 245;
    paint(u, shadedcolor(d));
    lastcoloredrow = u;
    zgrid.setReDraw(true);
}

void GridScreen::leftmostcolpermodeset() {
    // Back to the left edge without a redraw of its own.
    const bool redraw = zgrid.reDraw();
    zgrid.setReDraw(false);
    // Takes the larger of the first unfrozen column and the leftmost permitted one: two frozen
    // columns and a leftmost column of 1 give 3.
    zgrid.setLeftCol(zgrid.colsFrozen() + 1 > Leftmostcolpermode() ? zgrid.colsFrozen() + 1 : Leftmostcolpermode());
    zgrid.setReDraw(redraw);
}

// Goes from grid column to column code to help text. A column or code out of range leaves the
// previous prompt standing.
void GridScreen::zpromptit(int col) {
    if (col < 1 || col > 50) return;
    if (col >= static_cast<int>(rmNTOcolno.size())) return;
    const int32_t code = rmNTOcolno[static_cast<std::size_t>(col)];
    if (code < 0 || code >= static_cast<int32_t>(fieldhelptexts.size())) return;
    FieldPrompt.setText(fieldhelptexts[static_cast<std::size_t>(code)]);
}

// Columns and the layout ----------------------------------------------------

void GridScreen::zgridhidecol(int col) {
    zgrid.setBlockMode(false);
    zgrid.setCol(col);
    zgrid.setColHidden(true);
}

bool GridScreen::iscolhidden(int col) const { return !zgrid.colshown(col); }

// Builds the map from grid column to column code. Without a custom layout column g carries code g.
// With one, the first entry whose element 5 is g supplies the code from element 2, and a column no
// entry claims gets 0.
void GridScreen::rmNTOcolnoset() {
    rmNTOcolno.assign(static_cast<std::size_t>(rmcolcount) + 1, 0);
    for (int32_t g = 1; g <= rmcolcount; ++g) {
        int32_t code = g;
        if (rmcustomlayout) {
            code = 0;
            for (int32_t k = 1; k <= app::ubound(rmlayout); ++k) {
                const auto& entry = rmlayout[static_cast<std::size_t>(k)];
                if (app::val(entry[5]) == g) {
                    code = static_cast<int32_t>(app::val(entry[2]));
                    break;
                }
            }
        }
        rmNTOcolno[static_cast<std::size_t>(g)] = code;
    }
}

// The reverse map, from code to grid column. It looks up the entry by position, which works
// because readlayout accepts only layouts whose entry k holds code k. If entry 7 has 3 in element
// 5, code 7 sits in column 3.
int32_t GridScreen::rmOTNcolno(int32_t code) const {
    if (!rmcustomlayout || code < 1 || code > app::ubound(rmlayout)) return code;
    return static_cast<int32_t>(app::val(rmlayout[static_cast<std::size_t>(code)][5]));
}

void GridScreen::rmcustomcollenset(int32_t code) {
    if (!rmcustomlayout || !customlengthapplies(code) || code < 1 || code > app::ubound(rmlayout)) return;
    const auto length = static_cast<int>(app::val(rmlayout[static_cast<std::size_t>(code)][6]));
    const int col = rmOTNcolno(code);
    zgrid.setBlockMode(false);
    zgrid.setRow(-1);
    zgrid.setCol(col);
    zgrid.setTypeMaxEditLen(length);
    // The column is two wider than the longest text allowed, so a length of 10 gives width 12.
    zgrid.setColWidth(col, length + 2);
}

void GridScreen::readlayout(const std::string& path) {
    // The flag stays off until every test has passed, so an early return makes rmOTNcolno hand
    // codes back unchanged.
    rmcustomlayout = false;
    rmlayout.assign(static_cast<std::size_t>(rmcolcount) + 1, datafiles::Columnlayout{});
    std::string title;
    step([&] { datafiles::estcompareoptions(path, rmlayout, title); });
    if (!tools::validatecolumnlayout(rmlayout, 0)) return;
    if (app::uppercase(app::trimnulls(title)) != "CUSTOM") return;
    // The two maps agree only when each entry places its own code, and the
    // first column keeps the job or release number; anything else would
    // store typing into another column's field.
    if (app::val(rmlayout[1][5]) != 1) return;
    for (int32_t k = 1; k <= rmcolcount; ++k)
        if (app::val(rmlayout[static_cast<std::size_t>(k)][2]) != k) return;
    rmcustomlayout = true;
    // Must follow the flag, which decides how the map is built.
    rmNTOcolnoset();
}

void GridScreen::adjustscrollbar(bool formload) {
    const int sbwidth = vsbCurrenttopindex.width();
    // Makes room for the scroll bar: a bar 255 wide takes 306 off the grid. Each call with
    // formload true narrows the grid again, so it belongs to loading only.
    if (formload) zgrid.setWidth(static_cast<int>(std::lround(zgrid.width() - 1.2 * sbwidth)));
    int left = zgrid.left() + zgrid.width();
    if (left > width()) left = width() - 2 * sbwidth;
    // Beside the data rows only, not the heading row.
    const double p = pagesize < 1 ? 1 : pagesize;
    const double gridheight = zgrid.height();
    // The grid height is split into p + 1 equal rows. With 25 rows and a height of 7800, the bar
    // starts 300 below the grid's top and is 7500 high.
    vsbCurrenttopindex.Move(left, static_cast<int>(std::lround(zgrid.top() + gridheight / (p + 1))), sbwidth,
                            static_cast<int>(std::lround(gridheight * p / (p + 1))));
}

void GridScreen::growgridformorerows(double& growth) {
    auto& s = app::state().settings;
    auto& ui = platform::ui();
    if (width() >= 0.9 * ui.screenwidth()) return;
    int32_t rows = s.jobscreenlines;
    // The present height is taken as 25 rows and a heading, 26 in all. At a height of 7800, 35
    // rows add 7800 * 0.994 * 10 / 26 = 2982.
    auto growthfor = [&](int32_t r) { return zgrid.height() * 0.994 * (r - 25) / 26; };
    double grown = growthfor(rows);
    // A short screen takes fewer rows, by fives, but never fewer than 25.
    while (rows > 25 && ui.screenheight() - top() <= height() + grown) {
        // Steps down to the next lower multiple of five: 38 becomes 35, then 30, then 25, where
        // the loop ends.
        rows = std::max<int32_t>(25, ((rows - 1) / 5) * 5);
        grown = growthfor(rows);
    }
    if (rows != s.jobscreenlines) {
        s.jobscreenlines = rows;
        step([&] {
            if (s.parmslines.size() > 566) {
                std::string& line = s.parmslines[566];
                // The first 40 characters are kept, padded if short; the reduced row count
                // replaces everything from character 41 on.
                line.resize(40, ' ');
                line += std::to_string(rows);
                line.resize(100, ' ');
            }
            datafiles::saveparms();
        });
        step([&] { datafiles::initsettings(); });
    }
    growth = grown;
    zgrid.setHeight(static_cast<int>(zgrid.height() + grown + 57.6));
    if (rows > 25) movecontrolsbelowgrid(growth);
}

// Call this after the grid has been enlarged: taking growth off the new bottom edge gives about
// the old one, and controls that start below it move down by the same amount. Controls beside or
// above the grid stay.
void GridScreen::movecontrolsbelowgrid(double growth) {
    const double edge = zgrid.top() + zgrid.height() - growth;
    for (platform::Control* c : controls()) {
        if (c == &zgrid) continue;
        if (c->top() > edge) step([&] { c->setTop(static_cast<int>(c->top() + growth)); });
    }
}

// Events --------------------------------------------------------------------

bool GridScreen::movingkey(int keycode) const {
    switch (keycode) {
        case platform::vbKeyUp:
        case platform::vbKeyDown:
        case platform::vbKeyPageUp:
        case platform::vbKeyPageDown:
        case platform::vbKeyHome:
        case platform::vbKeyEnd: return true;
        // Return moves only from the rightmost permitted column; elsewhere zgrid_KeyDown leaves it
        // to the grid.
        case platform::vbKeyReturn: return zgrid.activeCol() == Rightmostcolpermode();
        default: return false;
    }
}

void GridScreen::zgrid_KeyDown(int& keycode, int /*shift*/) {
    const int32_t p = pagesize;
    if (!app::inrange(static_cast<int16_t>(zgrid.activeRow()), p)) return;
    // The grid reports a key before the edit it ends: the typing goes into
    // the record first, so that a key that moves never loses it (the last
    // row would otherwise be rewritten from its record).
    if (zgrid.editing() && movingkey(keycode)) zgrid.SetActiveCell(zgrid.activeCol(), zgrid.activeRow());
    // Ending the edit can run change handlers, so the cell is read afterwards and its row checked
    // again.
    const int R = zgrid.activeRow();
    const int C = zgrid.activeCol();
    if (!app::inrange(static_cast<int16_t>(R), p)) return;
    const int32_t i = recordforgridrow(R);
    const int key = keycode;
    // Home and End are recorded in their own branches, which first need the previous key. One
    // press goes to the top or bottom of the page, a second in a row to the first or last records;
    // a typed character in between breaks the pair.
    if (key != platform::vbKeyHome && key != platform::vbKeyEnd) lastgridkey = key;
    switch (key) {
        case platform::vbKeyReturn:
            if (C == Rightmostcolpermode()) {
                keycode = 0;
                zactivaterowcol(R + 1, 1);
            }
            break;
        case platform::vbKeyHome:
            keycode = 0;
            step([&] { zgrid.SetFocus(); });
            if (lastgridkey == platform::vbKeyHome) showpagefor(1);
            zactivaterowcol(1, 1);
            lastgridkey = key;
            break;
        case platform::vbKeyEnd: {
            keycode = 0;
            if (lastgridkey == platform::vbKeyEnd) {
                const int32_t n = recordcount();
                // Fills the last page: 60 records and 25 rows give top record 36. With fewer
                // records than rows the page holding the last one is shown.
                if (n - p + 1 >= 1) step([&] { setvalue(n - p + 1); });
                else showpagefor(n);
            }
            zactivaterowcol(p, 1);
            lastgridkey = key;
            break;
        }
        case platform::vbKeyUp:
            if (R == 1) {
                if (uprewritesfirst()) step([&] { recordtogridcell(i, C); });
                step([&] { aroweditedperformallchanges(i, C); });
            }
            keycode = 0;
            // From record 1 this asks for index 0, which zactivateindex raises to 1.
            zactivateindex(i - 1, C);
            break;
        case platform::vbKeyDown:
            keycode = 0;
            if (R == p) {
                // Below the bottom row the page may turn, so the cell is rewritten from its record
                // first and the cursor starts at column 1.
                step([&] { recordtogridcell(i, C); });
                zactivaterowcol(R + 1, 1);
            } else {
                zactivaterowcol(R + 1, C);
            }
            break;
        case platform::vbKeyPageDown:
            keycode = 0;
            // The edit is applied before the page turns, since the repaint overwrites the cells
            // from the records.
            step([&] { aroweditedperformallchanges(i, C); });
            if (recordcount() > topindex() + p - 1) {
                showpagefor(topindex() + p);
                zactivaterowcol(1, 1);
            }
            break;
        case platform::vbKeyPageUp:
            keycode = 0;
            step([&] { aroweditedperformallchanges(i, C); });
            // From top record 30 with 25 rows this goes to 5; from 20 a full page would pass the
            // start, so it goes to 1.
            if (topindex() > p) step([&] { setvalue(topindex() - p); });
            else if (topindex() > 1) step([&] { setvalue(1); });
            zactivaterowcol(1, 1);
            break;
        case platform::vbKeyInsert:
            if (C == 1) {
                int32_t grown = recordcount() + 1;
                resetarraytotallines(grown);
                const int32_t a = topindex() + R - 1;
                // Copies from the end downwards so that no record is overwritten before it has
                // moved. Inserting at 3 of 5 moves 5 to 6, 4 to 5 and 3 to 4, then clears 3.
                for (int32_t k = recordcount(); k >= a + 1; --k) copyrecord(k, k - 1);
                if (a >= 1 && a <= recordcount()) clearrecord(a);
                showpagefor(topindex());
                app::beep();
            }
            break;
        case platform::vbKeyDelete:
            if (C == 1) {
                int32_t a = topindex() + R - 1;
                if (a < 1 || a > recordcount()) break;
                // A record with content goes to the derived screen's numbereddelete; only a blank
                // one is removed here, after a Yes.
                if (!recordisblank(a)) {
                    numbereddelete();
                    break;
                }
                if (platform::msgbox("Are you SURE", 292, "Delete Line " + app::strnumber(a)) != platform::vbYes)
                    break;
                deletearraylines(a, a);
                // Deleting the last line, say 30 of 30, leaves 29 records, so the cursor goes to
                // 29.
                if (a > recordcount()) a = recordcount();
                step([&] { setvalue(pagetopfor(a - 1)); });
                showpagefor(topindex());
                zactivaterowcol(gridrowfor(a), 1);
            }
            break;
        default:
            break;
    }
}

void GridScreen::zgrid_KeyPress(int& keyascii) {
    const int R = zgrid.activeRow();
    if (!app::inrange(static_cast<int16_t>(R), pagesize)) return;
    lastgridkey = 0;
    if (keyascii == '+' && plusmovesin(zgrid.activeCol())) {
        // Clearing the key keeps the plus out of the cell. Where plusmovesin says no, as
        // frmRelmaster does for the column of code 4, it is typed as usual.
        keyascii = 0;
        if (R == pagesize && plusrewriteslast()) {
            const int32_t i = recordforgridrow(R);
            step([&] { recordtogridcell(i, zgrid.activeCol()); });
        }
        zactivaterowcol(R + 1, 1);
    }
}

bool GridScreen::moveendederasure(int col, int row, int newrow) {
    // The exchange clears deletedrow whatever the outcome, so a deletion is recognised by one call
    // at most.
    return std::exchange(deletedrow, 0) == row && col == 1 && newrow == row;
}

void GridScreen::showrecordcount(platform::TextBox& box, const std::string& noun) const {
    int32_t count = 0;
    for (int32_t i = 1; i <= recordcount(); ++i)
        if (recordcounts(i)) ++count;
    // The suffix takes a 16-bit count, so it is capped at 32767; 40000 would otherwise turn
    // negative. The text itself shows the full count.
    box.setText(" " + std::to_string(count) + " " + noun +
                app::pluralsuffix(static_cast<int16_t>(std::min<int32_t>(count, 32767))));
}

void GridScreen::zgrid_Click(int col, int row) {
    // Row 0, the heading, is ignored; column 0 is accepted and becomes column 1 on activation.
    if (row >= 1 && col >= 0) zactivaterowcol(row, col);
}

void GridScreen::zgrid_DblClick(int col, int row) {
    if (row >= 1 && col >= 0) {
        // The row is activated first, so that the record opened is the one double-clicked.
        zgrid_Click(col, row);
        openrecordfromgrid();
    }
}

void GridScreen::zgrid_Change(int col, int row) {
    if (!app::inrange(static_cast<int16_t>(row), pagesize)) return;
    // What one change sends to the job tracker waits on a silent one once.
    exchange::Jtmround round;
    const int32_t i = recordforgridrow(row);
    step([&] { aroweditedperformallchanges(i, col); });
    // The index is checked against the count after the edit, which may have changed the number of
    // records.
    if (i >= 1 && i <= recordcount()) step([&] { recordchanged(i); });
}

}  // namespace jobs
