// Short entries of a row: "--" empties a cell, "12D" and "-6I" in the
// length columns become lengths, ".." copies the field of the line above,
// "SS" in a count column counts the bars of a span, a trailing "_" in the
// Code column makes a detail label, "LL" and "NL" copy the line above or
// below, and "G" in the coating column stores "GA".
#include <string>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/lengths/lengthentry.h"
#include "cad/picks/spanspacing.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/rowentry/rowentry.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "tools/fields/linefields.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr int qtycol = 15, taglencol = 18, cutlencol = 19;

}  // namespace

Rowstep RowEdit::cellshorthands() {
    if (xcol == 999) return Rowstep::next;
    const int32_t row = s.gridrowforline(arrayindex);
    auto showincell = [&] { skipfailure([&] { s.zgrid.SetText(workcol, row, celltext); }); };
    if (celltext == "--") {
        celltext.clear();
        showincell();
    }
    if (workcol == taglencol || workcol == cutlencol) {
        const std::string upper = app::uppercase(celltext);
        const bool diameters = celltext.size() >= 2 && upper.back() == 'D' &&
                               app::isnumeric(celltext.substr(0, celltext.size() - 1));
        const bool negativeinches = app::state().core.lengthimperial && upper.ends_with("I") &&
                                    celltext.starts_with("-") && app::val(celltext) < 0;
        if (diameters || negativeinches) {
            skipfailure([&] {
                std::string expanded = bending::expandlengthentry(celltext, line(), 0);
                celltext = app::lengthtotext(app::texttolength(expanded));
            });
            showincell();
        }
    }
    if (celltext == ".." && arrayindex >= 2) {
        std::string copied;
        if (tools::linefieldsmatch(copied, s.barlist()[static_cast<std::size_t>(arrayindex - 1)], workcol)) {
            celltext = copied;
            showincell();
        }
    }
    return Rowstep::next;
}

Rowstep RowEdit::spanspacingentry() {
    const bool countcolumn = workcol == s.timescolfcn() || workcol == s.reqcolfcn() || workcol == qtycol;
    if (xcol == 999 || !countcolumn || app::uppercase(celltext.substr(0, 2)) != "SS") return Rowstep::next;

    std::string span = celltext, note;
    std::string size = line().szgr.raw();
    skipfailure([&] { cad::spanspacing(s, span, note, size); });

    const std::string old = app::trimnulls(line().comment.raw());
    if (!app::isblank(note) && (app::isblank(old) || note.size() + 1 + old.size() < 24)) {
        if (app::uppercase(old).find("SPAC") != std::string::npos || app::isblank(old))
            line().comment = note;
        else
            line().comment = app::leftchars(note + " " + old, 30);
    }

    const int16_t n = app::isinteger16(span);
    if (n != 0) {
        int32_t* field = workcol == qtycol ? &line().qty : workcol == s.reqcolfcn() ? &line().req : &line().times;
        const int32_t limit = workcol == qtycol ? 99999 : 999;
        if (n <= limit) *field = n;
        else app::soundalert();
    }
    return Rowstep::tail;
}

Rowstep RowEdit::codeandcoatingshorthands() {
    if (workcol == 11) {
        celltext = app::trimnulls(celltext);
        if (celltext.size() >= 2 && celltext.back() == '_') {
            line().detlabel = app::leftchars(celltext.substr(0, celltext.size() - 1), 4);
            // The typed text was a label, not a code.
            if (app::sametext(line().code.text(), app::leftchars(celltext, 4))) line().code = "";
            skipfailure([&] { s.linetogridcell(arrayindex, 11); });
        }
        const std::string upper = app::uppercase(celltext);
        if (copyneighbourline(upper)) return Rowstep::tail;
    }
    if (workcol == s.Epcolindex() && !app::isblank(celltext) && app::sametext(celltext, "G")) line().ep = "GA";
    return Rowstep::next;
}

// LL copies the line above with the next line number, NL the line below
// with the one before its number; the copy keeps no links.
bool RowEdit::copyneighbourline(const std::string& upper) {
    auto& lines = s.barlist();
    int32_t from = 0, number = 0;
    if (upper == "LL" && arrayindex >= 2) {
        from = arrayindex - 1;
        number = lines[static_cast<std::size_t>(from)].line + 1;
    } else if (upper == "NL" && arrayindex < s.lastline()) {
        from = arrayindex + 1;
        number = lines[static_cast<std::size_t>(from)].line - 1;
    }
    if (!from) return false;
    line() = lines[static_cast<std::size_t>(from)];
    line().line = number;
    functioncodes::clearlinelinks(line(), false);
    pagerefresh = true;
    return true;
}

}  // namespace detailing
