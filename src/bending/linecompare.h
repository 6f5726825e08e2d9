#pragma once
// Comparing bar lines: the blank-line test. A line is blank when it equals
// a cleared line once the fields that only hold its place in the list
// (line number, REQ, TIMES, estimating multiplier, VARY group) are set
// aside. The comparison reads texts case-blind and trimmed, so NUL and
// blank padding mean the same, and a coating of "B" (black, the default)
// counts as no coating.
#include "datafiles/records.h"

namespace bending {

bool islineblank(const datafiles::Barline& line);

}  // namespace bending
