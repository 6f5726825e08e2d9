#pragma once
// The comparison of bar lines (linecompare.h) for callers that compare
// many lines against each other and set the fields of their place in the
// structure aside.
#include "datafiles/records/records.h"

namespace bending {

// samebarline once the structure, note and k9 fields are set aside, on the
// lines as they are: nothing is stored back into them, nothing is copied.
bool samebarexceptplace(const datafiles::Barline& line1, const datafiles::Barline& line2);

}  // namespace bending
