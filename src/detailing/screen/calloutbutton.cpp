// The CAD Callout button: the lines of a callout, typed in its choices or
// clicked in the grid (or chosen beforehand with Ca# clicks), are checked,
// numbered and written to the callout text file, and the callout is drawn
// where the user picks. A callout that is not drawn leaves the lines'
// call numbers and the drawing as they were.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/startup/waits.h"
#include "app/state/state.h"
#include "cad/callouts/choices/calloutchecks.h"
#include "cad/callouts/choices/calloutchoices.h"
#include "cad/callouts/choices/calloutcommand.h"
#include "cad/callouts/drawing/calloutdrawing.h"
#include "cad/callouts/drawing/calloutredo.h"
#include "cad/callouts/commands/calloutedits.h"
#include "cad/callouts/file/calloutfile.h"
#include "cad/picks/pointpicks.h"
#include "cad/sidefiles/drawnitems.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/files/filesystem.h"
#include "platform/forms/idle.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

const std::string crlf = "\r\n";

// Seconds between the reminders while the grid waits for clicked lines.
constexpr double reminderseconds = 10.0;
// The format a drawn bar's label records for its call number.
constexpr int16_t drawnbarformat = 11;

double secondsfrom(double datetime) { return (platform::clock().now() - datetime) * 86400.0; }

}  // namespace

CADfrmBarlst::Clickedlines CADfrmBarlst::waitforclickedlines() {
    // The program ending for the system is a close too.
    auto closingdown = [&] { return app::state().core.barlstclosing || runended || platform::answeringdefaults(); };
    calloutcommandrunning = true;
    calloutstartline = 0;
    calloutendline = 0;
    skipfailure([&] { zgrid.SetFocus(); });
    double since = platform::clock().now();
    platform::doevents();
    while (calloutstartline < 1 || calloutendline < 1) {
        // Events run without repainting the drawing each time (nothing in
        // it changes while the user clicks lines), which would keep the
        // processor busy for the whole wait; between them the wait rests.
        platform::ui().doevents();
        // A closing screen ends the wait at once: nothing may touch it.
        if (closingdown()) {
            calloutcommandrunning = false;
            return Clickedlines::Closing;
        }
        const double left = reminderseconds - secondsfrom(since);
        if (left > 0) {
            platform::idle(left);
            continue;
        }
        const int answer = platform::msgbox(calloutstartline > 0 ? "Waiting for you to click ending line"
                                                                 : "Waiting for you to click starting line",
                                            platform::vbOKCancel, "DorozAZU Call");
        if (closingdown()) {
            calloutcommandrunning = false;
            return Clickedlines::Closing;
        }
        if (answer != platform::vbOK) {
            calloutcommandrunning = false;
            return Clickedlines::Cancelled;
        }
        since = platform::clock().now();
    }
    calloutcommandrunning = false;
    return Clickedlines::Clicked;
}

void CADfrmBarlst::cmdAutocadcall_Click() {
    // Started again while it waits for clicked lines: the running one
    // keeps them.
    if (calloutcommandrunning) {
        app::soundalert();
        return;
    }
    auto& c = app::state().cad;
    auto backtogrid = [&] { skipfailure([&] { zgrid.SetFocus(); }); };

    bool chosen = true;  // the lines came from the grid
    if (calloutrangeready) {
        calloutrangeready = false;
        calloutstartline = calloutrangefirst;
        calloutendline = calloutrangelast;
        calloutrangetime = 0;
        calloutrangefirst = 0;
        calloutrangelast = 0;
    } else {
        const std::string question = crlf + "You can TYPE the Starting and Ending Line Numbers" + crlf +
                                     "--OR--  You can CLICK on Start line - CLICK on End line" + crlf + crlf +
                                     "Do you want to CLICK the line numbers?" + crlf;
        const int answer = platform::msgbox(question, platform::vbYesNoCancel, "DorozAZU Callout Lines");
        if (answer == platform::vbNo) {
            chosen = false;
            calloutstartline = 0;
            calloutendline = 0;
        } else if (answer != platform::vbYes) {
            backtogrid();
            return;
        } else {
            const Clickedlines clicked = waitforclickedlines();
            if (clicked == Clickedlines::Closing) return;
            if (clicked == Clickedlines::Cancelled) {
                backtogrid();
                return;
            }
        }
    }
    if (chosen) {
        c.calloutfirstline = calloutstartline;
        c.calloutlastline = calloutendline;
        skipfailure([&] { cmdAutocadcall.SetFocus(); });
    }

    cad::CADcreatecallouttxtfileopchoices(barlist(), calloutstartline, calloutendline);
    if (c.calloutcancelled) {
        backtogrid();
        return;
    }

    if (calloutstartline == 0) calloutstartline = c.calloutfirstline;
    if (calloutendline == 0 || c.calloutlastline > c.calloutfirstline) calloutendline = c.calloutlastline;
    calloutstartline = std::max(calloutstartline, 1);
    calloutendline = std::min(calloutendline, lastline());
    const int32_t first = calloutstartline, last = calloutendline;

    if (c.calloutformat == 9 && !cad::varygroupcallout(barlist(), first, last)) {
        skipfailure([&] {
            cad::CADfrmzALinputs presets;
            presets.optformat6clicksub();
        });
        platform::msgbox("Warning: This is not a valid varygroup. Must Cancel",
                         platform::vbOKOnly + platform::vbExclamation, "Vary Group Callout not suitable!");
        backtogrid();
        return;
    }

    const bool doconly = c.calloutdoconly;
    std::vector<int32_t> numbers;
    if (!doconly) {
        if (!cad::manycallnumberswarning(barlist(), first, last) ||
            !cad::newcallnumbers(barlist(), first, last, numbers)) {
            backtogrid();
            return;
        }
    }

    // The lines as they were: their old callouts are erased only once the
    // new one has its place, and a callout not drawn puts them back.
    const std::vector<datafiles::Barline> before = barlist();
    // Bars drawn for the lines: their call numbers and the lines' entity
    // handles, which they keep to know their lines by.
    std::vector<std::pair<int32_t, std::string>> drawnbars;
    for (int32_t i = first; i <= last; ++i) {
        const datafiles::Barline& line = before[static_cast<std::size_t>(i)];
        const int32_t callno = line.callno;
        if (callno > 0 && cad::drawnitem(callno).drawnformat == drawnbarformat &&
            std::none_of(drawnbars.begin(), drawnbars.end(), [callno](const auto& d) { return d.first == callno; }))
            drawnbars.emplace_back(callno, line.cadentityhandle.raw());
    }
    std::vector<std::pair<int32_t, int16_t>> formats;
    if (!doconly) {
        for (std::size_t k = 0; k < numbers.size(); ++k)
            barlist()[static_cast<std::size_t>(first) + k].callno = static_cast<int16_t>(numbers[k]);
        formats = cad::recordcalloutformat(barlist(), first, last, c.calloutformat);
    }
    auto putback = [&] {
        if (doconly) return;
        for (int32_t i = first; i <= last; ++i)
            barlist()[static_cast<std::size_t>(i)].callno = before[static_cast<std::size_t>(i)].callno;
        cad::restorecalloutformats(formats);
    };

    std::string activatethisafter;
    bool tfsuccess = false;
    std::vector<int32_t> mcallnos;
    skipfailure([&] { CADcreatecallouttxtfile(activatethisafter, tfsuccess, mcallnos); });

    if (tfsuccess) {
        if (loaded()) skipfailure([&] { Hide(); });
        double x = 0, y = 0;
        bool picked = false;
        skipfailure([&] { cad::pickpoint(x, y, picked, ""); });
        if (!picked) {
            putback();
            skipfailure([&] { platform::removefile(cad::callouttxtpath()); });
            if (loaded()) skipfailure([&] { Show(platform::vbModeless); });
            backtogrid();
            return;
        }
        if (!doconly) {
            // A bar drawn for one of the lines stays; its label gives way.
            for (const auto& [callno, key] : drawnbars) skipfailure([&] { cad::keepdrawnbar(callno, key); });
            skipfailure([&] { cad::deletecalloutsfromdrawingforlines(before, first, last, true, false, true, false); });
        }
        bool lapflag = false;
        std::vector<std::array<std::string, 2>> lapschedule;
        if (c.calloutformat == 2)
            skipfailure([&] {
                if (cad::lapscheduleoffered()) lapflag = cad::lapscheduletable(barlist(), lapschedule);
            });
        skipfailure([&] {
            cad::Calloutscreen on{*this, barlist(), first};
            bool newpickpt = true;
            cad::inserttextcallout(on, x, y, mcallnos, true, newpickpt, true, 0, lapflag, lapschedule);
        });
        if (loaded()) skipfailure([&] { Show(platform::vbModeless); });
        skipfailure([&] { showpageforline(topline()); });
    } else {
        putback();
        backtogrid();
    }

    if (c.calloutformat == 2 || c.calloutformat == 9) {
        c.calloutfirstline = 0;
        c.calloutlastline = 0;
        skipfailure([&] {
            cad::CADfrmzALinputs presets;
            presets.optformat6clicksub();
            presets.Publicvariablesset();
        });
    }
    if (!activatethisafter.empty()) skipfailure([&] { platform::activatewindow(activatethisafter); });
}

}  // namespace detailing
