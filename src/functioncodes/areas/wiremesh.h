#pragma once
// Wire mesh over a rectangle: how many sheets and how many rolls cover it.
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// The MESH line: the clear area (length and width, inputs 1 and 2, less
// the clearance, input 4, at every edge) with the scrap percentage (input
// 3) in sheets and rolls of the line's mesh (its own square feet, else
// settings lines 12 and 11), stored as inputs 6 and 7. The line's quantity
// becomes the roll count for a size with "R" in its name, else the sheet
// count, and a positive quantity appends one line of it. A count that
// cannot be worked out (no square feet) stays 0.
void meshexpand(datafiles::Barline& fcnline, int16_t& count, std::vector<datafiles::Barline>& lines);

}  // namespace functioncodes
