#pragma once
// Comparing bar lines: the blank-line test and the recut-data test. A line is blank when it equals
// a cleared line once the fields that only hold its place in the list
// (line number, REQ, TIMES, estimating multiplier, VARY group) are set
// aside. The comparison reads texts case-blind and trimmed, so NUL and
// blank padding mean the same, and a coating of "B" (black, the default)
// counts as no coating.
#include "datafiles/records.h"

namespace bending {

bool islineblank(const datafiles::Barline& line);

// The line carries recut data: a recut code (not blank, NUL padding
// counting as blank), a recut shop length or a k9 value.
bool linehasrecutdata(const datafiles::Barline& line);

// The line has a bend type: its type field is not blank (NUL padding
// counting as blank).
bool linehasbend(const datafiles::Barline& line);

}  // namespace bending
