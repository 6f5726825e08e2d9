#pragma once
// The curves of the display list in points, each arc cut into segments at
// most half a pixel off at the zoom: arcs, polylines with their bulges and
// wide polylines' outlines to fill.
#include <span>
#include <vector>

#include "platform/drawing/drawing.h"
#include "platform/drawing/keptdrawing.h"

namespace platform::viewdetail {

// Segments for an arc of that radius and sweep, at most half a pixel off,
// narrowing steady (where given) to the units to the pixel over which the
// count stays.
int segmentsfor(double radius, double sweep, double upp, Steady* steady);
void addarc(std::vector<Point3>& pts, Point3 c, double r, double a0, double sweep, double upp, Steady* steady);
void addpolyline(std::vector<Point3>& pts, std::span<const Vertex> v, bool closed, double upp, Steady* steady);
// Whether a polyline is drawn wide: filled, with its widths.
bool wide(const Entity& e);
// A wide polyline's outline, to fill (its loops apart by a NaN point).
void addwide(std::vector<Point3>& pts, const Entity& e, double upp, Steady* steady);

}  // namespace platform::viewdetail
