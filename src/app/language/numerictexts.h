#pragma once
// Small number texts the grids and reports share: a typed product in a
// quantity cell (12x3), the tons text of a weight in pounds, the weight
// unit caption, the five-character zero-padded field of bend sequences, the
// closing field of bend geometry strings, and two small tests.
#include <cstdint>
#include <string>

namespace app {

// Evaluates a typed product (12x3, 12X3 or 12*3 becomes "36") and refuses
// a value of 100000 or more (the value becomes "0", with the alert sound).
// Returns the value for the cell: a positive value rounded to a whole
// number and followed by a blank, or "" for zero, negative or no number.
std::string evalqtyproduct(std::string& value);
// Tons of 2000 lb with one decimal ("6.2"), whole tons in estimating mode
// and from 10000 tons; "" for 0.
std::string formatweight(int32_t pounds);
// "(LBS)" or "(KG)" for the job's length unit, or the other one.
std::string weightunitlabel(bool othermode);
// A five-character field of digits: a number with a point loses the point
// and is zero-padded on the left (12.5 gives "00125"); other texts give
// their characters 3 to 7 with blanks made "0" (AB12 gives "12000").
std::string zeropad5(const std::string& text);
// The closing field of a bend geometry string: always "XXXX".
std::string geometrycheckfield(const std::string& unused = std::string());
bool iseven(int32_t n);
// Whether a form of that name (letter case ignored) is loaded.
bool isformloaded(const std::string& formname);

}  // namespace app
