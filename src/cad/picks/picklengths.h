#pragma once
// Lengths read from what was picked in the drawing, in drawing units
// (inches or millimetres), and their conversion to the bar list's units
// (quarter inches or millimetres).
#include <cstdint>
#include <memory>

#include "cad/picks/picksource.h"

namespace cad {

// The length of the entity: a line's, an arc's along the arc, a circle's
// circumference, a polyline's segment; 0 for none.
double pickedlength(const std::shared_ptr<Pickentity>& entity);
// A drawing distance in the bar list's units, rounded: quarter inches
// (whole inches first with whole-inch rounding) or millimetres.
int32_t lengthtounits(double distance);
// A picked length in the bar list's units, its fraction dropped: quarter
// inches (whole inches with whole-inch rounding), or millimetres taken
// down to a multiple of 5.
int32_t lengthtounitsround(double distance);
// A vertex index counted from 1 as the connected CAD program counts them.
int vertexindexbase(int vertex);
// X or Y of a polyline's vertex as the CAD program counts it; 0 when it
// has no such vertex.
double lwpolyx(const std::shared_ptr<Pickentity>& entity, int vertex);
double lwpolyy(const std::shared_ptr<Pickentity>& entity, int vertex);

// An outline picked in the drawing for the quantity calculator, its length
// and width in the bar list's units. Outlines are not picked yet: ok is
// false.
void qtycalcpickarea(int32_t& length, int32_t& width, bool& ok);

}  // namespace cad
