#pragma once
// A text in a size, weight and angle of its own, placed without the page
// offsets of the printout it stands on; the font is as before afterwards.
#include <cstdint>
#include <string>

namespace printing {

// Prints the text at (column, row) (tenths and eighths of an inch), its
// right edge at the column when right-aligned (measured in the font in
// force before the call), at size points, underlined when asked, turned by
// angle tenths of a degree, and bold as asked unless keepbold is set.
void printxyfont(std::string& text, double column, double row, int16_t& rightalign, int16_t bold,
                 int16_t underline, double angle, double size, int16_t keepbold);

}  // namespace printing
