#pragma once
// Lightweight-polyline queries on a picked entity, as the function input
// pre-fill reads an octagon, a hexagon or a rectangle from the drawing
// (the drawing's own entities are read by cad/entities/polylinevertices.h).
#include <cstdint>

#include "cad/picks/picksource.h"

namespace cad {

// The number of vertices of a lightweight polyline; 0 for no entity or
// another kind.
int32_t lwpolyvertexcount(const Pickentity* entity);
// The x or y coordinate of vertex v (from 1) of any polyline; 0 outside it.
double lwpolyx(const Pickentity* entity, int32_t v);
double lwpolyy(const Pickentity* entity, int32_t v);
// A lightweight polyline of 4 vertices whose sides meet at right angles
// (isrectangle of cad/entities/polylinevertices.h).
bool isrectangle(const Pickentity* entity);
// For a lightweight polyline of 4 vertices: the lengths of side 1 (vertex
// 1 to 2) and side 2 (vertex 2 to 3), the number (1 to 4) and length of the
// side whose line passes nearest to the picked point, and whether that
// side is not vertical and rises at 0 to under 90 degrees. Any other
// entity leaves every output as it was.
void rectanglepickedindex(int16_t& pickedindex, const Pickentity* xobjpicked, double xobjpickedptx,
                          double xobjpickedpty, double& lengthiz1, double& lengthiz2, double& lenlength,
                          bool& lensideis0to89degrees);

}  // namespace cad
