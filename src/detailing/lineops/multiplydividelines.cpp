// The TIMES, REQUIRED or quantity field of every line of a block
// multiplied or divided by a whole number. A division is checked on every
// line first, so that it changes the whole block or nothing. The callouts
// of the block's lines are drawn again with the new counts.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/callouts/commands/calloutedits.h"
#include "cad/sidefiles/drawnitems.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/listtotals.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr const char* crlf = "\r\n";

bool divisible(int32_t v, int32_t f) { return v - f * std::floor(static_cast<double>(v) / f) == 0; }

// The quotient of a field, a fraction going to the even whole number.
int32_t divided(int32_t v, int32_t f) { return app::clng(app::roundhalfeven(static_cast<double>(v) / f)); }

// A TIMES or REQ of 0 counts as 1 in the line's pieces: on a line with
// pieces it divides only as 1 does, or the division would leave that
// line's pieces unchanged while the others' shrink.
int32_t asmultiplier(int32_t v, const datafiles::Barline& b) { return v == 0 && b.qty != 0 ? 1 : v; }

std::string askfield(const std::string& what, const std::string& offered) {
    const std::string two = std::string(crlf) + crlf;
    const std::string prompt = std::string(crlf) + "X = " + what + " TIMES (X field) rather than Quantity" + two +
                               "R = " + what + " REQUIRED rather than Quantity" + two + "Q = " + what +
                               " QUANTITY" + two + "C = CANCEL" + two + crlf +
                               "Please enter your choice below (X or R or Q or C)" + two;
    return platform::inputbox(prompt, what + " TIMES (X field) or REQUIRED or Quantity", offered);
}

}  // namespace

void CADfrmBarlst::multiplydividelinesask(int32_t startline, int32_t endline, int16_t factor, bool mult) {
    if (factor < 1) {
        platform::msgbox("Invalid Factor. Must Cancel.", platform::vbOKOnly);
        return;
    }
    if (startline < 1) startline = 1;
    if (endline > lastline()) endline = lastline();
    const std::string what = mult ? "Multiply" : "Divide";
    const std::string title = " Lines " + app::strnumber(startline) + " thru" + app::strnumber(endline) + ", " +
                              what + " by" + app::strnumber(factor);
    if (platform::msgbox("Are you SURE", platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                         title) != platform::vbYes)
        return;

    std::string& choice = multiplydividechoice;
    for (;;) {
        choice = app::uppercase(app::trimnulls(askfield(what, choice)));
        if (choice == "X" || choice == "R" || choice == "Q") break;
        // Given up, as with C.
        if (choice == "C" || !platform::askagain()) {
            choice.clear();
            return;
        }
        app::soundalert();
    }

    const int32_t f = factor;
    auto& list = barlist();
    if (!mult) {
        for (int32_t i = startline; i <= endline; ++i) {
            const datafiles::Barline& b = list[static_cast<std::size_t>(i)];
            std::string refusal;
            if (choice == "X") {
                if (!divisible(asmultiplier(b.times, b), f)) refusal = " Times value (X Field) is not divisible by";
            } else if (!divisible(b.qty, f) && !divisible(asmultiplier(b.req, b), f)) {
                refusal = " qty is not divisible by";
            }
            if (refusal.empty()) continue;
            app::soundalert();
            platform::msgbox("Line" + app::strnumber(i) + refusal + app::strnumber(f) + ". Must cancel.",
                             platform::vbOKOnly);
            return;
        }
    }

    for (int32_t i = startline; i <= endline; ++i) {
        datafiles::Barline& b = list[static_cast<std::size_t>(i)];
        // A result beyond the field's range leaves that field as it was.
        skipfailure([&] {
            if (mult) {
                if (choice == "X") b.times = b.times > 0 ? app::clng(double{1} * b.times * f) : f;
                if (choice == "R") b.req = b.req > 0 ? app::clng(double{1} * b.req * f) : f;
                if (choice == "Q") b.qty = app::clng(double{1} * b.qty * f);
                return;
            }
            if (choice == "X") {
                b.times = divided(b.times, f);
            } else if (choice == "R") {
                if (divisible(b.req, f) && b.req != 0)
                    b.req = divided(b.req, f);
                else
                    b.qty = divided(b.qty, f);
            } else if (divisible(b.qty, f) && b.qty != 0) {
                b.qty = divided(b.qty, f);
            } else {
                b.req = divided(b.req, f);
            }
        });
    }
    showlisttotals(*this);

    // The callouts of the changed lines show the new counts.
    std::vector<int32_t> redraw;
    for (int32_t i = startline; i <= endline; ++i) {
        const int32_t callno = list[static_cast<std::size_t>(i)].callno;
        if (callno >= 1 && std::find(redraw.begin(), redraw.end(), callno) == redraw.end() &&
            cad::Iscalloutondrawing(list, callno))
            redraw.push_back(callno);
    }
    if (!redraw.empty()) {
        platform::ui().setcursor(platform::Cursor::Hourglass);
        for (int32_t callno : redraw)
            skipfailure([&] {
                redoeachlinetext = cad::drawnitem(callno).drawnformat == cad::detailingcalloutstate;
                CADeraseandredocallout(callno, 0, 0, true, true);
            });
        redoeachlinetext = false;
        platform::ui().setcursor(platform::Cursor::Default);
    }
    cursortoblockline(startline);
}

}  // namespace detailing
