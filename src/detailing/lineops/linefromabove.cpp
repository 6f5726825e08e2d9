// A new line at the end of the bar list starts with some fields of the bar
// line most recently entered above it: the coating, the F field and REL
// value, and by settings REQ (line 182 "N") and TIMES (line 389 "N").
// Comment and blank lines between are skipped; settings line 581 says
// whether they stop the copying ("Y") or not (any other value), and while
// it is blank the user is asked once and the answer is stored.
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecompare.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

namespace {

using platform::skipfailure;

constexpr std::size_t promptwidth = 40;
constexpr int stopsetting = 581;

std::string settingvalue(int n) {
    const auto& lines = app::state().settings.parmslines;
    if (n < 1 || static_cast<std::size_t>(n) >= lines.size() || lines[n].size() <= promptwidth) return "";
    return app::uppercase(app::trimnulls(lines[n].substr(promptwidth)));
}

void setsettingvalue(int n, const std::string& value) {
    auto& lines = app::state().settings.parmslines;
    if (n < 1) return;
    if (lines.size() <= static_cast<std::size_t>(n)) lines.resize(static_cast<std::size_t>(n) + 1);
    std::string& line = lines[static_cast<std::size_t>(n)];
    line.resize(promptwidth, ' ');
    line += value;
}

// The question of the first time intervening lines are met: Yes makes
// them stop the copying.
void askstopsetting() {
    app::beep();
    const std::string prompt =
        "DorozAZU can copy fields such as EP, F or REL, RQ, X (Times) from the most recently entered barline to "
        "the new upcoming barline.\r\n\r\n"
        "However, there are comment and/or blank line(s) between the upcoming barline and the most recently "
        "entered barline.\r\n\r\n\r\n"
        "Do you want to set the ZORVA 97 Preference on line 581 so that an intervening comment line will TURN "
        "OFF the copying of fields from barlines above?";
    const bool yes = platform::msgbox(prompt, platform::vbYesNo + platform::vbDefaultButton2,
                                      "Copy Fields from prior barline") == platform::vbYes;
    setsettingvalue(stopsetting, yes ? "Y" : "N");
    platform::msgbox(yes ? "ZORVA 97 Setup Preference on line 581 has just been set for you to: Y"
                         : "The ZORVA 97 Setup Preference on line 581 has just been set for you to: N",
                     platform::vbOKOnly, "Setup Preference 581 has just been set for you");
    skipfailure([] { datafiles::saveparms(); });
    skipfailure([] { datafiles::initsettings(); });
    app::waitseconds(0.5f);
}

}  // namespace

void CADfrmBarlst::setsomefieldssameaslineabove(int32_t& temp) {
    auto& lines = barlist();
    if (temp < 2 || temp > lastline()) return;
    int32_t source = 0;
    bool intervening = false;
    for (int32_t i = temp - 1; i >= 1 && source == 0; --i) {
        const auto& line = lines[static_cast<std::size_t>(i)];
        if (functioncodes::iscommentline(line) || bending::islineblank(line))
            intervening = true;
        else
            source = i;
    }
    if (source == 0) return;
    if (intervening && settingvalue(stopsetting).empty()) askstopsetting();
    if (intervening && settingvalue(stopsetting) == "Y") return;

    const auto& from = lines[static_cast<std::size_t>(source)];
    auto& to = lines[static_cast<std::size_t>(temp)];
    to.ep = from.ep;
    to.fab = from.fab;
    to.relcode = from.relcode;
    const bool rang = app::sametext(to.code.raw(), "RANG");
    if (settingvalue(182) == "N" && !rang) to.req = from.req;
    if (settingvalue(389) == "N" && !rang) to.times = from.times;
}

}  // namespace detailing
