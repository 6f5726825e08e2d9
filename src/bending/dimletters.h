#pragma once
// The bend-dimension letters: the twelve dimensions of a bend type are named
// A B C D E F G J O H K R, in that order.
#include <string>

namespace bending {

// True when the text, stripped of NULs and blanks and upper-cased, is
// exactly twelve characters holding every dimension letter: an order in
// which the dimension grid may list the letters.
bool isvaliddimorder(const std::string& text);

// True when dimension `dimension` (1 to 12) of the bend type is not a plain
// length (a spiral's turns or pitch, a count): such a dimension is never
// rounded like a length. The type is compared trimmed of NULs and blanks.
bool isspecialtype(const std::string& bendtype, int dimension);

}  // namespace bending
