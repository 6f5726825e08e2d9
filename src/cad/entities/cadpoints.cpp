/*
 * Supplies the drawing primitives with points, angles and the target drawing in the form the
 * connected CAD program takes.
 */
#include "cad/entities/cadpoints.h"

#include "app/state/state.h"
#include "platform/files/error.h"

namespace cad {

double degreestoradians(double degrees) { return degrees * cadpi / 180; }

platform::automation::Point cadpoint(double x, double y, double z) {
    if (app::state().cad.intellicad) {
        const auto& application = cadapp();
        if (!application) throw platform::Error(platform::errInvalidCall, "The CAD program is not connected");
        return application->CreatePoint(x, y, z);
    }
    return {x, y, z};
}

Document* opendrawing() {
    auto& document = caddoc();
    // The document object can outlast its drawing, so a closed one counts as none.
    return document && !document->closed() ? document.get() : nullptr;
}

}  // namespace cad
