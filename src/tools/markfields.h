#pragma once
// Marks of generated lines kept apart from the marks already in use.
#include <vector>

#include "datafiles/records/records.h"

namespace tools {

// A generated line (from element 1) whose mark another line already holds,
// in the bar list or among the generated lines, gets the mark with a
// numeric ending one above the highest ending in use after that text.
void copymarkfields(const std::vector<datafiles::Barline>& barlist, std::vector<datafiles::Barline>& generated);

}  // namespace tools
