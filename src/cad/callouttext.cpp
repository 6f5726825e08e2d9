#include "cad/callouttext.h"

#include "app/numbers.h"
#include "app/state.h"

namespace cad {

void cadtextsizeask(bool noquestions, bool /*secondflag*/) {
    if (!noquestions) return;
    auto& cad = app::state().cad;
    if (cad.calloutitems.size() < 2) cad.calloutitems.resize(2);
    cad.calloutitems[1] = app::numbertext(cad.cadopt029);
}

}  // namespace cad
