/*
 * Wraps the drawing's move, rotate and scale calls so that a refused one is passed over. Rotating
 * and scaling look the entity up by its handle at each call, while moving works on a reference the
 * caller already holds. The structure scale takes the same path as any other scaling, with its
 * factor from the preferences and its base point from the shared state.
 */
#include "cad/entities/transforms.h"

#include "app/language/text.h"
#include "app/state/state.h"
#include "cad/entities/cadpoints.h"
#include "cad/preferences/cadsettings.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

void cadmoveentity(double dx, double dy, Entity& entity) {
    if (!entity) return;
    // Only the difference between the two points counts, so starting at the origin makes (dx, dy)
    // the displacement and leaves Z alone.
    skipfailure([&] { entity.Move(cadpoint(0, 0, 0), cadpoint(dx, dy, 0)); });
}

void cadrotateentity(double x, double y, double angle, const std::string& handle) {
    if (angle == 0 || app::isblank(handle)) return;
    Entity entity;
    entityfromhandle(handle, entity);
    if (!entity) return;
    skipfailure([&] { entity.Rotate(cadpoint(x, y, 0), degreestoradians(angle)); });
}

void cadscaleentity(const std::string& handle, double factor, double x, double y) {
    if (app::isblank(handle)) return;
    Entity entity;
    entityfromhandle(handle, entity);
    if (!entity) return;
    skipfailure([&] { entity.ScaleEntity(cadpoint(x, y, 0), factor); });
}

void applystructurescale(const std::string& handle) {
    // The preference reader already raised a structure scale below 1 to 1.
    const double scale = cadsettings().cadopt049;
    // Written as a negation so that a NaN is turned away too; a scale of exactly 1 costs no
    // lookup.
    if (!(scale > 1)) return;
    const auto& cad = app::state().cad;
    cadscaleentity(handle, scale, cad.scalebasex, cad.scalebasey);
}

}  // namespace cad
