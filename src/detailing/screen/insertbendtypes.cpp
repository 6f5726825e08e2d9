// The "Insert Bends" button: a chart of bend-type block drawings put into
// the drawing, for the bend types of a range of lines, of lines picked on
// the drawing (or of the last bend schedule's picks), or for every chart
// drawing there is.
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/files.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "bending/catalogue/bendpictures.h"
#include "cad/bars/bendtypecharts.h"
#include "cad/callouts/text/callouttext.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsettings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

const std::string crlf = "\r\n";

std::string breaks(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += crlf;
    return text;
}

// The drawing's text height, 0 when none is set.
double drawingtextheight() {
    const auto& items = app::state().cad.calloutitems;
    return items.size() > 1 ? app::val(app::trimnulls(items[1])) : 0;
}

// The lines of a typed range: "n" is n to n, "-" stands for ","; a part
// that is no number, an end beyond the list or a start after the end falls
// back to the list's ends.
void bendtypelinerange(const std::string& answer, int32_t last, int32_t& first, int32_t& end) {
    std::string text = app::replacetext(answer, "-", ",");
    if (text.find(',') == std::string::npos && app::val(text) != 0) text += "," + text;
    const std::size_t comma = text.find(',');
    first = 1;
    end = last;
    if (comma == std::string::npos || comma == 0 || comma + 1 >= text.size()) return;
    first = app::isinteger16(text.substr(0, comma));
    end = app::isinteger16(text.substr(comma + 1));
    if (end <= 0 || end > last) end = last;
    if (first < 1 || first > end) first = 1;
}

}  // namespace

void CADfrmBarlst::cmdInsertbendtypes_Click() {
    const int32_t last = static_cast<int32_t>(barlist().size()) - 1;
    const std::string prompt = breaks(1) + "Note: A bent bar will be included" + breaks(2) +
                               "only if its quantity is non-zero" + breaks(3) + "Enter start line, end line for " +
                               breaks(2) + "bend type insertion (separate with comma)" + breaks(3) + "-OR-" +
                               breaks(3) + "to select on the cad drawing screen, enter: P" + breaks(4) + "-OR-" +
                               breaks(3) + "to include all built-in ZORVA 97 bend types, enter: ALL" + breaks(1);
    std::string answer = platform::inputbox(prompt, "Insert Bend Pictures", "1, " + std::to_string(last));
    answer = app::uppercase(app::replacetext(app::trimnulls(answer), " ", ""));
    if (app::isblank(answer)) {
        app::soundalert();
        focusgrid();
        return;
    }

    std::vector<std::string> types{"", ""};
    bool alltypes = false;
    if (answer == "P") {
        std::vector<int32_t> picked;
        if (pickedschedulelines.size() > 1 && pickedschedulelines[1] > 0 &&
            platform::msgbox("For this Insert Bends procedure, " + crlf + crlf +
                                 "Do you want to use the previously picked Bend Schedule selection set?",
                             platform::vbYesNo, "Use the previous Bend Schedule bar selection set?") ==
                platform::vbYes) {
            picked = pickedschedulelines;
        } else {
            picked = {0, 0};
            zonscreenselectcalloutbarlines(picked);
        }
        // The picked lines side by side, so that one collection takes them all.
        std::vector<datafiles::Barline> chosen(1);
        for (std::size_t k = 1; k < picked.size(); ++k) {
            const int32_t i = picked[k];
            chosen.push_back(i > 0 && i <= last ? barlist()[static_cast<std::size_t>(i)] : datafiles::Barline{});
        }
        bending::collectbendtypes(chosen, 1, static_cast<int32_t>(chosen.size()) - 1, types, false);
    } else if (answer == "ALL") {
        alltypes = true;
        app::listfiles(cad::bendtypechartfolder() + "*" + cad::drawingextension, types);
    } else {
        int32_t first = 1, end = last;
        bendtypelinerange(answer, last, first, end);
        bending::collectbendtypes(barlist(), first, end, types, false);
    }

    if (types.size() < 2 || app::isblank(app::trimnulls(types[1]))) {
        app::soundalert();
        platform::msgbox("No Bends were Selected", platform::vbOKOnly, "Insert Bend Types");
        focusgrid();
        return;
    }
    insertbendtypeblocksintodwg(types, alltypes);
    types.clear();
    focusgrid();
}

void CADfrmBarlst::insertbendtypeblocksintodwg(std::vector<std::string>& ztypes, bool tfallbendtypes) {
    if (drawingtextheight() == 0) {
        bool cancelled = false;
        skipfailure([&] { cad::cadtextsizeask(false, false, cancelled); });
    }
    const double scale = cad::cadsettings().cadopt022 * drawingtextheight();
    hideforpicks();
    skipfailure([&] { cad::bendtypechartblocks(ztypes, scale, tfallbendtypes); });
    skipfailure([] { app::waitseconds(2); });
    showafterpicks();
}

}  // namespace detailing
