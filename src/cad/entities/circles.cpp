/*
 * Adds circles, ellipses and half-circle polylines to the drawing. Linked circles and ellipses
 * share a finishing step that sets the layer, updates the entity and ties it to its bar line,
 * while the plain circle stops after the entity is added. The polyline sets its own width and
 * bulge and takes the rebar colour as well as the layer.
 */
#include "cad/entities/circles.h"

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "cad/entities/cadpoints.h"
#include "cad/preferences/cadsettings.h"
#include "platform/files/error.h"

namespace cad {

namespace {

using platform::skipfailure;

// Minor axis over major axis: a semimajor of 10 gives a half minor axis of 3.3.
constexpr double ellipseratio = 0.33;

// Layer, update and link of a new circle or ellipse.
void finishround(Entity& entity, int32_t line, int16_t linkflag, int32_t kind, const std::string& suffix) {
    setentitylayer(entity, kind);
    skipfailure([&] { entity.Update(); });
    linkentitytoline(entity, app::strnumber(line) + suffix, linkflag);
}

}  // namespace

void cadaddellipse(int32_t line, double x, double y, const double& semimajor, Entity& entity, int16_t /*noupdate*/,
                   int16_t linkflag, const int32_t& kind) {
    Document* document = opendrawing();
    if (!document) return;
    Entity added;
    skipfailure([&] {
        // The second argument is the major axis as a vector from the centre, not a point in the
        // drawing.
        added = document->modelspace().AddEllipse(cadpoint(x, y, 0), cadpoint(semimajor, 0, 0), ellipseratio);
    });
    if (!added) return;
    entity = added;
    finishround(entity, line, linkflag, kind, "");
}

void cadaddcircleplain(double x, double y, const double& radius, Entity& entity) {
    Document* document = opendrawing();
    if (!document) return;
    skipfailure([&] { entity = document->modelspace().AddCircle(cadpoint(x, y, 0), radius); });
}

void cadaddcirclelinked(int32_t line, double x, double y, const double& radius, Entity& entity, int16_t /*noupdate*/,
                        int16_t linkflag, int16_t saflag, const int32_t& kind) {
    Entity added;
    // A fresh local receives the circle, so an entity already in the caller's reference is not
    // mistaken for a new one.
    cadaddcircleplain(x, y, radius, added);
    if (!added) return;
    entity = added;
    finishround(entity, line, linkflag, kind, saflag ? "  SA" : "");
}

void cadaddarcpolyline(int32_t line, double x1, double y1, double x2, double y2, double width, int16_t /*noupdate*/,
                       Entity& entity) {
    if (!cadsettings().cadopt052) width = 0;
    const bool intellicad = app::state().cad.intellicad;
    Entity polyline;
    if (Document* document = opendrawing())
        skipfailure([&] { polyline = document->modelspace().AddLightWeightPolyline({x1, y1, x2, y2}); });
    // Assigned before the test, so a refusal empties the caller's reference, unlike the circles,
    // which leave it alone.
    entity = polyline;
    if (!polyline) return;
    if (width > 0) {
        if (intellicad) {
            // The second segment is refused on an open polyline.
            for (int segment : {1, 2}) skipfailure([&] { polyline.SetWidth(segment, width, width); });
        } else {
            skipfailure([&] { polyline.setConstantWidth(width); });
        }
    }
    // A bulge is the tangent of a quarter of the arc's angle, negative for clockwise: -1 is tan 45
    // degrees, hence 180 degrees. It is set on the first vertex, index 0 under AutoCAD and 1 under
    // IntelliCAD.
    skipfailure([&] { polyline.SetBulge(vertexindexbase(1), -1); });
    skipfailure([&] { polyline.Update(); });
    if (line > 0) linkentitytoline(polyline, app::strnumber(line), 0);
    setentitycolor(polyline, kindrebar);
}

void cadaddarcpolylinequiet(int32_t line, double x1, double y1, double x2, double y2, double width,
                            int16_t noupdate) {
    Entity entity;
    cadaddarcpolyline(line, x1, y1, x2, y2, width, noupdate, entity);
}

}  // namespace cad
