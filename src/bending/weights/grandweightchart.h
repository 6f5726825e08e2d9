#pragma once
// The grand weight chart of estimating mode: one chart for each structure
// group of a bar list and for each marked section inside a group, then the
// grand totals (main and deduction groups; additions left out). 112
// columns, with a stock/mill column group, uncoated, epoxy (" EP") and
// galvanized (" GA") rows per item, and the sheets and square feet of
// mesh, linear feet of items sold by the foot and bags of bagged items.
#include <vector>

#include "datafiles/records/records.h"

namespace bending {

// Writes the chart of the list (element 0 unused; not changed) into the
// report file. More than 2000 structure groups, or 2000 marked sections in
// a group, raise errSubscript and nothing is written.
void weightchartgrand(const std::vector<datafiles::Barline>& lines);

}  // namespace bending
