#pragma once
// Bend geometry strings: a bar described as legs for drawing, in the record
// layout of the bending sequence (leg letter, five length digits, angle,
// flag, "@").
//
// So far the legs come only from the special types, S28 and S29, and the
// end and coupler codes; every other bar gets the empty text.
#include <cstdint>
#include <string>

#include "geometry/shapefields.h"

namespace geometry {

// The bar's bend geometry string, or "" when its bend type has none. The
// dimension texts are read in the form of the bar bend-string length mode;
// a dimension a rule rewrites for the legs is put back before returning.
// length is set to 0. flag is handed on to the support test.
std::string bargeometrystring(Shapefields& fields, double& length, int16_t flag);

// The five length digits of a leg record from a dimension text (its
// field-bend and critical marks ignored). Settings line 327 "Y":
// millimetres. Otherwise imperial texts give two digits of feet, two of
// inches and the quarter digit, metric ones millimetres (metres when the
// text holds a point). Longer numbers keep their last five digits.
std::string legdimtodigits(const std::string& text, Dimtextform form);

}  // namespace geometry
