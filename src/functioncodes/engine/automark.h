#pragma once
// Marks for the lines a function line generated: the bar list's next free
// mark, shared or numbered one by one by function code and hooks; a tilt-up
// panel's ID; and, when a new line is the same bar as one already marked
// (among the lines the function line made before, or in the bar list), that
// mark, after asking once.
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// fcnindex is the function line's position in the bar list; marks are
// written into the generated lines (from element 1). The bar list comes
// back as it was; fcngrouplines is emptied to one blank line.
void automarkfunctionlines(int16_t fcnindex, std::vector<datafiles::Barline>& generated,
                           std::vector<datafiles::Barline>& barlist);

}  // namespace functioncodes
