/*
 * Updates the stored record of a call number by reading it, changing some fields and writing it
 * back, so untouched fields keep their values. Callouts and bars share the same x and y fields, so
 * a later recording can replace the position an earlier one left. Call numbers below 1 store
 * nothing.
 */
#include "cad/bars/drawnrecording.h"

#include "app/state/state.h"
#include "cad/sidefiles/drawnitems.h"

namespace cad {

void recorddrawnitem(int32_t callno, bool again, double value1, double value2, bool withtext, bool force,
                     double value3, double value4) {
    if (callno < 1) return;
    const auto& c = app::state().cad;
    Drawnitemrecord r = drawnitem(callno);
    if (c.calloutformat != 11 && (r.calloutdrawn == 0 || again || force)) {
        r.calloutdrawn = -1;
        r.drawnx = value1;
        if (c.calloutdrawboxes && !withtext) {
            r.drawny = value2 + value3;
            r.drawnvalue2 = value4;
        } else {
            r.drawny = value2;
        }
    }
    // Format, text and options are refreshed even when the stored placement is kept.
    r.drawnformat = static_cast<int16_t>(c.calloutformat);
    r.drawntext = withtext ? c.calloutheading : std::string();
    const bool options[10] = {c.calloutdrawboxes, c.calloutsort,      c.calloutnotes,  c.calloutcomments,
                              c.calloutbent,      c.calloutstraight,  c.calloutmarklines, c.calloutweight,
                              c.callouttimes,     c.callouttimesinqty};
    // drawnopts is filled from index 1, with -1 for on and 0 for off.
    for (std::size_t i = 1; i <= 10; ++i) r.drawnopts[i] = options[i - 1] ? -1 : 0;
    setdrawnitem(callno, r);
}

void recorddrawnbar(int32_t callno, double angle, double x, double y, int32_t view) {
    if (callno < 1) return;
    Drawnitemrecord r = drawnitem(callno);
    r.drawnvalues[1] = angle;
    r.drawnx = x;
    r.drawny = y;
    r.drawnview = static_cast<int16_t>(view);
    setdrawnitem(callno, r);
}

}  // namespace cad
