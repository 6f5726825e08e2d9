#pragma once
// The check of a custom grid column layout (the job master's "rmjob.dat",
// the releases' "rmrel.dat") before a screen puts it in force.
#include <cstdint>
#include <vector>

#include "datafiles/settings/columnlayouts.h"

namespace tools {

// True when the table (entries 1 to n, element 0 unused) is a usable
// layout: each entry's position (field 5) lies in 1 to n, its new length
// (field 6) is at least 1 and not above its standard length (field 3;
// entry 20 may go to 35 whatever field 3 holds), its switch (field 7)
// reads ON or OFF; and every position 1 to n is taken by exactly one
// entry. Mode 0, as the grid screens pass it, answers without a word;
// any other mode explains each fault with the alert and an OK/Cancel box,
// and Cancel ends the check at once (false). Fields are read by their
// leading number: a text that is no number reads as 0.
bool validatecolumnlayout(const std::vector<datafiles::Columnlayout>& table, int16_t mode);

}  // namespace tools
