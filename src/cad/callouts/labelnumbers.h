#pragma once
// The highest call number and detailing label of a bar list, from which
// new lines are numbered on.
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

// The highest callno of lines 1 on; 0 when none.
void Callnohigh(const std::vector<datafiles::Barline>& lines, int32_t& n);
// The highest numeric detailing label among the plain bar lines (function
// and comment lines left out); 0 when none.
void Labelnohigh(const std::vector<datafiles::Barline>& lines, int32_t& n);

}  // namespace cad
