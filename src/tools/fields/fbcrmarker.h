#pragma once
// The field-bend and critical-dimension marks of a bar's dimension texts.
#include <cstdint>
#include <string>

namespace tools {

// A line's packed code p x 100 + q names up to two dimension positions
// (1 to 12): above 0 they are field bends ("FB"), below 0 critical
// dimensions ("CR", positions from the code's absolute value), 0 none.
// When position i is one of them the mark is appended to text, cut to its
// first letter when shortform is set and the text is longer than four
// characters.
void appendfbcrmarker(std::string& text, int i, int16_t code, bool shortform);

}  // namespace tools
