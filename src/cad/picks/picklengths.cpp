#include "cad/picks/picklengths.h"

#include <cmath>

#include "app/state/state.h"
#include "bending/catalogue/shapeformulas.h"
#include "cad/entities/polylinevertices.h"
#include "cad/preferences/cadsettings.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

using platform::skipfailure;

// The one segment of a two-vertex lightweight polyline: its chord, or the
// arc over it when the segment bulges (the bar is as long as the arc).
double firstsegmentlength(const Entity& polyline) {
    const double chord =
        bending::distance(lwpolyx(polyline, 1), lwpolyy(polyline, 1), lwpolyx(polyline, 2), lwpolyy(polyline, 2));
    double bulge = 0;
    skipfailure([&] { bulge = polyline.GetBulge(vertexindexbase(1)); });
    if (bulge == 0 || chord == 0) return chord;
    const double angle = 4 * std::atan(std::fabs(bulge));  // the arc's angle
    return chord / 2 / std::sin(angle / 2) * angle;
}

}  // namespace

double pickedlength() {
    const auto& picked = app::state().cad.pickedentity;
    if (!picked) return 0.0;
    Entity entity;
    skipfailure([&] { entityfromhandle(picked->Handle(), entity); });
    if (!entity) return 0.0;
    double length = 0.0;
    int32_t type = -1;
    skipfailure([&] { type = entity.EntityType(); });
    const Cadsettings& c = cadsettings();
    if (type == c.entcodecircle) {
        skipfailure([&] { length = entity.Circumference(); });
    } else if (app::state().cad.intellicad) {
        skipfailure([&] { length = entity.Length(); });
    } else if (type == c.entcodearc) {
        skipfailure([&] { length = entity.ArcLength(); });
    } else if (islwpolyline(type) && lwpolyvertexcount(entity) == 2) {
        skipfailure([&] { length = firstsegmentlength(entity); });
    } else {
        if (islwpolyline(type))
            platform::msgbox("Note: This may be the Polyline PERIMETER instead of a segment length!",
                             platform::vbExclamation, "Picked Length may be PERIMETER");
        skipfailure([&] { length = entity.Length(); });
    }
    return length;
}

void qtycalcpickarea(int32_t& length, int32_t& width, bool& ok) {
    length = 0;
    width = 0;
    ok = false;
}

}  // namespace cad
