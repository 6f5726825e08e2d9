// The pieces every structure outline is drawn with.
#include <string>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "cad/entities/cadtexts.h"
#include "cad/entities/circles.h"
#include "cad/entities/polylines.h"
#include "cad/takeoff/structureoutlines.h"
#include "platform/files/error.h"

namespace cad {

// Lengths divided by this become drawing units: a stored imperial 48 is drawn as 12, while a
// metric length is drawn as it stands.
double unitsperdrawingunit() { return app::state().core.lengthimperial ? 4.0 : 1.0; }

Entity outlinepolyline(int32_t callno, const Outlinepoints& points, double angle) {
    Entity e;
    // A failure here is swallowed and can leave e empty, so the result needs a test before use.
    platform::skipfailure([&] { cadaddlwpolylineunrotated(callno, Pointtable::points2d(points), angle, e, 0, 0); });
    if (e) setentitycolor(e, kindoutline);
    return e;
}

Entity outlinecircle(int32_t callno, double x, double y, double radius) {
    Entity e;
    cadaddcirclelinked(callno, x, y, radius, e, 0, 0, 0, kindoutline);
    if (e) {
        setentitycolor(e, kindoutline);
        // A failed refresh does not lose the circle, which is still returned.
        platform::skipfailure([&] { e.Update(); });
    }
    return e;
}

double outlinetextheight() {
    const auto& items = app::state().cad.calloutitems;
    // The height comes from the second callout item, and a shorter list gives 0.
    return items.size() > 1 ? app::val(items[1]) : 0;
}

void outlinetextat(const std::string& text, double height, double x, double y, int32_t callno) {
    std::string handle;
    platform::skipfailure([&] { cadaddtextforline(0, 0, x, y, text, height, callno, handle, 0, 0); });
}

}  // namespace cad
