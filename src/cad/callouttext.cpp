/*
 * Copies the text height cadopt029 into item 1 of calloutitems, asking nothing, so cancelled comes
 * back false.
 */
#include "cad/callouttext.h"

#include "app/numbers.h"
#include "app/state.h"
#include "app/text.h"

namespace cad {

void cadtextsizeask(bool noquestions, bool /*secondflag*/) {
    if (!noquestions) return;
    auto& cad = app::state().cad;
    if (cad.calloutitems.size() < 2) cad.calloutitems.resize(2);
    cad.calloutitems[1] = app::numbertext(cad.cadopt029);
}

void cadtextsizeask(bool noquestions, bool secondflag, bool& cancelled) {
    cancelled = false;
    auto& items = app::state().cad.calloutitems;
    // Passes true whatever noquestions was, because the two-argument form does nothing without it.
    if (noquestions || items.size() < 2 || app::isblank(items[1])) cadtextsizeask(true, secondflag);
}

}  // namespace cad
