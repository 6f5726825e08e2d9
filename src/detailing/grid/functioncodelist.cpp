// Turning a typed text into a function code: a full code or a known
// abbreviation at once, otherwise the function-code list opened over the
// screen for the user to pick from (a right click also shows the code's
// guidelines).
#include <chrono>
#include <string>
#include <thread>

#include "app/state/state.h"
#include "app/language/text.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"
#include "tools/macros/fcnmanual.h"

namespace detailing {

namespace {

using platform::skipfailure;

// Row 0 holds the hint to the manual and rows 1 to 34 hold the codes, which makes 35.
constexpr int listrows = 35;

// The code of list entry n: its first four characters upper-cased.
std::string entrycode(int16_t n) {
    const auto& codes = app::state().functioncodes.functioncodes;
    // Entry 0 is never a code, so a number below 1 or past the table gives an empty text.
    if (n < 1 || static_cast<std::size_t>(n) >= codes.size()) return "";
    return app::uppercase(app::leftchars(codes[static_cast<std::size_t>(n)], 4));
}

}  // namespace

void CADfrmBarlst::zpickfunctioncode(std::string& code, int16_t& SCODE) {
    // The wait loop below handles events, and one of them could call this method again. Such a
    // nested call leaves code and SCODE as they were.
    if (fcnpickbusy) return;
    fcnpickbusy = true;
    struct Done {
        CADfrmBarlst& screen;
        // Runs on every way out, exceptions included, so the list cannot stay open and the busy
        // flag cannot block the next pick.
        ~Done() {
            platform::skipfailure([&] { screen.lstFunctioncodes.setVisible(false); });
            screen.fcnpickbusy = false;
        }
    } done{*this};
    if (closing) return;

    const auto& codes = app::state().functioncodes.functioncodes;
    const std::string typed = app::uppercase(app::trimnulls(code));
    int16_t chosen = 0;
    bool found = false;
    // Texts of one or two characters skip the full-code comparison and go straight to the
    // abbreviation lookup.
    if (typed.size() > 2) {
        for (int16_t n = 1; n <= 34 && static_cast<std::size_t>(n) < codes.size(); ++n) {
            if (app::rtrimnulls(entrycode(n)) == typed) {
                chosen = n;
                found = true;
                break;
            }
        }
    }
    if (!found) {
        chosen = functioncodes::functioncodefromabbrev(typed);
        found = chosen != 0;
    }
    if (!found) {
        skipfailure([&] {
            lstFunctioncodes.setFontName("courier");
            lstFunctioncodes.Clear();
            lstFunctioncodes.AddItem("See MANUAL Det Functions - RT Click for Guidelines");
            // A missing table entry still adds a blank row, because the row number is later used
            // directly as the code number.
            for (int16_t n = 1; n <= 34; ++n)
                lstFunctioncodes.AddItem(static_cast<std::size_t>(n) < codes.size() ? codes[static_cast<std::size_t>(n)] : "");
            // The loop below takes a selected row as the user's pick, so a selection left from
            // before must be cleared first.
            for (int i = 0; i < listrows; ++i) lstFunctioncodes.setSelected(i, false);
            lstFunctioncodes.setHeight(static_cast<int>(listrows * 6300.0 / 32));
        });
        skipfailure([&] { lstFunctioncodes.setVisible(true); });
        skipfailure([&] { lstFunctioncodes.SetFocus(); });
        skipfailure([&] { lstFunctioncodes.ZOrder(0); });
        // The list is not modal: doevents lets the focus, key and mouse handlers run, and they
        // report back through the flags and the selection read here. Leaving is tested before the
        // selection, so it wins when both have happened.
        for (;;) {
            platform::doevents();
            // The program ending for the system leaves the list as leaving it does.
            if (fcnlistlostfocus || closing || runended || app::state().core.barlstclosing ||
                platform::answeringdefaults()) {
                fcnlistlostfocus = false;
                chosen = 1;
                break;
            }
            int row = -1;
            skipfailure([&] {
                for (int i = 0; i < lstFunctioncodes.listCount() && row < 0; ++i)
                    if (lstFunctioncodes.selected(i)) row = i;
            });
            if (row >= 0) {
                chosen = static_cast<int16_t>(row);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Entry 1 stands for no code: leaving the list gives an empty code with SCODE 1. Picking row 5
    // gives the first four characters of entry 5 and SCODE 5, while the hint in row 0 gives an
    // empty code and SCODE 0.
    code = chosen == 1 ? std::string() : entrycode(chosen);
    if (app::isblank(code)) code.clear();
    SCODE = chosen;
    if (fcnlistrightclick) {
        // Cleared before the guidelines are shown, so a later pick with the left button does not
        // open them again.
        fcnlistrightclick = false;
        if (!app::isblank(code)) skipfailure([&] { tools::showfcnmanual(code, *this); });
    }
}

void CADfrmBarlst::lstFunctioncodes_GotFocus() { fcnlistlostfocus = false; }

void CADfrmBarlst::lstFunctioncodes_LostFocus() { fcnlistlostfocus = true; }

// Esc leaves the list as a click elsewhere does: no code is chosen.
void CADfrmBarlst::lstFunctioncodes_KeyDown(int& keycode, int /*shift*/) {
    if (keycode != platform::vbKeyEscape) return;
    // Zeroing the key code keeps the Esc from being handled further; the wait loop then sees the
    // flag and ends.
    keycode = 0;
    fcnlistlostfocus = true;
}

void CADfrmBarlst::lstFunctioncodes_MouseDown(int button, int /*shift*/, double /*x*/, double y) {
    if (button != platform::vbRightButton) return;
    const int rows = lstFunctioncodes.listCount();
    if (rows < 1) return;
    // The row comes from the click's height in the list: at a height of 7000 with 35 rows each row
    // is 200 high, so y = 450 gives row 2. Selecting that row is what ends the wait loop.
    const double rowheight = static_cast<double>(lstFunctioncodes.height()) / rows;
    const int row = static_cast<int>(y / rowheight);
    fcnlistrightclick = true;
    if (row >= 0 && row < rows) lstFunctioncodes.setSelected(row, true);
}

}  // namespace detailing
