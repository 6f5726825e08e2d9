#pragma once
// Bend geometry strings: a bar described as legs for drawing, in the record
// layout of the bending sequence (leg letter, five length digits, angle,
// flag, "@"; closed by "<" and a check field).
//
// So far only the entry point exists: no bend type has a geometry string
// yet, so every bar gets the empty text.
#include <cstdint>
#include <string>

#include "geometry/shapefields.h"

namespace geometry {

// The bar's bend geometry string, or "" when its bend type or size has
// none. length is set to 0. flag is handed on to the support test.
std::string bargeometrystring(Shapefields& fields, double& length, int16_t flag);

}  // namespace geometry
