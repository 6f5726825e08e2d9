// Clicks and double clicks on the bar-list grid. A click activates the
// clicked cell and, in the Ca# column, chooses a range of callouts for
// the callout command: a first click arms it for 10 seconds, a second one
// completes it. While the callout command waits for its lines, clicks
// deliver them. A double click jumps to a line (Lin), converts a length
// (TagLen, CutLen, the bend dimensions), shows the manual of a function
// code (Code), draws the line's bar (Typ) or the line's callout (Ca#).
#include <cmath>
#include <utility>

#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/bars/bardrawing.h"
#include "cad/callouts/commands/calloutedits.h"
#include "cad/callouts/text/labelnumbers.h"
#include "cad/picks/lengthcalculator.h"
#include "cad/picks/pointpicks.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/macros/fcnmanual.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr int cacol = 5, lincol = 9, codecol = 11, taglencol = 18, cutlencol = 19, typcol = 21;
constexpr const char* crlf = "\r\n";
// The window within which a second Ca# click completes the range.
constexpr double calloutrangeseconds = 10.0;

std::string signednumber(int32_t n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n); }

}  // namespace

void CADfrmBarlst::zgrid_Click(int col, int row) {
    if (app::state().core.readonlysession || row <= 0 || col <= 0) return;
    const int32_t line = lineforgridrow(row);
    if (calloutcommandrunning && !lengthmodeswitched) {
        if (calloutstartline == 0)
            calloutstartline = line;
        else
            calloutendline = line;
        return;
    }
    if (col == cacol && !lengthmodeswitched) {
        app::beep();
        const auto& lines = barlist();
        const int32_t callno = line >= 1 && line <= lastline() ? lines[static_cast<std::size_t>(line)].callno : 0;
        // Measured on the clock's date and time, so midnight does not make
        // an old first click recent.
        const bool recent = calloutrangetime > 0 &&
                            (platform::clock().now() - calloutrangetime) * 86400.0 < calloutrangeseconds;
        if (calloutrangeready && recent) {
            if (callno == 0) {
                // A range must end at a line: the armed range is given up.
                calloutrangeready = false;
                app::soundalert();
            } else {
                cad::Lastorfirstlineofcallout(lines, callno, false, calloutrangelast);
                if (calloutrangelast < calloutrangefirst) std::swap(calloutrangefirst, calloutrangelast);
                cmdAutocadcall_Click();
            }
        } else {
            calloutrangeready = false;
            if (callno != 0) {
                calloutrangeready = true;
                calloutrangetime = platform::clock().now();
                cad::Lastorfirstlineofcallout(lines, callno, true, calloutrangefirst);
                calloutrangelast = 0;
            } else {
                app::soundalert();
            }
        }
    }
    zactivaterowcol(row, col);
}

void CADfrmBarlst::zgrid_DblClick(int col, int row) {
    if (app::state().core.readonlysession || dblclickbusy || row <= 0 || col <= 0) return;
    zactivaterowcol(row, col);
    const int32_t line = lineforgridrow(row);
    const bool exists = line >= 1 && line <= lastline();
    auto barline = [&]() -> datafiles::Barline& { return barlist()[static_cast<std::size_t>(line)]; };

    if (col == cacol) {
        if (lengthmodeswitched || calloutcommandrunning) return;
        const int32_t callno = exists ? barline().callno : 0;
        int32_t first = 0;
        if (callno != 0) cad::Lastorfirstlineofcallout(barlist(), callno, true, first);
        // The click of this double click armed a range at this callout; any
        // other armed range waits for its second click.
        if (calloutrangeready && !(calloutrangelast == 0 && calloutrangefirst == first)) return;
        if (callno == 0) {
            app::soundalert();
            return;
        }
        calloutrangefirst = first;
        cad::Lastorfirstlineofcallout(barlist(), callno, false, calloutrangelast);
        calloutrangeready = true;
        cmdAutocadcall_Click();
        return;
    }
    if (col == lincol) {
        const int32_t last = lastline();
        const std::string answer = platform::inputbox(
            "Enter Line Number to Jump To (1 to" + signednumber(last) + ")", "Go Directly to a Line Number");
        const int32_t n = app::isinteger16(answer);
        if (n >= 1 && n <= last) {
            // The line asked for, even the last one just typed into: no new
            // line opens after it on the way.
            pendingnewline = 0;
            zactivateindex(n, Leftmostcolpermode());
            return;
        }
    } else if (col == codecol) {
        if (exists && !barline().code.isblank() && functioncodes::isfunctionline(barline())) {
            tools::showfcnmanual(barline().code.raw(), *this);
        } else if (line >= 1 && line <= lastline() + 1 && app::isblank(zcelltext(row, col))) {
            // An empty Code cell lists the function codes, as "Z" typed there
            // does; the row entry puts the code picked in the line and goes
            // on with it, the cursor included.
            zgrid.setText("Z");
            zgrid_Change(col, row);
            // A comment line picked there takes its text in its box at
            // once, as on leaving its Code cell to the right.
            const int32_t now = lineforgridrow(row);
            if (zgrid.activeRow() == row && now >= 1 && now <= lastline() &&
                functioncodes::iscommentline(barlist()[static_cast<std::size_t>(now)]) &&
                static_cast<std::size_t>(row) < txtComment.size() && txtComment[static_cast<std::size_t>(row)]) {
                skipfailure([&] { Settxtcomment(row); });
                skipfailure([&] { txtComment[static_cast<std::size_t>(row)]->SetFocus(); });
            }
            return;
        }
    } else if (col == taglencol || col == cutlencol || (col >= 25 && col <= 36)) {
        skipfailure([&] { showlengthconversion(row, col); });
    } else if (col == typcol) {
        skipfailure([&] { drawlinebar(line); });
    }
    zgrid_Click(col, row);
}

void CADfrmBarlst::showlengthconversion(int32_t row, int col) {
    const auto& core = app::state().core;
    // The message repeats the cell's text as it stands, blanks and all.
    const std::string shown = zcelltext(row, col);
    std::string text = shown;
    // The cell shows the job's unit, or the other one in the other-unit view.
    const bool imperial = core.lengthmetric == lengthmodeswitched;
    const int32_t value = cad::lengthcalccad(*this, text, imperial);
    if (value == 0) return;
    std::string message;
    if (imperial) {
        const auto mm = static_cast<int32_t>(std::lround(value * 25.4 / 4.0));
        message = shown + "  =  " + app::lengthtotextmode(mm, false) + "  mm";
    } else {
        const auto quarters = static_cast<int32_t>(std::lround(value * 0.15748));
        message = shown + " mm  =  " + app::lengthtotextmode(quarters, true);
    }
    platform::msgbox(message, platform::vbOKOnly, "Conversion Utility");
}

void CADfrmBarlst::drawlinebar(int32_t line) {
    if (lengthmodeswitched || calloutcommandrunning || line < 1 || line > lastline()) {
        app::soundalert();
        return;
    }
    datafiles::Barline& b = barlist()[static_cast<std::size_t>(line)];
    std::string reason;
    if (b.functiongroup > 0) reason = "This barline is part of a function group, and therefore can not be drawn.";
    if (!app::linematerialindex(b)) {
        app::soundalert();
        return;
    }
    if (b.callno != 0) {
        int32_t first = 0, last = 0;
        cad::Lastorfirstlineofcallout(barlist(), b.callno, true, first);
        cad::Lastorfirstlineofcallout(barlist(), b.callno, false, last);
        if (first != last)
            reason = "This barline is already part of a multi-line callout, and therefore can not be drawn.";
    }
    if (!reason.empty()) {
        app::soundalert();
        platform::msgbox(reason + crlf + crlf + "This particular Barline can not be drawn as a true callout!" + crlf +
                             crlf + "Instead, please try Right-clicking to draw this bar.",
                         platform::vbExclamation, "Barline can not be drawn");
        return;
    }
    std::string geometry;
    cad::barbendstring(b, geometry);
    if (geometry.size() <= 5) {
        app::soundalert();
        platform::msgbox("Bend Type " + app::trimnulls(b.typ.raw()) + crlf + crlf +
                             "This particular Bend type can not be drawn!",
                         platform::vbExclamation, "Bend type can not be drawn");
        return;
    }
    dblclickbusy = true;
    if (loaded()) skipfailure([&] { Hide(); });
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool picked = false;
    cad::pickpoint(x1, y1, picked, "Draw Bar - Pick the (lower left) INSERTION POINT");
    if (picked) cad::pickpointfrom(x2, y2, picked, "Draw Bar - Pick a ROTATION (alignment) POINT", x1, y1);
    if (picked) {
        skipfailure([&] { cad::deletecalloutsfromdrawingforlines(barlist(), line, line, false, false, false, false); });
        int32_t next = b.callno;
        if (b.callno == 0 && cad::nextcallno(barlist(), next)) b.callno = static_cast<int16_t>(next);
        if (next > 0) {
            skipfailure([&] {
                cad::Entity drawn;
                std::string legs;
                cad::drawbarview(geometry, b, x1, y1, x2, y2, true, false, 0, false, drawn, false, false, legs, true);
            });
        }
    } else {
        app::soundalert();
    }
    app::beep();
    if (loaded()) skipfailure([&] { Show(platform::vbModeless); });
    app::waitseconds(0.05f);
    dblclickbusy = false;
    if (picked) showpageforline(topline());
}

}  // namespace detailing
