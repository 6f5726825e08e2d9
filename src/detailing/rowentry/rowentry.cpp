// Row entry: every change typed into a row of the bar-list grid (or its
// comment box, or made to the whole line by the bend-dimension grid) goes
// through aroweditedperformallchanges. It reads the cell, refuses or
// stores it, runs the block of its column, recomputes the line, offers the
// change to the other lines of its mark, may move the note to a new line
// below, and redraws the row or the page.
#include "detailing/rowentry/rowentry.h"

#include <stdexcept>

#include "app/units/lengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/catalogue/shapeformulas.h"
#include "bending/marks/linecompare.h"
#include "bending/lengths/linelengths.h"
#include "bending/marks/matchingmarks.h"
#include "cad/callouts/commands/calloutedits.h"
#include "cad/preferences/cadpreflines.h"
#include "cad/picks/lengthcalculator.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/listtotals.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/fields/ffields.h"

namespace detailing {

using platform::skipfailure;

namespace {

// Carries one edit through a fixed chain of steps on a short-lived RowEdit object. run() calls the
// steps in order, and each answers with a Rowstep: next goes on, tail leaves the chain for the
// recompute, finish skips the recompute, and end drops out without either. The steps share
// celltext, workcol and the values saved before the edit, so the cell must be read before it is
// checked and checked before it is stored. columnblocks then picks the work by column from a
// second table.
constexpr int fcol = 1, qtycol = 15, sizecol = 16, taglencol = 18, cutlencol = 19, markcol = 20, typcol = 21, dimAcol = 25,
              ricol = 41, shipqtycol = 42, shiplencol = 43;
constexpr int commentbox = -1, wholeline = 999;
constexpr const char* crlf = "\r\n";

}  // namespace

// The entry check and the store both ask this, so a word accepted as a command is also kept out of
// the quantity field. Apart from the listed words, anything beginning with SS counts, such as
// SS12.
bool isqtycommandword(const std::string& celltext) {
    const std::string t = app::uppercase(app::trimnulls(celltext));
    static const char* const words[] = {"C",  "M",  "'C", "'M", "VSET", "VSETX", "LL",
                                        "NL", "QS", "Q",  "V",  "MA",   "CALC"};
    for (const char* w : words)
        if (t == w) return true;
    return t.starts_with("SS");
}

// One past the last line is allowed, since the row under the list can be typed in and preamble
// turns it into a line. Other indexes outside the list are dropped silently.
void CADfrmBarlst::aroweditedperformallchanges(int32_t index, int col) {
    if (index < 1 || index > lastline() + 1) return;
    RowEdit(*this, index, col).run();
}

// xcol keeps the column as passed, while workcol can be moved by a step: whole-line tests must use
// xcol, column tests workcol.
RowEdit::RowEdit(CADfrmBarlst& screen, int32_t index, int col) : s(screen), arrayindex(index), xcol(col), workcol(col) {}

// Looks the line up at each call, so it stays right after the list has grown. When a step asks for
// a bad index, 0 included, the throw ends in the skipfailure of run().
datafiles::Barline& RowEdit::line() {
    auto& lines = s.barlist();
    if (arrayindex < 1 || static_cast<std::size_t>(arrayindex) >= lines.size()) throw std::out_of_range("row entry line");
    return lines[static_cast<std::size_t>(arrayindex)];
}

void RowEdit::run() {
    Rowstep (RowEdit::*const steps[])() = {
        &RowEdit::preamble,         &RowEdit::commentbox, &RowEdit::readcell,
        &RowEdit::cellshorthands,   &RowEdit::unchangedcell, &RowEdit::functionlinelocks,
        &RowEdit::typedentrycheck,  &RowEdit::spanspacingentry, &RowEdit::storecell,
        &RowEdit::codeandcoatingshorthands,
        &RowEdit::columnblocks};
    Rowstep next = Rowstep::next;
    for (auto step : steps) {
        next = Rowstep::next;
        // A failing step is skipped; the edit goes on with the next one.
        skipfailure([&] { next = (this->*step)(); });
        if (next != Rowstep::next) break;
    }
    // end means nothing is recomputed and no totals are shown. Both a tail answer and a chain that
    // ran out go through tail(); a finish answer goes straight to finish().
    if (next == Rowstep::end) return;
    if (next != Rowstep::finish) tail();
    finish();
}

Rowstep RowEdit::preamble() {
    s.releasechanged = true;
    s.markcopyrefused = false;
    s.markjustentered = false;
    if (s.lengthmodeswitched || s.closing) return Rowstep::end;
    // A row typed just below the last line becomes a line first.
    if (arrayindex == s.lastline() + 1) {
        int32_t grown = arrayindex;
        s.resetarraytotallines(grown);
        grewlist = true;
    }
    linebefore = line();
    return Rowstep::next;
}

Rowstep RowEdit::commentbox() {
    if (xcol != detailing::commentbox) return Rowstep::next;
    if (!s.leavinglinebusy && functioncodes::iscommentline(line()))
        skipfailure([&] { s.Savecommentexpanded(s.gridrowforline(arrayindex)); });
    skipfailure([&] { s.zgrid.SetFocus(); });
    return Rowstep::end;
}

Rowstep RowEdit::readcell() {
    if (xcol == wholeline) {
        // The whole line runs as if its A dimension had been typed.
        workcol = dimAcol;
        celltext = app::lengthtotext(line().dim[1]);
        return Rowstep::next;
    }
    // Saved while the line still holds its old values; bendtypeentry uses typbefore to warn and to
    // put the type back. A whole-line edit leaves before this point.
    qtybefore = line().qty;
    tagbefore = line().taglen;
    codebefore = line().code.text();
    typbefore = line().typ.text();
    celltext = app::rtrimnulls(s.zcelltext(s.gridrowforline(arrayindex), workcol));
    return Rowstep::next;
}

Rowstep RowEdit::unchangedcell() {
    if (xcol == wholeline || s.Zcellchanged(celltext, arrayindex, workcol)) return Rowstep::next;
    // An unchanged cell is stored and written back, so it shows the line's own form of the value,
    // and outside the two length columns the edit ends there.
    skipfailure([&] { s.gridcelltoline(arrayindex, workcol); });
    skipfailure([&] { s.linetogridcell(arrayindex, workcol); });
    if (workcol != taglencol && workcol != cutlencol) return Rowstep::end;
    // A retyped length may be a calculation.
    int32_t length = 0;
    skipfailure([&] { length = cad::lengthcalculatorentry(s, celltext); });
    // Unchanged length text goes on if it yields a length and lastgridkey is 0, or if it starts
    // with W, whatever it yields.
    if ((length != 0 && s.lastgridkey == 0) || app::uppercase(celltext).starts_with("W")) return Rowstep::next;
    return Rowstep::end;
}

Rowstep RowEdit::functionlinelocks() {
    const bool locked = workcol == qtycol || workcol == sizecol || workcol == taglencol || workcol == markcol ||
                        workcol == typcol;
    if (!locked || !functioncodes::isfunctionline(line())) return Rowstep::next;
    if (workcol == sizecol && app::isblank(celltext)) return Rowstep::next;
    skipfailure([&] { s.linetogridcell(arrayindex, workcol); });
    if (app::isblank(celltext)) return Rowstep::end;
    // The typed text is not taken: said, not only sounded.
    std::string name;
    skipfailure([&] { name = app::trimnulls(s.zgrid.GetText(workcol, 0)); });
    const std::string code = app::trimnulls(line().code.text());
    refusefield("Line " + std::to_string(arrayindex) + " is a " + code + " function line: its " + name +
                    " comes from the function and can not be typed, so " + app::trimnulls(celltext) +
                    " was not taken.",
                platform::vbExclamation, name + " of a function line");
    return Rowstep::end;
}

Rowstep RowEdit::typedentrycheck() {
    if (xcol == wholeline) return Rowstep::next;
    const std::string t = app::uppercase(app::trimnulls(celltext));
    const std::string typed = app::trimnulls(celltext);
    // Each branch below can refuse by filling refusal; an empty one lets the entry through. A
    // whole-line edit skips the checks, since its text was made from the stored A dimension.
    std::string refusal, title;
    if (workcol == qtycol) {
        const bool count = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
        if (!t.empty() && !count && !isqtycommandword(t) && !bending::isnumberformula(t)) {
            title = "Qty: " + typed + " is not a quantity";
            refusal = typed + " is not a quantity." + std::string(crlf) + crlf +
                      "Qty takes a whole number of bars, a product such as 5x3, or one of the "
                      "Qty entries (C, M, 'C, 'M, V, SS, QS, Q, MA, CALC, LL, NL, VSET, VSETX).";
        }
    } else if (workcol == markcol) {
        const std::size_t most = decltype(datafiles::Barline::mark)::width;
        if (typed.size() > most) {
            title = "Mark: at most " + std::to_string(most) + " characters";
            refusal = "Mark " + typed + " is too long." + std::string(crlf) + crlf + "A mark takes at most " +
                      std::to_string(most) + " characters.";
        }
    } else if (workcol == fcol && tools::relfieldinuse() && !tools::isrelfieldtext(t)) {
        // The REL value packs each character as two decimal digits.
        title = "REL: " + typed + " can not be stored";
        refusal = t + " is an Invalid REL column setting (1-4 characters required)" + std::string(crlf) + crlf +
                  "The REL column takes up to four letters, digits or marks such as - / . and no others.";
    } else if (workcol >= dimAcol && workcol <= dimAcol + 11) {
        // The twelve letters run in column order, not alphabetically: column 33 gives index 8, the
        // letter O. The range test above keeps the index within 0 to 11.
        const std::string letter(1, "ABCDEFGJOHKR"[workcol - dimAcol]);
        if (!bending::negativedimension(letter, typed, title, refusal))
            bending::unreadabledimension(letter, typed, line(), title, refusal);
    } else if (workcol == taglencol || workcol == cutlencol || workcol == shiplencol) {
        const char* const column = workcol == taglencol ? "TagLen" : workcol == cutlencol ? "CutLen" : "ShipLen";
        bending::unreadabletypedlength(column, typed, line(), title, refusal);
    }
    if (refusal.empty()) return Rowstep::next;
    // The line keeps what it held; the cell shows it again.
    refusefield(refusal, platform::vbExclamation, title);
    skipfailure([&] { s.linetogridcell(arrayindex, workcol); });
    return Rowstep::end;
}

Rowstep RowEdit::storecell() {
    // The code of a function line is not stored here. The same code again ends the edit; a
    // different one goes on with the old code still in the line.
    if (workcol == 11 && functioncodes::isfunctionline(line())) {
        if (app::sametext(celltext, line().code.text())) return Rowstep::end;
        return Rowstep::next;
    }
    // A command typed over a quantity leaves the quantity as it was.
    const std::string upper = app::uppercase(app::trimnulls(celltext));
    // 'C and 'M count as commands in whatever column reaches this test, the other words in the
    // quantity column alone.
    const bool command = (workcol == qtycol && isqtycommandword(celltext)) || upper == "'C" || upper == "'M";
    // A bend dimension is stored by its own block, which reads its commands first.
    const bool dimension = workcol >= dimAcol && workcol <= dimAcol + 11;
    if (!command && !dimension) {
        if (xcol == wholeline)
            skipfailure([&] {
                std::string text = celltext;
                s.celltexttoline(arrayindex, workcol, text);
            });
        else
            skipfailure([&] { s.gridcelltoline(arrayindex, workcol); });
        if (celltext.find('\\') != std::string::npos) skipfailure([&] { s.linetogridcell(arrayindex, workcol); });
    }
    markbefore = line().mark.text();
    return Rowstep::next;
}

Rowstep RowEdit::columnblocks() {
    struct Block {
        bool (*runs)(int col);
        Rowstep (RowEdit::*block)();
    };
    // Order matters where a column matches more than one row: 18 runs weightentry, then
    // typedlengthflags, and 2 runs laborcheck, then laborcoatingentry. The later block is reached
    // if the earlier one returns next or fails.
    static const Block blocks[] = {
        {[](int col) { return col == 11; }, &RowEdit::codecolumn},
        {[](int col) { return col == ricol; }, &RowEdit::recutcode},
        {[](int col) { return col == shipqtycol || col == shiplencol; }, &RowEdit::shipentry},
        {[](int col) { return col == qtycol; }, &RowEdit::qtycommands},
        {[](int col) { return col == 2; }, &RowEdit::laborcheck},
        {nullptr, &RowEdit::coatingcheck},
        {[](int col) { return col == sizecol; }, &RowEdit::sizeentry},
        {[](int col) { return col == typcol; }, &RowEdit::bendtypeentry},
        {[](int col) { return col == taglencol; }, &RowEdit::weightentry},
        {[](int col) { return col == taglencol || col == cutlencol; }, &RowEdit::typedlengthflags},
        {[](int col) { return col == 2 || col == 3; }, &RowEdit::laborcoatingentry},
        {[](int col) { return col == markcol; }, &RowEdit::markentry},
        {[](int col) { return col >= dimAcol && col <= dimAcol + 11; }, &RowEdit::dimensionentry},
    };
    for (const Block& b : blocks) {
        // A null test stands for the column Epcolindex() reports at run time, which a lambda
        // without captures could not ask the screen for.
        const bool runs = b.runs ? b.runs(workcol) : workcol == s.Epcolindex();
        if (!runs) continue;
        Rowstep next = Rowstep::next;
        skipfailure([&] { next = (this->*b.block)(); });
        if (next != Rowstep::next) return next;
    }
    return Rowstep::tail;
}

Rowstep RowEdit::recutcode() {
    celltext = app::uppercase(app::trimnulls(celltext));
    if (celltext == "R") {
        line().k9 = 0;
        line().rcshoplen = 0;
    }
    return Rowstep::next;
}

Rowstep RowEdit::shipentry() {
    line().rccode = "I";
    return Rowstep::next;
}

void RowEdit::tail() {
    skipfailure([&] {
        int16_t work = 0;
        bending::computetagandcutlengths(line(), work, 0, 0);
    });
    // Raised by the bend type and dimension blocks, among others that may need it, and lowered
    // before the check runs so that one edit asks once.
    if (s.markcheckpending) {
        skipfailure([&] {
            if (cad::cadopt097()) s.bentmarkschanged = true;
        });
        s.markcheckpending = false;
        skipfailure([&] {
            markbefore = line().mark.text();
            if (app::isblank(markbefore)) return;
            // Held while the matching lines are handled; the inner skipfailure makes sure it is
            // lowered even if that fails.
            s.leavinglinebusy = true;
            int32_t start = 1;
            skipfailure([&] {
                bending::matchingmarkschange(markbefore, arrayindex, s.barlist(), start, s.changedmarktext);
            });
            s.leavinglinebusy = false;
        });
        // refresh() reads from slot 1 up to the first zero, so these 26 slots hold up to 25 rows.
        rowstorefresh.assign(26, 0);
        skipfailure([&] { s.markrepeatedonpage(arrayindex, repeatedonpage, rowstorefresh); });
    }
    Rowstep next = Rowstep::next;
    skipfailure([&] { next = noteonnextline(); });
    // The note move has already redrawn the page, so the row refresh is skipped.
    if (next == Rowstep::finish) return;
    refresh();
}

// A line with any of J, O, H or K prints its note on a line of its own.
Rowstep RowEdit::noteonnextline() {
    auto& settings = app::state().settings;
    datafiles::Barline& here = line();
    if (settings.opt282 || app::isblank(here.comment.raw()) || !bending::anyoffourset(here)) return Rowstep::next;
    // The text is copied out before the field is cleared and the list grows; here is not used
    // after the growth, which may move the lines in memory.
    const std::string note = here.comment.raw();
    here.comment = "";
    here.noteonnextline = -1;
    const int32_t oldlast = s.lastline();
    int32_t grown = oldlast + 1;
    s.resetarraytotallines(grown);
    auto& lines = s.barlist();
    for (int32_t i = oldlast; i >= arrayindex + 1; --i)
        lines[static_cast<std::size_t>(i + 1)] = lines[static_cast<std::size_t>(i)];
    const int32_t below = arrayindex + 1;
    bending::clearbarline(lines[static_cast<std::size_t>(below)]);
    lines[static_cast<std::size_t>(below)].comment = note;
    int32_t from = below;
    skipfailure([&] { s.setsomefieldssameaslineabove(from); });
    skipfailure([&] { s.renumberlines(); });
    app::beep();
    skipfailure([&] { s.showpageforline(arrayindex); });
    if (below == s.lastline()) s.pendingnewline = below + 1;
    return Rowstep::finish;
}

void RowEdit::refresh() {
    if (pagerefresh) {
        skipfailure([&] { s.showpageforline(arrayindex); });
        return;
    }
    if (repeatedonpage) {
        for (std::size_t i = 1; i < rowstorefresh.size() && rowstorefresh[i] != 0; ++i)
            skipfailure([&] { s.linetogridrow(rowstorefresh[i]); });
    }
    skipfailure([&] { s.linetogridrow(arrayindex); });
}

void RowEdit::finish() {
    // Some steps leave the flag raised, such as the bend type sheet opened by ?, so it is lowered
    // here for all of them.
    s.leavinglinebusy = false;
    showlisttotals(s);
    // The last line was edited: the next activation of the row below adds a line.
    if (arrayindex == s.lastline()) s.pendingnewline = arrayindex + 1;
    if (!zoomtocallout) return;
    skipfailure([&] { cad::zoomcallout(s, line().callno, cad::cadopt003()); });
    zoomtocallout = false;
}

}  // namespace detailing
