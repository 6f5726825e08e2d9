// Keys and typed cells of the bar-list grid: what every key does (moving
// between cells, rows and pages, inserting, duplicating and deleting lines,
// the generated lines of a function line), the change event that hands a
// cell to the row entry, and the test of whether a typed cell changes its
// line at all.
#include <cmath>

#include "app/language/numbers.h"
#include "app/language/numerictexts.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/dimensions/dimletters.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "bending/lengths/linelengths.h"
#include "cad/preferences/cadpreflines.h"
#include "cad/picks/lengthcalculator.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/functionlines.h"
#include "exchange/sqlmirror.h"
#include "functioncodes/engine/functiongroups.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

namespace {

using platform::skipfailure;
using platform::Cursor;

constexpr int keyenter = 13, keypageup = 33, keypagedown = 34, keyend = 35, keyhome = 36, keyup = 38,
              keydown = 40, keyinsert = 45, keydelete = 46, keyf9 = 120, keypadplus = 107;

// Insert and Delete count as grid moves here although they do not move the cursor. F9 and the key
// pad's plus are left out, so a caller that wants the plus tests for it separately.
bool isgridmovekey(int key) {
    switch (key) {
        case keyenter: case keypageup: case keypagedown: case keyend: case keyhome:
        case keyup: case keydown: case keyinsert: case keydelete:
            return true;
        default:
            return false;
    }
}

// A typed count (N, NxM, N*M) and whether the text is a plain number.
bool samecount(const std::string& usertext, int32_t stored, bool plainonly) {
    std::string text = app::trimnulls(usertext);
    // In the plain form a sign, a space or a product letter makes the text differ from the stored
    // count, whatever its value.
    if (plainonly) {
        for (char c : text)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    std::string work = text;
    const double value = app::val(app::evalqtyproduct(work));
    // The range is tested before the cast, because converting a double that does not fit an
    // int32_t is undefined. A fraction such as 2.5 matches no stored count.
    if (value != std::floor(value) || value > 32767 || value < -32768) return false;
    return static_cast<int32_t>(value) == stored;
}

// A number that is not negative gets a leading space where the minus would stand: 7 gives " 7" and
// -7 gives "-7".
std::string signednumber(int32_t n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n); }

}  // namespace

// Enter is left out because it is what zgrid_KeyDown turns these keys into while calloutlinetyped
// is set.
bool Isleavinglinekey(int key) { return key == keypadplus || (isgridmovekey(key) && key != keyenter); }

// Returns true when the row entry has something to do. Doubt counts as a change: an index outside
// the list, a column with no branch below and a failure while comparing all return true.
bool CADfrmBarlst::Zcellchanged(const std::string& usertext, int32_t arrayindex, int zcol) {
    if (arrayindex < 1 || arrayindex > lastline()) return true;
    const datafiles::Barline& line = barlist()[static_cast<std::size_t>(arrayindex)];
    const std::string t = app::trimnulls(usertext);
    // Code-like columns are compared in upper case, while columns 12, 23, 38 and 40 are compared
    // as typed.
    const std::string upper = app::uppercase(t);
    bool unchanged = false;
    try {
        auto lengthof = [&](int32_t stored) {
            // "--" asks for the length calculator, which the row entry
            // opens once; the test never reads it.
            if (t.find("--") != std::string::npos) return false;
            std::string work = t;
            return cad::lengthcalculatorentry(*this, work) == stored;
        };
        // Some columns are found by a call instead of a fixed number, so the order of this chain
        // matters: the first match decides.
        if (zcol == 1) {
            unchanged = app::sametext(linecelltext(arrayindex, 1), upper);
        } else if (zcol == 2) {
            unchanged = app::sametext(line.lab.text(), upper);
        } else if (zcol == Epcolindex()) {
            unchanged = app::sametext(line.ep.text(), upper);
        } else if (zcol == 5) {
            unchanged = app::sametext(line.adde.text(), upper);
        } else if (zcol == 6) {
            unchanged = app::sametext(line.structure.text(), upper);
        } else if (zcol == timescolfcn()) {
            unchanged = samecount(t, line.times, false);
        } else if (zcol == reqcolfcn()) {
            unchanged = samecount(t, line.req, false);
        } else if (zcol == 9) {
            // The typed text is not looked at here; the cell counts as unchanged while the line's
            // stored number equals its place in the list.
            unchanged = arrayindex == line.line;
        } else if (zcol == 11) {
            unchanged = app::sametext(line.code.text(), upper);
        } else if (zcol == 12) {
            unchanged = app::sametext(line.plusminus.text(), t);
        } else if (zcol == 15) {
            // Only plain digits can match a quantity. "2*3" over a stored 6 counts as changed
            // here, whereas the two count columns above evaluate the product first.
            unchanged = samecount(t, line.qty, true);
        } else if (zcol == 16) {
            unchanged = app::sametext(line.szgr.text(), upper);
        } else if (zcol == 18 || zcol == 19) {
            // As for a dimension: text that is no length is never the same 0.
            std::string title, refusal;
            unchanged = !bending::unreadabletypedlength(zcol == 18 ? "TagLen" : "CutLen", t, line, title, refusal) &&
                        lengthof(zcol == 18 ? line.taglen : line.cutlen);
        } else if (zcol == 20) {
            unchanged = app::sametext(line.mark.text(), upper);
        } else if (zcol == 21) {
            unchanged = app::sametext(line.typ.text(), upper);
        } else if (zcol == 23) {
            unchanged = app::sametext(line.comment.text(), t);
        } else if (zcol >= 25 && zcol <= 36) {
            // These forms carry more than a length, so they count as changed without being
            // evaluated, even if the number in them equals the stored dimension.
            const bool marked = upper == "-" || upper == "=" || upper.starts_with("/") || upper.starts_with("S") ||
                                upper.ends_with("D") || upper.ends_with("P");
            // Text that is no length reads as 0: over an empty dimension it
            // would pass for unchanged and go without its refusal.
            std::string title, refusal;
            // Column 25 is dimension 1 and column 36 is dimension 12, hence the 24 taken off. The
            // readability test runs first, so lengthof sees only text that passed it.
            unchanged = !marked && !bending::unreadabledimension("A", t, line, title, refusal) &&
                        lengthof(line.dim[static_cast<std::size_t>(zcol - 24)]);
        } else if (zcol == 37) {
            unchanged = app::val(t) == line.lineweightlbs;
        } else if (zcol == 38) {
            unchanged = app::sametext(line.accunits.text(), t);
        } else if (zcol == 39) {
            unchanged = app::val(t) == line.acclbs;
        } else if (zcol == 40) {
            unchanged = app::sametext(line.accdesc.text(), t);
        }
    } catch (const std::exception&) {
        unchanged = false;
    }
    // Text starting with SS in either count column goes to the row entry even if its value matched
    // the stored count above.
    if ((zcol == timescolfcn() || zcol == reqcolfcn()) && upper.starts_with("SS")) unchanged = false;
    return !unchanged;
}

void CADfrmBarlst::zgrid_Change(int col, int row) {
    // Cleared before the row test, so every change event ends the state in which zgrid_KeyDown
    // turns leaving keys into Enter.
    calloutlinetyped = false;
    if (row < 1 || row > pagesize) return;
    const int32_t index = lineforgridrow(row);
    // The row entry runs before the line is looked up, so the bounds, callno and code read below
    // are those it leaves behind.
    aroweditedperformallchanges(index, col);
    if (index < 1 || index > lastline()) return;
    const auto& line = barlist()[static_cast<std::size_t>(index)];
    if (col != 1 && line.callno != 0) {
        // A line with a callout whose code cell is still filled after the entry does not become
        // the edited callout.
        if (col == 11 && !line.code.isblank()) return;
        editedcallno = line.callno;
    }
}

// The condition under which readonlylockgridmaybe locks every cell.
bool CADfrmBarlst::gridlocked() const { return app::state().core.readonlysession || exchange::edbactive(); }

// The key code is passed by reference: 0 swallows the key, keyenter makes the grid see Enter, and
// an untouched code leaves the key to the grid.
void CADfrmBarlst::zgrid_KeyDown(int& keycode, int shift) {
    const int32_t row = zgrid.activeRow();
    const int col = zgrid.activeCol();
    const int32_t last = lastline();
    const bool onpage = row >= 1 && row <= pagesize;
    const int32_t rowline = lineforgridrow(row);

    // Codes 48 to 90 span the digit and letter keys, so they cannot type over a line number while
    // line numbers are coloured.
    if (cad::linenumbercolour() > 0 && col == 9 && keycode >= 48 && keycode <= 90) {
        app::beep();
        keycode = 0;
        return;
    }
    const int32_t atline = topline() + row - 1;
    // In a filled column 23 cell of such a line, each of these keys acts as Enter, Insert and
    // Delete included. The early return also leaves lastgridkey as it was.
    if (onpage && atline >= 1 && atline <= last && col == 23 && isgridmovekey(keycode) &&
        bending::anyoffourset(barlist()[static_cast<std::size_t>(atline)]) && !app::isblank(zcelltext(row, col))) {
        keycode = keyenter;
        advancekeypending = true;
        return;
    }
    // This must come before key is copied below, so that the switch and the pending flag both see
    // Enter.
    if (Isleavinglinekey(keycode) && calloutlinetyped) keycode = keyenter;
    advancekeypending = keycode == keyenter || keycode == keydown || keycode == keypagedown || keycode == keyend;

    const int key = keycode;
    // Home and End are recorded in their own cases instead, so that those cases can still tell
    // whether the same key was pressed just before.
    if (key != keyhome && key != keyend) lastgridkey = key;
    const int32_t top = topline();
    const int left = Leftmostcolpermode();
    auto rowentry = [&] {
        if (onpage) skipfailure([&] { aroweditedperformallchanges(rowline, col); });
    };
    auto calloutcheck = [&] { skipfailure([&] { leavinglineredocalloutmaybe(0); }); };

    // The keys this handler moves the cursor with end the typing first, as
    // the grid's own moves do; a value refused keeps the cursor in its cell.
    const bool moves = key == keyhome || key == keyend || key == keyup || key == keydown || key == keypagedown ||
                       key == keypageup || (key == keyenter && row == pagesize && col == 36);
    // endcelltyping runs only for the keys listed above. The refusal flag is used up here, so that
    // it does not also hold back the next move.
    if (moves && endcelltyping() && cancelnextleave) {
        cancelnextleave = false;
        keycode = 0;
        return;
    }

    switch (key) {
        case keyhome:
            if (lastgridkey != keyhome) {
                zactivaterowcol(1, left);
            } else {
                if (top > 1) calloutcheck();
                showpageforline(1);
                zactivaterowcol(1, left);
            }
            lastgridkey = keyhome;
            keycode = 0;
            return;
        case keyend:
            if (lastgridkey != keyend) {
                zactivaterowcol(pagesize, left);
            } else {
                if (top + pagesize - 1 < last) calloutcheck();
                // Puts the last line on the bottom row. With 20 rows and 50 lines the top becomes
                // 31; with 15 lines the result would be -4, so the page is found from the last
                // line instead.
                if (last - pagesize + 1 > 0)
                    settopline(last - pagesize + 1);
                else
                    showpageforline(last);
                zactivaterowcol(pagesize, left);
            }
            lastgridkey = keyend;
            keycode = 0;
            return;
        case keyup:
            // Going up from the top row leaves the page, so the callout and the row are settled
            // before the page can scroll.
            if (row == 1) {
                calloutcheck();
                rowentry();
            }
            zactivateindex(rowline - 1, col);
            keycode = 0;
            return;
        case keydown:
            advancekeypending = true;
            if (row == pagesize) rowentry();
            zactivaterowcol(row + 1, left);
            keycode = 0;
            return;
        case keyenter:
            // Only Enter in column 36 of the bottom row is handled here, because the next cell
            // lies on another page. Elsewhere the key code stays and the grid moves the cursor.
            if (row == pagesize && col == 36) {
                rowentry();
                zactivateindex(rowline + 1, left);
                keycode = 0;
            }
            return;
        case keypagedown:
            if (top + pagesize - 1 < last) calloutcheck();
            rowentry();
            // The top line is read again because the calls above may have changed it. With 20
            // rows, top 21 and 50 lines, 40 is below 50 and the new top is 41.
            if (topline() + pagesize - 1 < last) {
                settopline(topline() + pagesize);
                zactivaterowcol(1, left);
            }
            keycode = 0;
            return;
        case keypageup:
            if (top > 1) calloutcheck();
            rowentry();
            // A full page back is taken only if the top stays at 1 or more: with 20 rows, top 25
            // goes to 5 and top 15 goes to 1.
            if (pagesize < topline())
                settopline(topline() - pagesize);
            else if (topline() > 1)
                settopline(1);
            zactivaterowcol(1, left);
            keycode = 0;
            return;
        default:
            break;
    }

    // Line insertion, duplication and deletion: not in the other-unit view,
    // not on a locked grid, not past the last line.
    const bool editable = !lengthmodeswitched && !gridlocked() && onpage;
    if (key == keyinsert && editable && (col == 11 || col == 15)) {
        if (atline >= 2 && atline <= last) {
            auto& here = barlist()[static_cast<std::size_t>(atline)];
            // Only a line with no code, quantity or tag length is filled from the one above, so
            // Insert does not overwrite entered data.
            if (here.code.isblank() && here.qty == 0 && here.taglen == 0) {
                here = barlist()[static_cast<std::size_t>(atline - 1)];
                here.line = barlist()[static_cast<std::size_t>(atline - 1)].line + 1;
                functioncodes::clearlinelinks(here, false);
                showpageforline(top);
                app::beep();
            }
        }
    } else if (key == keyinsert && editable && col == 9 && atline >= 1 && atline <= last) {
        insertblankline(atline);
    } else if (key == keydelete && editable && col == 9 && atline >= 1 && atline <= last) {
        deletelineorgroup(atline);
    }
    if (key == keyf9 && shift == 0 && rowline >= 1 && rowline <= last) {
        const auto& line = barlist()[static_cast<std::size_t>(rowline)];
        if (functioncodes::isfunctionline(line) && !functioncodes::iscommentline(line))
            skipfailure([&] {
                // The form's own top() and left() need this-> because the locals top and left hide
                // them.
                const functioncodes::Previewplace place{pagesize, zgrid.activeRow(),
                                                        static_cast<double>(this->top()),
                                                        static_cast<double>(this->left()),
                                                        static_cast<double>(width())};
                functioncodes::DetEstfcncomputeandshowgeneratedbarlines(rowline, dwork, place);
            });
    }
}

void CADfrmBarlst::insertblankline(int32_t line) {
    int32_t grown = lastline() + 1;
    // The list is enlarged before the reference to it is taken, so the loop below has a slot for
    // the last line.
    resetarraytotallines(grown);
    auto& lines = barlist();
    // Runs from the end so that no line is overwritten before it is copied. Inserting at 3 in a
    // list grown to 6 copies 5 to 6, 4 to 5 and 3 to 4, then clears 3.
    for (int32_t i = grown; i > line; --i) lines[static_cast<std::size_t>(i)] = lines[static_cast<std::size_t>(i - 1)];
    lines[static_cast<std::size_t>(line)].clear();
    renumberlines();
    showpageforline(topline());
    skipfailure([&] { zgrid.setCol(9); });
    app::beep();
    // The line above decides the group; the line below, which stood here before the insertion, is
    // asked only if the one above has none. With no group on either side nothing is asked.
    int32_t group = line > 1 ? lines[static_cast<std::size_t>(line - 1)].varygroup : 0;
    if (group == 0 && line < lastline()) group = lines[static_cast<std::size_t>(line + 1)].varygroup;
    if (group == 0) return;
    const int answer = platform::msgbox("Add this line to the adjacent varying group",
                                        platform::vbYesNo + platform::vbQuestion, "Line Insertion");
    if (answer == platform::vbYes) lines[static_cast<std::size_t>(line)].varygroup = group;
}

void CADfrmBarlst::deletelineorgroup(int32_t line) {
    if (line < 1) return;
    int32_t last = line;
    std::string title = "Delete Line " + signednumber(line);
    // A function line that is not a comment widens the deletion to its whole group. If no group is
    // identified, the single line and its title stand.
    if (bending::isfunctionlinenotcomment(barlist()[static_cast<std::size_t>(line)])) {
        int32_t first = line, end = line;
        bool found = false;
        functioncodes::functiongroupptrsidentify(barlist(), first, end, found);
        if (found) {
            line = first;
            last = end;
            title = "Delete Function Group, Lines " + signednumber(first) + " thru " + signednumber(last);
        }
    }
    // No is the default button, so pressing Enter in the box deletes nothing.
    const int answer = platform::msgbox(
        "Are you SURE", platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2, title);
    if (answer != platform::vbYes) return;
    platform::ui().setcursor(Cursor::Hourglass);
    deletearraylinesandcallouts(line, last);
    cursortoblockline(line);
    platform::ui().setcursor(Cursor::Default);
}

void CADfrmBarlst::zgrid_KeyPress(int& keyascii) {
    // Typing a character breaks a run of Home or End, so the next one counts as a first press
    // again.
    lastgridkey = 0;
    if (keyascii == '+' && calloutlinetyped) {
        keyascii = 0;
        return;
    }
    const auto& s = app::state().settings;
    const int32_t row = zgrid.activeRow();
    const int col = zgrid.activeCol();
    // The plus moves to the next row unless it is set to serve as a decimal sign or, in column 23,
    // opt147 is off; then it is handled as an ordinary character.
    if (keyascii == '+' && !s.plusasdecimal && !(col == 23 && !s.opt147)) {
        keyascii = 0;
        // The value typed before the "+" is taken as leaving the cell takes
        // it; a value refused keeps the cursor in its cell.
        const bool typed = endcelltyping();
        if (typed && cancelnextleave) {
            cancelnextleave = false;
            return;
        }
        advancekeypending = true;
        // On the bottom row the entry is run here only if no typing was ended, since ending the
        // typing has already taken the value.
        if (row == pagesize && !typed) skipfailure([&] { aroweditedperformallchanges(lineforgridrow(row), col); });
        zactivaterowcol(row + 1, Leftmostcolpermode());
        return;
    }
    // Control characters such as Backspace skip the limit, so a full cell can still be shortened.
    // A refused character comes back as 0 and so does not mark the line as typed below.
    if (keyascii >= 32 && keyascii != 127) typedpastlimit(keyascii, row, col);
    if (keyascii >= 48) {
        const int32_t index = topline() + row - 1;
        if (index < 1 || index > lastline() || col == 1) return;
        const auto& line = barlist()[static_cast<std::size_t>(index)];
        if (line.callno == 0 || (col == 11 && !line.code.isblank())) return;
        // Set only for a line whose callout stands on the drawing; from then on the leaving keys
        // act as Enter until a change event clears it.
        if (line.calloutondrawing != 0) calloutlinetyped = true;
    }
}

// A character typed into a cell already holding all its column takes is
// refused, and the first time in a typing the user is told so.
void CADfrmBarlst::typedpastlimit(int& keyascii, int32_t row, int col) {
    // The length cell whose formula was refused in this typing: what is
    // typed after it would run into the line's length shown again.
    static int32_t refusedrow = 0;
    // Static, because the refusal must last from one key press to the next. It is dropped once a
    // key arrives while the cell is not being edited.
    static int refusedcol = 0;
    if (!zgrid.editing()) {
        limittoldrow = 0;
        refusedrow = 0;
        return;
    }
    if (refusedrow == row && refusedcol == col) {
        keyascii = 0;
        app::beep();
        return;
    }
    int limit = 0;
    std::string text;
    skipfailure([&] {
        // The cell is selected first because the limit and text are read from the grid's current
        // cell. If that fails, the limit stays 0 and the character is let through.
        zgrid.setRow(row);
        zgrid.setCol(col);
        limit = zgrid.typeMaxEditLen();
        text = zgrid.text();
    });
    if (limit <= 0 || static_cast<int>(text.size()) < limit) return;
    // The character is kept before the key is cleared, since the length test needs the text as it
    // would have been with it.
    const char typed = static_cast<char>(keyascii);
    keyascii = 0;
    const int32_t index = lineforgridrow(row);
    if ((col == 18 || col == 19 || col == 43) && index >= 1 && index <= lastline()) {
        // A formula cut at the cell's width would be refused again as the
        // length it is not: it is refused once, and the cell shows the
        // line's length again.
        const char* const column = col == 18 ? "TagLen" : col == 19 ? "CutLen" : "ShipLen";
        std::string title, refusal;
        // Only text that cannot be read as a length takes this path; a readable one gets the
        // general message about the limit below.
        if (bending::unreadabletypedlength(column, text + typed, barlist()[static_cast<std::size_t>(index)], title,
                                           refusal)) {
            bending::lengthcellrefusal(column, app::trimnulls(text) + typed + "...", title, refusal);
            skipfailure([&] { linetogridcell(index, col); });
            app::soundalert();
            platform::msgbox(refusal, platform::vbOKOnly + platform::vbExclamation, title);
            refusedrow = row;
            refusedcol = col;
            return;
        }
    }
    // The message box appears once per cell and typing; further characters past the limit only
    // beep.
    if (limittoldrow == row && limittoldcol == col) {
        app::beep();
        return;
    }
    limittoldrow = row;
    limittoldcol = col;
    // Row 0 holds the column headings, which name the column in the message.
    const std::string name = app::trimnulls(zgrid.GetText(col, 0));
    app::soundalert();
    platform::msgbox(name + " takes at most " + std::to_string(limit) + " characters: " + app::trimnulls(text) +
                         " is kept, and what is typed past it is not taken.",
                     platform::vbOKOnly + platform::vbExclamation,
                     name + ": at most " + std::to_string(limit) + " characters");
}

void CADfrmBarlst::zgrid_KeyUp(int& /*keycode*/, int /*shift*/) {
    if (!app::state().settings.opt162 || zgrid.activeCol() != 16) return;
    const int32_t index = lineforgridrow(zgrid.activeRow());
    const std::string text = zcelltext(zgrid.activeRow(), 16);
    // A row without a line counts as different. A key that leaves the size text equal to the
    // stored one rebuilds nothing, while an empty cell always rebuilds the list.
    const bool differs = index < 1 || index > lastline() ||
                         !app::sametext(text, barlist()[static_cast<std::size_t>(index)].szgr.text());
    if (app::isblank(text) || differs) Zmatlistrebuildandshow(text);
}

}  // namespace detailing
