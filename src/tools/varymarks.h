#pragma once
// The marks of a group of varying bars, built from the marks the user gave
// its two end lines.
#include <cstdint>
#include <string>

namespace tools {

// The mark of line j of a varying group of n lines (asked: the lines the
// group had before lines without quantity were dropped). Line 1 gets the
// first mark, line n the last (the first when the last is blank); between
// two plain numbers the lines count from one to the other, any other line
// between carries the first mark.
std::string varymarkseries(std::string& first, std::string& last, int16_t j, int16_t& n, int16_t asked);

}  // namespace tools
