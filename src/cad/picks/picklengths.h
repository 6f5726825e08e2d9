#pragma once
// Lengths read from what was picked in the drawing, in drawing units
// (inches or millimetres); lengthtounits (cad/entities/cadnumbers.h)
// makes them bar-list lengths.
#include <cstdint>
#include <memory>

#include "cad/entities/cadnumbers.h"
#include "cad/entities/entityproperties.h"
#include "cad/picks/picksource.h"
#include "platform/forms/forms.h"

namespace cad {

// The length of the entity picked for a length (state().cad.pickedentity),
// read live: a circle's circumference; in IntelliCAD the entity's length;
// in AutoCAD an arc's length along the arc, a two-vertex lightweight
// polyline's one segment (along its arc when it bulges), the length of a
// lightweight polyline of more vertices after a note that this may be its
// perimeter, any other entity's length. 0 for nothing picked or an entity
// without a length (a text).
double pickedlength();
// The net area of an outline picked in the drawing for the quantity
// calculator: the picked entity's area less that of the closed outlines
// within its box (openings), reported in square feet or metres, and the
// side of a square of that area as both length and width (bar-list
// units). ok tells whether an entity was picked; length and width stay 0
// when it has no area, or its openings take all of it. The screen steps
// aside during the pick.
void qtycalcpickarea(platform::Form& screen, int32_t& length, int32_t& width, bool& ok);

}  // namespace cad
