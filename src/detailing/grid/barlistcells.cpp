// The text of every bar-list grid cell, both ways: linecelltext makes the
// text a column shows of a line, celltexttoline reads a typed text back
// into the line's field for that column; four small routines move single
// cells between the grid and the list.
//
// Quantities show as the whole number and one blank ("2 "), or nothing for
// 0 or less; a typed quantity may be a product (5x3) and one of 100000 or
// more is refused (0, with the alert sound). Lengths show in the job's unit,
// or in the other one while the other-unit view is on; nothing typed then
// reaches a line.
#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/language/numerictexts.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/callouts/text/calloutlines.h"
#include "cad/picks/lengthcalculator.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "tools/fields/ffields.h"

namespace detailing {

namespace {

using platform::skipfailure;

// The quantity text of a value: the whole number and one blank; nothing
// for 0 or less.
std::string quantitytext(int32_t value) {
    if (value <= 0) return "";
    return std::to_string(value) + " ";
}

// A typed quantity read as a whole number: the product and the refusal of
// the quantity rule, then the shown text read back, so 0 or less gives 0;
// a number beyond the limit either way gives 0 too.
int32_t quantityvalue(const std::string& text, double limit) {
    std::string value = text;
    const double n = app::val(app::evalqtyproduct(value));
    if (n < -limit || n > limit) return 0;
    return static_cast<int32_t>(n);
}

// A number rounded to the whole number, halves to the even neighbour; 0
// for no number or one beyond 32 bits.
int32_t roundednumber(const std::string& text) {
    const double n = app::roundhalfeven(app::val(text));
    if (n < -2147483648.0 || n > 2147483647.0) return 0;
    return static_cast<int32_t>(n);
}

}  // namespace

std::string CADfrmBarlst::linecelltext(int32_t index, int col) {
    auto& lines = barlist();
    if (index < 1 || index > lastline()) return "";
    auto& line = lines[static_cast<std::size_t>(index)];
    const auto& s = app::state();
    std::string text;
    bool quantity = false;  // keeps its one trailing blank
    try {
        if (col == 1) {
            text = tools::getffield(line);
        } else if (col == 2) {
            text = line.lab.raw();
        } else if (col == Epcolindex()) {
            text = line.ep.raw();
        } else if (col == 5) {
            if (cad::isfunctiongroupline(line))
                text = "*";
            else if (line.callno != 0)
                text = std::to_string(line.callno);
        } else if (col == 6) {
            if (line.calloutondrawing != 0) text = "X";
        } else if (col == timescolfcn()) {
            if (line.times != 1) text = quantitytext(line.times);
            quantity = true;
        } else if (col == reqcolfcn()) {
            if (line.req != 1) text = quantitytext(line.req);
            quantity = true;
        } else if (col == 9) {
            text = std::to_string(line.line);
            int32_t interval = s.settings.opt125;
            if (interval <= 0) interval = 22;
            if (line.line >= 1 && line.line <= 9999 && (line.line - 1) % interval == 0) {
                if (line.line < 1000) {
                    text.resize(3, ' ');
                    text += ">";
                } else {
                    text = ">";
                }
            }
        } else if (col == 11) {
            text = line.code.raw();
            if (app::isblank(text) && s.settings.opt130) text = line.detlabel.raw();
            if (app::uppercase(text.substr(0, 4)) == "NONE") {
                text.clear();
                line.code = "";
            }
        } else if (col == 12) {
            text = line.plusminus.raw();
        } else if (col == 13) {
            text = quantitytext(line.times);
            quantity = true;
        } else if (col == 15) {
            text = quantitytext(line.qty);
            quantity = true;
        } else if (col == 16) {
            text = line.szgr.text();
            if (app::isrebarsize(text) && !app::ismetricsize(text)) {
                if (s.detailing.reversedsizeview) text = cad::barsizetext(text);
                if (text.size() <= 4) text = "  " + text;
            }
        } else if (col == 18) {
            text = app::lengthinothermode(line.taglen, lengthmodeswitched);
        } else if (col == 19) {
            text = app::lengthinothermode(line.cutlen, lengthmodeswitched);
        } else if (col == 20) {
            text = line.mark.raw();
        } else if (col == 21) {
            text = line.typ.raw();
        } else if (col == 23) {
            text = app::rtrimnulls(line.comment.raw());
            line.comment = text;
        } else if (col >= 25 && col <= 36) {
            if (!functioncodes::isfunctionline(line))
                text = app::lengthinothermode(line.dim[static_cast<std::size_t>(col - 24)], lengthmodeswitched);
        } else if (col == 37) {
            text = std::to_string(line.lineweightlbs);
        } else if (col == 38) {
            text = app::rtrimnulls(line.accunits.raw());
            line.accunits = text;
        } else if (col == 39) {
            if (line.qty != 0) text = std::to_string(line.acclbs);
        } else if (col == 40) {
            text = app::rtrimnulls(line.accdesc.raw());
            line.accdesc = text;
        } else if (col == 41) {
            text = line.rccode.raw();
        } else if (col == 42) {
            if (line.k9 != 0) text = std::to_string(line.k9);
        } else if (col == 43) {
            if (line.rcshoplen != 0) text = app::lengthinothermode(line.rcshoplen, lengthmodeswitched);
        }
    } catch (const std::exception&) {
        // What was built so far is shown.
    }
    return quantity ? text : app::rtrimnulls(text);
}

void CADfrmBarlst::celltexttoline(int32_t index, int col, std::string& text) {
    auto& lines = barlist();
    if (index < 1 || index > lastline()) return;
    auto& line = lines[static_cast<std::size_t>(index)];
    const auto& s = app::state();
    const std::string t = app::trimnulls(text);
    skipfailure([&] {
        if (col == 1) {
            tools::setffield(line, app::uppercase(t));
        } else if (col == 2) {
            line.lab = app::uppercase(t);
        } else if (col == Epcolindex()) {
            line.ep = app::uppercase(t);
        } else if (col == timescolfcn()) {
            line.times = quantityvalue(t, 32000);
        } else if (col == reqcolfcn()) {
            line.req = quantityvalue(t, 32000);
        } else if (col == 9) {
            line.line = index;
        } else if (col == 11) {
            std::string code = t;
            if (code.find('\\') != std::string::npos) {
                code = app::trimnulls(app::uppercase(Shorthandmaybe(code).substr(0, 4)));
                text = code;
            }
            if (s.settings.opt130 && !functioncodes::isfunctionline(line) && !functioncodes::iscommentline(line) &&
                functioncodes::functioncodefromabbrev(code) == 0 && code != "Z") {
                line.code = "";
                line.detlabel = app::uppercase(code);
            } else {
                line.code = app::uppercase(code);
                line.detlabel = "";
            }
        } else if (col == 12) {
            line.plusminus = t;
        } else if (col == 13) {
            line.times = quantityvalue(t, 32000);
        } else if (col == 15) {
            line.qty = quantityvalue(t, 2e9);
        } else if (col == 16) {
            line.szgr = app::uppercase(t);
        } else if (col == 18 || col == 19 || (col >= 25 && col <= 36)) {
            std::string typed = t;
            const int32_t length = cad::lengthcalculatorentry(*this, typed);
            if (col == 18)
                line.taglen = length;
            else if (col == 19)
                line.cutlen = length;
            else
                line.dim[static_cast<std::size_t>(col - 24)] = length;
        } else if (col == 20) {
            line.mark = app::uppercase(t);
        } else if (col == 21) {
            line.typ = app::uppercase(t);
        } else if (col == 23) {
            line.comment = app::rtrimnulls(Shorthandmaybe(text));
        } else if (col == 37) {
            line.lineweightlbs = roundednumber(t);
        } else if (col == 38) {
            line.accunits = t;
        } else if (col == 39) {
            line.acclbs = roundednumber(t);
        } else if (col == 40) {
            line.accdesc = t;
        } else if (col == 41) {
            std::string code = app::uppercase(t);
            if (code != "R" && code != "I" && !code.empty()) {
                app::soundalert();
                code.clear();
            }
            line.rccode = code;
            text = code;
        } else if (col == 42) {
            std::string value = t;
            line.k9 = roundednumber(app::evalqtyproduct(value));
        } else if (col == 43) {
            std::string typed = t;
            line.rcshoplen = cad::lengthcalculatorentry(*this, typed);
        }
    });
}

void CADfrmBarlst::gridcelltoline(int32_t index, int col) {
    if (lengthmodeswitched) return;
    const int32_t row = gridrowforline(index);
    if (row < 1 || row > pagesize || index < 1 || index > lastline()) return;
    std::string text;
    skipfailure([&] {
        zgrid.setRow(row);
        zgrid.setCol(col);
        text = zgrid.text();
    });
    celltexttoline(index, col, text);
}

void CADfrmBarlst::linetogridcell(int32_t index, int col) {
    const int32_t row = gridrowforline(index);
    if (row < 1 || row > pagesize) return;
    skipfailure([&] {
        zgrid.setRow(row);
        zgrid.setCol(col);
        zgrid.setText(linecelltext(index, col));
    });
    skipfailure([&] { colorcelliftaglencutlenentered(row, col, index); });
    skipfailure([&] { colorcellifholdthisdimension(row, col, index, 0, 0); });
}

std::string CADfrmBarlst::zcelltext(int32_t row, int col) {
    if (row <= 0 || col <= 0) return "";
    std::string text;
    skipfailure([&] {
        zgrid.setRow(row);
        zgrid.setCol(col);
        text = zgrid.text();
    });
    return text;
}

}  // namespace detailing
