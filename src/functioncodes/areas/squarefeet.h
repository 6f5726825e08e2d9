#pragma once
// The square feet of the panels and of the grids of a list of bar lines,
// as the estimating list and the total weight dialog report them.
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// The face area of a PANL line in square feet, less the openings that are
// not knockouts, times the panels the line stands for. Sets the line's qty
// to 1 and, outside estimating mode, its multiplier to 1 and its sign to a
// blank: callers pass a working copy.
double panelsquarefeet(datafiles::Barline& line);

// "Panels Total Square Feet = ..." and "Grid/Grix Total Square Feet = ...",
// each only when not 0; empty when there is nothing to report. The lines
// pass through panelsquarefeet.
std::string panelsandgridstotalsquarefeet(std::vector<datafiles::Barline>& lines);

}  // namespace functioncodes
