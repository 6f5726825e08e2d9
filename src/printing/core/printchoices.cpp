/*
 * Prepares the choices of the bar list and detailing list printouts in the shared printing state,
 * where the choices dialogs find them. The two defaults functions overwrite their fields from the
 * job's units and the settings, so they have to run before the dialog is shown.
 * keepdetailinglayout() goes the other way and writes the chosen paper layout back into the
 * settings.
 */
#include "printing/core/printchoices.h"

#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/recutrowbox.h"
#include "datafiles/settings/settings.h"

namespace printing {

namespace {

// The choices are held as numbers, with -1 for on and 0 for off.
int16_t flag(bool on) { return on ? -1 : 0; }

constexpr std::size_t promptwidth = 40;
constexpr int layoutline = 32;

}  // namespace

void barlistchoicedefaults(int16_t barliststyle, const std::string& barlistfile, bool everyrelease) {
    app::State& s = app::state();
    app::PrintingState& p = s.printing;
    p.blprintopt1 = flag(s.core.lengthimperial);
    p.blprintopt2 = flag(s.core.lengthimperial);
    p.bldotschedule = 0;
    p.blbendschedule = 0;
    p.bltotalspageonly = 0;
    p.blhideweights = 0;
    p.blpagelength = 75;
    p.blstyle = barliststyle == 0 ? 1 : barliststyle;
    p.blchecklist = 0;
    p.blunitpricing = 0;
    p.blcutlengths = flag(s.settings.opt558);
    p.blprintbendtypes = flag(s.settings.opt152);
    p.blcancelled = 0;

    p.blunionrecutlist = 0;
    // Either condition alone is enough to switch the recut list on. A fab rule that is blank or
    // "NONE" counts as no rule.
    if (s.settings.unionrule) {
        if (datafiles::barlisthasrecutlines(barlistfile)) p.blunionrecutlist = -1;
        const std::string fabrule = s.core.currentjob.fabrule.text();
        if (everyrelease && !app::isblank(fabrule) && !app::sametext(fabrule, "NONE")) p.blunionrecutlist = -1;
    }
}

void detailingchoicedefaults(int32_t linecount) {
    app::State& s = app::state();
    app::PrintingState& p = s.printing;
    p.detlengthsimperial = flag(s.core.lengthimperial);
    p.detsizesimperial = flag(s.core.sizeimperial);
    // A hard-metric job gets 0 unless opt608 is set; in the other cases the weight follows the
    // length unit.
    p.detweightslbs = s.core.sizehardmetric && !s.settings.opt608 ? 0 : flag(s.core.lengthimperial);
    p.dettotalspage = flag(!s.settings.opt237);
    p.dettotalspageonly = 0;
    p.detcancelled = 0;
    p.detfirstline = 1;
    // A negative count becomes 0, which leaves the range 1 to 0, an empty one.
    p.detlastline = linecount < 0 ? 0 : linecount;
    p.detnopagenumbers = 0;
    p.detprintbendtypes = flag(s.settings.opt152);
}

void keepdetailinglayout() {
    app::State& s = app::state();
    const app::SettingsState& v = s.settings;
    // The first layout flag that is set wins. The one-letter values are padded to six characters
    // so that they cover a longer value left from before: "N     " over "11X17" leaves no "1X17"
    // behind.
    const std::string layout = v.det85x14      ? "85x14"
                               : v.det11x17    ? "11X17"
                               : v.detlandscape ? "Y     "
                               : v.detcutsheet ? "C     "
                                               : "N     ";
    auto& lines = s.settings.parmslines;
    if (lines.size() <= static_cast<std::size_t>(layoutline)) lines.resize(layoutline + 1);
    std::string& line = lines[layoutline];
    // In place: the prompt and the line's length stay; a line too short to
    // hold the value is lengthened to it, so the value is never cut.
    if (line.size() < promptwidth + layout.size()) line.resize(promptwidth + layout.size(), ' ');
    line.replace(promptwidth, layout.size(), layout);
    // The file is written before the settings are interpreted again, so that both work from the
    // changed line.
    datafiles::saveparms();
    datafiles::initsettings();
}

}  // namespace printing
