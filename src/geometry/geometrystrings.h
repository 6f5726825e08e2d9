#pragma once
// Bend geometry strings: a bar described as legs for drawing and for the
// bending data, one 11-character record a leg (leg letter or "*" for a leg
// drawn as an arc, five length digits, the angle and the flag of the bend
// after the leg, "@"), the last leg with "000" and "0", then "<" and the
// check field "XXXX". An empty string: the bar has no geometry.
//
// The settings the builder reads come from its caller: the drawing forces
// some of them for its own call only, the bending data takes them as read.
#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/shapefields.h"

namespace geometry {

struct Geometryoptions {
    bool opt289 = false;  // the alternate bend-type set
    bool opt327 = false;  // lengths in millimetres
    bool opt328 = false;  // a bar without dimensions is straight
    bool opt377 = false;  // no geometry strings at all
    bool opt438 = false;
    bool opt439 = false;  // three-dimensional types in their flat form
    bool opt462 = false;
    std::string opt329;   // imperial size numbers allowed, comma-separated; blank: all
    bool cadedition = false;
    char sizemode = 'I';  // I, S or H
};

// The options as the program-wide settings stand.
Geometryoptions currentgeometryoptions();

// The bar's bend geometry string. length is set to 0. purpose is 0 when the
// bar is drawn and non-zero for bending data. The dimension texts are in
// `form`. Field 14 becomes "STR" for a bar without dimensions under
// settings line 328; every dimension text a rule rewrites is put back.
std::string bargeometrystring(Shapefields& fields, double& length, int16_t purpose, Dimtextform form,
                              const Geometryoptions& options);

// The five length digits of a leg record from a dimension text (its
// field-bend and critical marks ignored). Settings line 327 "Y" (opt327):
// millimetres. Otherwise imperial texts give two digits of feet, two of
// inches and the quarter digit, metric ones millimetres (metres when the
// text holds a point). Longer numbers keep their last five digits.
std::string legdimtodigits(const std::string& text, Dimtextform form, bool opt327);

// Every character of masks, wherever it stands in the string, becomes "*".
void maskletters(std::string& geometrystring, const std::string& masks);

// The bend type may have a geometry string: a custom shape whose formulas
// all have a bend flag, a built-in type, "SP", "T99", a special code, or a
// straight bar under settings line 328.
bool bendtypesupported(const std::string& type, const Geometryoptions& options);
// The built-in bend types, blank-separated.
std::string_view builtinbendtypecodes();
// The size of the size text is among the sizes allowed (settings line 329;
// blank allows all), a metric size by its imperial equivalent.
bool barsizeallowed(const std::string& sizetext, const Geometryoptions& options);
// The type's geometry is three-dimensional (never under settings line 439).
bool bendtype3dtest(const std::string& type, const Geometryoptions& options);

}  // namespace geometry
