#pragma once
// What the structure takeoff does to the lines a function line generated
// before they join the bar list.
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

// Lines counted from 1. Comments upper-cased (CAD preference line 45) or
// blanked (line 56); with line 58, bend types 2 and 8 rewritten as 17 and
// 20, their legs moved from A, B, G to B, C, D; with line 78 too, a line
// without an A or a G leg keeps its type.
void normalizebendtypes(std::vector<datafiles::Barline>& lines);
// A RANG line that ships stock only (its input 27 is 1): the generated
// lines (from 1) replaced by stock bars enough for their weight, one line
// per stock length and size. Lines of other sizes are left out; without a
// weight the lines stay as they are.
void rangstocklengths(const datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines);

}  // namespace cad
