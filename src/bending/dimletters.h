#pragma once
// The bend-dimension letters: the twelve dimensions of a bend type are named
// A B C D E F G J O H K R, in that order.
#include <string>

namespace bending {

// True when the text, stripped of NULs and blanks and upper-cased, is
// exactly twelve characters holding every dimension letter: an order in
// which the dimension grid may list the letters.
bool isvaliddimorder(const std::string& text);

}  // namespace bending
