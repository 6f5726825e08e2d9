#pragma once
// The square feet of the panels and of the grids of a list of bar lines,
// as the total weight dialog reports them beside the weight.
#include <string>
#include <vector>

#include "datafiles/records.h"

namespace functioncodes {

// "Panels Total Square Feet = ..." and "Grid/Grix Total Square Feet = ...",
// each only when not 0; empty when there is nothing to report. The panel
// and grid codes do not measure their area yet, so this is empty for now.
std::string panelsandgridstotalsquarefeet(const std::vector<datafiles::Barline>& lines);

}  // namespace functioncodes
