// One line redrawn when it is on the page shown, and the one-time change
// of old F field texts into REL codes.
#include "app/state/state.h"
#include "app/language/text.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/barlinesupport.h"
#include "platform/files/error.h"

namespace detailing {

using platform::skipfailure;

bool CADfrmBarlst::onsamepage(int32_t a, int32_t b) const {
    if (a < 1 || b < 1) return false;
    bool same = true;  // a failing page computation draws rather than misses
    skipfailure([&] { same = pagetopforline(a) == pagetopforline(b); });
    return same;
}

void CADfrmBarlst::arraytogrid1lineifonsamepage(int32_t line) {
    const int32_t row = zgrid.activeRow();
    if (row < 1 || row > pagesize || !onsamepage(topline(), line)) return;
    skipfailure([&] { linetogridrow(line); });
}

void CADfrmBarlst::convertfabtofablongmaybe() {
    const auto& s = app::state();
    if (!s.core.cadedition || !s.cad.relfieldoption) return;
    auto& lines = barlist();
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].relcode != 0) return;  // converted before
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].fab.isblank()) continue;
        lines[i].relcode = functioncodes::textcodestonumber(app::trimnulls(lines[i].fab.raw()));
        lines[i].fab = "";
    }
}

}  // namespace detailing
