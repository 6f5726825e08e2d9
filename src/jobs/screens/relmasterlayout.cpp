// The releases screen's page size and its one-time enlargement for pages of
// more than 25 rows: a form narrower than nine tenths of the screen grows
// its grid by the rows beyond 25 (fewer rows, by fives, on a screen too
// short for them, the count kept in settings line 566), moves the controls
// under the grid down and sits in the lower right corner of the screen; a
// wider one simply fills the screen. The first result is kept for the life
// of the screen object, so loading it again restores the same sizes.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/settings/settings.h"
#include "jobs/screens/frmrelmaster.h"
#include "platform/forms/ui.h"

namespace jobs {
namespace {

int twips(double value) { return static_cast<int>(std::lround(value)); }

// Settings line 566 takes the count from column 41, keeping the line's
// length; a line with no value columns is left as it was.
void writescreenlines(int32_t count) {
    auto& s = app::state().settings;
    if (s.parmslines.size() <= 566) return;
    std::string& line = s.parmslines[566];
    if (line.size() <= 40) return;
    const std::size_t former = line.size();
    std::string value = std::to_string(count);
    if (value.size() < former - 40) value.resize(former - 40, ' ');
    line = line.substr(0, 40) + value;
}

}  // namespace

void frmRelmaster::zzzsetvalueforxor25lines() { pagesize = pagesizefor(app::state().settings.jobscreenlines); }

void frmRelmaster::zfrmadjustforxor25lines() {
    auto& s = app::state().settings;
    auto& ui = platform::ui();
    // Only a count that is a page size above 25 grows the screen.
    if (pagesizefor(s.jobscreenlines) <= 25) return;
    for (platform::Control* c : controls()) {
        const std::string name = app::uppercase(c->name());
        if (name.find("ZGRID") == std::string::npos && name.find("TXTCOMMENT") == std::string::npos)
            step([&] { c->setVisible(true); });
    }
    if (savedlayout.done) {
        step([&] {
            Move(twips(savedlayout.formleft), twips(savedlayout.formtop), twips(savedlayout.formwidth),
                 twips(savedlayout.formheight));
        });
        step([&] {
            zgrid.Move(zgrid.left(), twips(savedlayout.gridtop), twips(savedlayout.gridwidth),
                       twips(savedlayout.gridheight));
        });
        return;
    }
    savedlayout.done = true;
    const double screenwidth = ui.screenwidth();
    const double screenheight = ui.screenheight();
    const double ratio = screenwidth > 0 ? width() / screenwidth : 1.0;
    if (ratio >= 0.9) {
        step([&] { Move(0, 0, twips(screenwidth), twips(screenheight)); });
    } else {
        step([&] { setWidth(twips(width() * 1.1)); });
        int32_t rows = s.jobscreenlines;
        auto growthfor = [&](int32_t r) { return zgrid.height() * 0.994 * (r - 25) / 26; };
        gridgrowth = growthfor(rows);
        bool changed = false;
        // A short screen takes fewer rows, by fives, but never fewer than 25.
        while (rows > 25 && !(screenheight - top() > height() + gridgrowth)) {
            rows = std::max<int32_t>(25, ((rows - 1) / 5) * 5);
            gridgrowth = growthfor(rows);
            changed = true;
        }
        if (changed) {
            s.jobscreenlines = rows;
            step([&] { writescreenlines(rows); });
            step([] { datafiles::saveparms(); });
            step([] { datafiles::initsettings(); });
        }
        step([&] { setHeight(twips(height() + gridgrowth)); });
        step([&] { zgrid.setHeight(twips(zgrid.height() + gridgrowth + 57.6)); });
        step([&] { setHeight(twips(height() * 1.01)); });
        if (s.jobscreenlines == 25) step([&] { setHeight(twips(height() * 1.01)); });
        step([&] { Move(twips(screenwidth - width() * 1.005), twips(screenheight - height() * 1.005)); });
        if (s.jobscreenlines > 25) step([&] { zzzfrmadjustmanycontrolstopsettingdownward(); });
    }
    savedlayout.formwidth = width();
    savedlayout.formheight = height();
    savedlayout.formleft = left();
    savedlayout.formtop = top();
    savedlayout.gridtop = zgrid.top();
    savedlayout.gridwidth = zgrid.width();
    savedlayout.gridheight = zgrid.height();
}

void frmRelmaster::zzzfrmadjustmanycontrolstopsettingdownward() { movecontrolsbelowgrid(gridgrowth); }

}  // namespace jobs
