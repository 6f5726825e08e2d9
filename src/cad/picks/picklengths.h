#pragma once
// Lengths read from what was picked in the drawing, in drawing units
// (inches or millimetres); lengthtounits (cad/entities/cadnumbers.h)
// makes them bar-list lengths.
#include <cstdint>
#include <memory>

#include "cad/entities/cadnumbers.h"
#include "cad/entities/entityproperties.h"
#include "cad/picks/picksource.h"

namespace cad {

// The length of the entity: a line's, an arc's along the arc, a circle's
// circumference, a polyline's segment; 0 for none.
double pickedlength(const std::shared_ptr<Pickentity>& entity);
// An outline picked in the drawing for the quantity calculator, its length
// and width in the bar list's units. Outlines are not picked yet: ok is
// false.
void qtycalcpickarea(int32_t& length, int32_t& width, bool& ok);

}  // namespace cad
