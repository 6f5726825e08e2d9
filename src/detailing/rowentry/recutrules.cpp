// Recut mode of the detailing screen: the job's fabrication union rule
// applied to the whole list by two buttons, shown only while the mode is
// on (with the grid's recut columns). The mode is switched from the misc
// menu.
#include <string>

#include "app/startup/keyboard.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/barlinesupport.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

namespace {

using platform::skipfailure;

}  // namespace

void CADfrmBarlst::recuttingonoroffsub() {
    recuttingon = !recuttingon;
    if (recuttingon && app::state().core.currentjob.fabrule.isblank()) {
        skipfailure([] {
            platform::msgbox("NO Fabrication Union Rule has been Chosen from the Job Screen!", platform::vbOKOnly,
                             "Recutting Button Clicked");
        });
        recuttingon = false;
    }
    for (platform::CommandButton* button : {&cmdRecutallbutRorIlines, &cmdRecutalllines}) {
        skipfailure([&] { button->setVisible(recuttingon); });
        skipfailure([&] { button->ZOrder(0); });
    }
    skipfailure([&] { setupgrid(); });
    focusgrid();
    int32_t line = 1;
    if (recuttingon) {
        const auto& lines = barlist();
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (bending::plainlinehasrecut(lines[i])) {
                line = static_cast<int32_t>(i);
                break;
            }
    }
    skipfailure([&] { zactivateindex(line, Leftmostcolpermode()); });
    skipfailure([] { platform::doevents(); });
}

void CADfrmBarlst::applyrecutruletolines(bool everyline) {
    const bool go = app::askcontinue(everyline ? "Recut All Lines EVEN THOSE WITH R AND I"
                                               : "Recut All Lines Except those with R or I");
    if (go) {
        const std::string rule = app::state().core.currentjob.fabrule.raw();
        auto& lines = barlist();
        for (std::size_t i = 1; i < lines.size(); ++i) {
            datafiles::Barline& line = lines[i];
            if (!everyline && !line.rccode.isblank()) continue;
            // A line that fails is passed over; the others still get the rule.
            skipfailure([&] {
                int32_t drop = 0;
                bool needsrecut = false;
                functioncodes::applyrecutrule(true, rule, line, drop, needsrecut);
                if (everyline) line.rccode = "";
            });
        }
    }
    skipfailure([] { platform::doevents(); });
    focusgrid();
    skipfailure([] { platform::doevents(); });
    skipfailure([&] { showpageforline(1); });
}

void CADfrmBarlst::cmdRecutallbutRorIlines_Click() { applyrecutruletolines(false); }

void CADfrmBarlst::cmdRecutalllines_Click() { applyrecutruletolines(true); }

}  // namespace detailing
