#pragma once
// Reversing a run of bar lines without breaking function groups apart.
#include <vector>

#include "datafiles/records.h"

namespace functioncodes {

// Reverses lines 1 on (element 0 unused), then moves each function line
// back to the head of its group's lines.
void reverselinekeepgroups(std::vector<datafiles::Barline>& lines);

}  // namespace functioncodes
