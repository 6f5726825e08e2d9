#pragma once
// The angle and length routines of the bend rules: a bend dimension read as
// a number, and dimension values turned into three-digit angle texts. The
// bending-sequence rules and the bend geometry strings share them. None
// keeps state and none traps faults: a bad field index or an overflow
// throws platform::Error to the caller's own recovery.
//
// An angle text is normally three digits ("090", "007"); zeropad3 keeps a
// minus sign for a negative number ("-15", "0-5"), which the writers of
// sequences turn into "000".
//
// The dimension texts may be in the feet-inch or the metric form; every
// reader and writer here is told which (the array does not say).
#include <cstdint>
#include <string>

#include "geometry/shapefields.h"

namespace bending {

// The last three characters of "000" and n: 5 "005", 1000 "000", -5 "0-5".
std::string zeropad3(int32_t n);

// The value of a dimension letter's text: quarter inches from the
// feet-inch form (characters 3-4, 5-6, 7), millimetres from the metric
// form. 0 for a text that is not a dimension letter.
int32_t bendtableentryvalue(const std::string& letter, const geometry::Shapefields& fields,
                            geometry::Dimtextform form);

// The value bendtableentryvalue reads from a feet-inch text.
int32_t feetinchestextvalue(const std::string& text);

// The whole-degree angle whose sine is value(second) / value(first),
// rounded half up; "000" unless 0 < value(second) < value(first), where
// equal values count as value(second) one unit shorter.
std::string ratioangletext(const std::string& first, const std::string& second,
                           const geometry::Shapefields& fields, geometry::Dimtextform form);

// The same angle as a number, 0 to 90 (0 where the text is "000").
int32_t ratioanglevalue(const std::string& first, const std::string& second, const geometry::Shapefields& fields,
                        geometry::Dimtextform form);

// The same from the two values.
int32_t ratioangle(int32_t first, int32_t second);

// 90 and 180 less the number the angle text reads as, through zeropad3.
std::string anglecomplementtext(const std::string& angle);
std::string anglesupplementtext(const std::string& angle);

// Writes a length (quarter inches or millimetres) into a letter's field in
// the given form and returns the text the field held before: the letter,
// then three digits of feet, two of inches and one quarter digit, or six
// digits of millimetres. bendtableentryvalue reads it back as the same
// length (feet-inch form: under 100 feet). A text that is not a dimension
// letter has no field: platform::Error(errSubscript).
std::string setdimensionfield(const std::string& letter, int16_t length, geometry::Shapefields& fields,
                              geometry::Dimtextform form);

}  // namespace bending
