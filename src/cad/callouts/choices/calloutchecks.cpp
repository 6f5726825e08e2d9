/*
 * Prepares the callout choices in the shared CAD state, lets the dialog change them there, and
 * then tests the outcome. CADcreatecallouttxtfileopchoices sets the order: the format and any
 * saved choices, the line range, the dialog, and last the checks. The helpers report mainly
 * through the state, in calloutcancelled, calloutdoconly and schedulerowsmax, and later checks
 * read what earlier steps set there.
 */
#include "cad/callouts/choices/calloutchecks.h"

#include <algorithm>
#include <string>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/calloutstate.h"
#include "app/state/state.h"
#include "bending/marks/linecounts.h"
#include "cad/callouts/choices/calloutchoices.h"
#include "cad/preferences/cadsettings.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

using platform::skipfailure;

const std::string crlf = "\r\n", two = crlf + crlf, three = two + crlf;

// A line number in a message: a blank before it.
std::string num(int32_t n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

void alert() {
    skipfailure([] { app::soundalert(); });
}

// The choices a callout was drawn with, from its drawn-items record.
void loadsavedchoices(const Drawnitemrecord& r) {
    // Overwrites the format, the heading and ten flags. calloutdoconly and calloutselectondwg are
    // not among them, so they keep their present values.
    auto& c = app::state().cad;
    c.calloutformat = r.drawnformat;
    c.calloutheading = app::rtrimnulls(r.drawntext);
    auto saved = [&](int i) { return r.drawnopts[static_cast<std::size_t>(i)] != 0; };
    c.calloutdrawboxes = saved(1);
    c.calloutsort = saved(2);
    c.calloutnotes = saved(3);
    c.calloutcomments = saved(4);
    c.calloutbent = saved(5);
    c.calloutstraight = saved(6);
    c.calloutmarklines = saved(7);
    c.calloutweight = saved(8);
    c.callouttimes = saved(9);
    c.callouttimesinqty = saved(10);
}

// At most one function-code line, and that one first. False (and the
// callout cancelled) when refused.
bool onefunctioncodeline(const std::vector<datafiles::Barline>& lines, int32_t last) {
    auto& c = app::state().cad;
    for (int32_t i = c.calloutfirstline + 1; i <= c.calloutlastline && i <= last; ++i) {
        if (!bending::isfunctionlinenotcomment(lines[static_cast<std::size_t>(i)])) continue;
        alert();
        const bool firsttoo = c.calloutfirstline >= 1 && c.calloutfirstline <= last &&
                              bending::isfunctionlinenotcomment(lines[static_cast<std::size_t>(c.calloutfirstline)]);
        platform::msgbox(firsttoo ? "There can be Only ONE Function Code Line in a callout!"
                                  : "The Function Code Line must be the FIRST Line of the Callout",
                         platform::vbOKOnly + platform::vbExclamation, "Create Callout - Invalid Callout");
        c.calloutcancelled = true;
        return false;
    }
    return true;
}

// Asks once for the whole range, at the first line that already has a callout on the drawing. The
// answer is left in calloutdoconly or calloutcancelled.
void existingcalloutswarning(const std::vector<datafiles::Barline>& lines, int32_t last) {
    auto& c = app::state().cad;
    const int32_t first = c.calloutfirstline, end = c.calloutlastline;
    for (int32_t i = std::max(first, 1); i <= end && i <= last; ++i) {
        if (lines[static_cast<std::size_t>(i)].calloutondrawing == 0) continue;
        const std::string question = "The callout you are about to perform for lines" + num(first) + " thru" +
                                     num(end) + two + "is not Documentation Only, and already there are" + two +
                                     "callouts in your drawing for some of these lines." + three +
                                     "If you proceed, you will change the existing callouts!" + three +
                                     "Yes = Proceed to change the existing callouts (careful)." + two +
                                     "No = Proceed, but change this callout to Documentation Only." + two +
                                     "Cancel = Cancel this callout." + two;
        const int answer =
            platform::msgbox(question, platform::vbYesNoCancel + platform::vbExclamation + platform::vbDefaultButton3,
                             "Cad Callout Warning");
        if (answer == platform::vbNo) {
            c.calloutdoconly = true;
            return;
        }
        // Anything but Yes or No counts as Cancel. The question below about ending the warnings is
        // still put after a Cancel, but not after a No.
        if (answer != platform::vbYes) c.calloutcancelled = true;
        if (!app::calloutstate().existingwarningquitasked) {
            // Set before the question is shown, so it is asked once whatever the answer.
            app::calloutstate().existingwarningquitasked = true;
            const std::string quit = "For the duration of this DorozAZU session (until you exit DorozAZU):" + two +
                                     "Do you want to end the warnings about Non-Documentation Callouts?";
            if (platform::msgbox(quit, platform::vbYesNo + platform::vbDefaultButton2,
                                 "Non-Documentation Callouts warning - Quit showing?") == platform::vbYes)
                app::calloutstate().noexistingcalloutwarning = true;
        }
        return;
    }
}

void splitscheduleoffer(int32_t n) {
    auto& c = app::state().cad;
    std::string prompt = two;
    if (c.calloutselectondwg)
        prompt += "The callout you are about to perform May Have a large number of Lines" + three +
                  "Instead of one large Schedule, you can split this callout into 2 or more smaller Schedules" +
                  three;
    else
        prompt += "The callout you are about to perform is for Lines" + num(c.calloutfirstline) + " thru" +
                  num(c.calloutlastline) + three + "Instead of one large Schedule with " + std::to_string(n) +
                  " Lines, you can split this callout into 2 or more smaller Schedules" + three;
    prompt += "To split this Schedule into smaller Schedules:" + two + "Enter below the maximum number of" + crlf +
              "Rows you want in each Schedule, example: 20" + three;
    const std::string answer = platform::inputbox(prompt, "Break Large Schedule into smaller Schedules?", "");
    // Five rows is the smallest split taken. An answer of 4.6 rounds to 5 and is used; 4.5 rounds
    // to the even 4 and so becomes 0, as does text without a number.
    const double rows = app::roundhalfeven(app::val(answer));
    // Beyond an Integer the answer counts as none, as a smaller one does.
    app::calloutstate().schedulerowsmax = rows >= 5 && rows <= 32767 ? static_cast<int32_t>(rows) : 0;
}

}  // namespace

void setdetailingcalloutpresets() {
    setcalloutformatpresets(6);
    // Format 6 keeps whatever heading is there, so an earlier one has to be cleared separately.
    app::state().cad.calloutheading.clear();
}

void CADcreatecallouttxtfileopchoices(std::vector<datafiles::Barline>& lines, int32_t& calloutpickstart,
                                      int32_t& calloutpickend) {
    auto& s = app::state();
    auto& c = s.cad;
    const auto& p = cadsettings();
    const int32_t last = lines.empty() ? 0 : static_cast<int32_t>(lines.size()) - 1;
    const bool pickedstart = calloutpickstart >= 1 && calloutpickstart <= last;

    c.cadlengthimperial = s.core.lengthimperial;
    c.calloutcancelled = false;
    app::calloutstate().schedulerowsmax = 0;
    // Formats 8 and 11 are not carried over from an earlier callout; the 0 lets the presets below
    // apply unless the range test picks 8 again.
    if (c.calloutformat == 8 || c.calloutformat == 11) c.calloutformat = 0;
    c.calloutrangeoffered = false;

    skipfailure([&] {
        if (pickedstart && app::sametext(lines[static_cast<std::size_t>(calloutpickstart)].code.raw(), "RANG") &&
            calloutpickend - calloutpickstart >= p.cadopt028) {
            c.calloutrangeoffered = true;
            c.calloutformat = 8;
        }
    });

    if (c.calloutformat == 0) setdetailingcalloutpresets();

    bool recordread = false;
    int16_t savedkind = 0;
    // The saved choices come after the range test and the presets, so they win over both. If
    // reading the record fails, recordread stays false and the callout is handled as a new one.
    skipfailure([&] {
        if (!pickedstart) return;
        const int32_t callno = lines[static_cast<std::size_t>(calloutpickstart)].callno;
        if (callno < 1 || callno >= static_cast<int32_t>(c.drawnitems.size())) return;
        const Drawnitemrecord r = drawnitem(callno);
        recordread = true;
        savedkind = r.drawnformat;
        if (savedkind >= 1 && savedkind <= 10) loadsavedchoices(r);
    });

    if (!(1 <= c.calloutfirstline && c.calloutfirstline <= c.calloutlastline && c.calloutlastline <= last)) {
        c.calloutfirstline = pickedstart ? calloutpickstart : c.calloutformat == 2 ? 1 : last;
        c.calloutlastline = calloutpickend >= 1 && calloutpickend <= last ? calloutpickend : last;
    }
    // Needed before the dialog opens, because choosing the chart format there sets the last line
    // from this count.
    c.calloutlinecount = last;
    c.calloutfvalue.clear();
    // The preference applies to a detailing callout without saved choices; one with a saved format
    // keeps its own TIMES setting.
    if (c.calloutformat == 6 && (!recordread || savedkind == 0) && p.cadopt128) c.callouttimes = true;

    showcalloutchoices();

    // Counted after the dialog, since the user may have changed the range there.
    const int32_t n = c.calloutlastline - c.calloutfirstline + 1;
    // A refusal returns before the range is handed back, so the caller's pick stays as it was.
    if (!c.calloutcancelled && !c.calloutdoconly && !p.cadopt109 && !onefunctioncodeline(lines, last)) return;
    // Only large ranges are questioned. In a list of 24 lines, 13 lines are more than ten and more
    // than half, so they are tested; 12 are not.
    if (!c.calloutcancelled && !c.calloutdoconly && !app::calloutstate().noexistingcalloutwarning &&
        (n > 20 || (n > 10 && n > last / 2.0)))
        existingcalloutswarning(lines, last);
    // Must follow the warning, because a No there makes the callout Documentation Only and so open
    // to splitting.
    if (!c.calloutcancelled && c.calloutdoconly && c.calloutdrawboxes && n > 20) splitscheduleoffer(n);

    calloutpickstart = c.calloutfirstline;
    calloutpickend = c.calloutlastline;
}

}  // namespace cad
