#pragma once
// What the structure takeoff does to the lines a function line generated
// before they join the bar list.
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

// Bend types 2 and 8 rewritten as the CAD preferences ask. The takeoff's
// bend-type preferences are not read yet: the lines stay as they are.
void normalizebendtypes(std::vector<datafiles::Barline>& lines);
// Stock lengths chosen for a RANG line that ships stock only. Not chosen
// yet: the lines stay as they are.
void rangstocklengths(const datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines);

}  // namespace cad
