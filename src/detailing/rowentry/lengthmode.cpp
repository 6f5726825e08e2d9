// The length-mode view and the unit converter. "Length Mode" shows every
// length of the list in the other unit system in a locked grid (the list
// itself is not converted) and may rewrite the drawing's text callouts the
// same way; a second click returns and puts the callouts back. "Convert"
// converts typed lengths between feet-inches and millimetres.
#include <string>
#include <vector>

#include "app/units/lengths.h"
#include "app/units/materialslist.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/callouts/commands/calloutedits.h"
#include "cad/picks/lengthcalculator.h"
#include "cad/connection/pleasewait.h"
#include "cad/takeoff/structuredrawing.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

namespace {

using platform::Cursor;
using platform::skipfailure;

// Switches the bar-list screen between two views by one flag, lengthmodeswitched, and separately
// works out a chart of typed lengths. The first click saves the caption and notes in
// lenmodecalloutsreversed whether the drawing's callouts were rewritten too; the second click
// relies on both to put things back. The converter changes neither the list nor those flags.
const std::string crlf = "\r\n";

}  // namespace

void CADfrmBarlst::cmdLenmode_Click() {
    auto& s = app::state();
    int row = 0, col = 0;
    skipfailure([&] {
        // The cursor's place is taken before the page is redrawn and given back at the end of
        // either branch.
        row = zgrid.activeRow();
        col = zgrid.activeCol();
    });
    lengthmodeswitched = !lengthmodeswitched;
    skipfailure([&] { platform::lockcells(zgrid, 1, lengthmodeswitched); });
    if (lengthmodeswitched) {
        skipfailure([&] { Topbuttonshide(); });
        skipfailure([&] { cmdMiscmenu.setVisible(false); });
        // Shown again after the top buttons are hidden, because a click on this button is the way
        // back.
        skipfailure([&] { cmdLenmode.setVisible(true); });
        skipfailure([&] { cmdConvertIM.setVisible(true); });
        // Must come before the new caption is set, or the return click would restore the temporary
        // text.
        lenmodesavedcaption = caption();
        skipfailure([&] {
            setCaption("You are temporarily in REVERSED LENGTH MODE -- Click on 'Length Mode' to return");
        });
        skipfailure([&] { showpageforline(topline()); });
        // Starts as false so that a read-only session, which is never asked, does not have
        // callouts put back on the return click.
        lenmodecalloutsreversed = false;
        lenmodereversedirection = s.core.lengthimperial ? "Imperial to Metric?" : "Metric to Imperial?";
        skipfailure([&] {
            // This return leaves only the shielded step; the cursor, focus and beep at the end of
            // the method still follow.
            if (s.core.readonlysession) return;
            lenmodecalloutsreversed =
                platform::msgbox("Do you want to also reverse the Length Mode of your" + crlf + crlf +
                                     "drawing text callouts from " + lenmodereversedirection,
                                 platform::vbYesNo, "Reverse Length Mode for Text Callouts") == platform::vbYes;
            if (!lenmodecalloutsreversed) return;
            s.detailing.reversedsizeview = false;
            // Sizes are asked about only when they are in the same unit system as the lengths.
            // Otherwise the size view stays unreversed.
            if (s.core.lengthimperial == s.core.sizeimperial)
                s.detailing.reversedsizeview =
                    platform::msgbox("Do you want to also reverse the Size Mode of your" + crlf + crlf +
                                         "drawing text callouts from " + lenmodereversedirection,
                                     platform::vbYesNo, "Reverse Size Mode for Text Callouts") == platform::vbYes;
            skipfailure([&] { showpageforline(topline()); });
            platform::ui().setcursor(Cursor::Hourglass);
            skipfailure([] { cad::showpleasewait(); });
            switchcallsimperialtofrommetric(true);
        });
    } else {
        platform::ui().setcursor(Cursor::Hourglass);
        skipfailure([] { cad::showpleasewait(); });
        skipfailure([&] { cmdMiscmenu.setVisible(true); });
        skipfailure([&] { Topbuttonsshow(); });
        skipfailure([&] { setCaption(lenmodesavedcaption); });
        skipfailure([&] { setupgrid(); });
        // Callouts are switched back only if the first click switched them. Both flags drop first,
        // so the callouts and the page drawn after them are made with the normal size view.
        if (lenmodecalloutsreversed) {
            lenmodecalloutsreversed = false;
            s.detailing.reversedsizeview = false;
            skipfailure([&] { switchcallsimperialtofrommetric(false); });
            skipfailure([] { cad::showalldone(); });
        }
        skipfailure([&] { showpageforline(topline()); });
    }
    platform::ui().setcursor(Cursor::Default);
    focusgrid();
    skipfailure([&] { zactivaterowcol(row, col); });
    skipfailure([] { app::beep(); });
}

void CADfrmBarlst::cmdConvertIM_Click() {
    const std::string answer = platform::inputbox("Enter one or more lengths (separate with comma)",
                                                  "Convert Imperial Length to/from Metric", "");
    std::vector<std::string> texts;
    int16_t count = 0;
    if (!app::isblank(answer)) skipfailure([&] { app::splitcomma(answer, texts, count); });
    // An empty answer and a failed split both leave the count at 0 and end here without a chart.
    if (count < 1) {
        focusgrid();
        return;
    }
    std::string chart;
    for (int16_t i = 1; i <= count; ++i) {
        // Each length is shielded by itself: one that cannot be read is left out of the chart and
        // the others still appear.
        skipfailure([&] {
            std::string text = texts[static_cast<std::size_t>(i)];
            const std::string shown = text;
            // A point or a dash marks a feet-inches entry; all else is taken as millimetres, so a
            // plain 12 means 12 mm.
            if (text.find('.') != std::string::npos || text.find('-') != std::string::npos) {
                const int32_t quarters = cad::lengthcalccad(*this, text, true);
                // A quarter inch is 6.35 mm: 40 quarters give 254 mm, and 41 give 260.35, rounded
                // to 260.
                const int32_t mm = app::clng(app::roundhalfeven(quarters * 25.4 / 4.0));
                chart += shown + "  =  " + app::lengthtotextmode(mm, false) + " mm" + crlf + crlf;
            } else {
                const int32_t mm = cad::lengthcalccad(*this, text, false);
                // The result is in quarter inches: 1000 mm gives 157.48, rounded to 157, which is
                // 39 1/4 inches.
                const int32_t quarters = app::clng(app::roundhalfeven(mm * 0.03937 * 4.0));
                chart += shown + " mm  =  " + app::lengthtotextmode(quarters, true) + crlf + crlf;
            }
        });
    }
    skipfailure([&] { platform::msgbox(chart, platform::vbOKOnly, "Length Conversion Chart"); });
    focusgrid();
}

}  // namespace detailing
