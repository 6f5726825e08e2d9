#pragma once
// Reversing a run of bar lines without breaking function groups apart.
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// Reverses lines 1 on (element 0 unused), then puts each function group's
// last line (its function line before the reversal) back in front of the
// group's first, the lines between moving down one place.
void reverselinekeepgroups(std::vector<datafiles::Barline>& lines);

}  // namespace functioncodes
