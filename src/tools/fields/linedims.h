#pragma once
// Questions about a bar line's bend dimensions.
#include "datafiles/records/records.h"

namespace tools {

// Any of the twelve bend dimensions A to R is above 0.
bool hasanydims(const datafiles::Barline& line);

}  // namespace tools
