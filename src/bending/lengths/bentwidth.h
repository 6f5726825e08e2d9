#pragma once
// The width of a bent bar: the smaller of the two overall extents of its
// bent shape, in quarter inches whatever the job's length mode. A fixed
// table gives, per bend-type code, how the two extents are formed from the
// twelve bend dimensions; for some codes the smaller extent is tilted down
// first (the bar lies at an angle on the bending table). The row-leave
// checks warn when the width passes the largest bent width of settings
// line 343, and the bar-list extremes report the widest bar.
#include <cstdint>

#include "datafiles/records/records.h"

namespace bending {

// The width in quarter inches; 0 for a line without a bend or a code not in
// the table. The line's type field is upper-cased in place.
int32_t bentbarwidth(datafiles::Barline& line);
// The same leaving the line as it is.
int32_t bentbarwidth(const datafiles::Barline& line);

// Reduces the smaller of two extents (e1 when equal), in the job's unit:
// divided by 1.414, or, when the larger passes the largest bent width and
// the angle it allows is at most 45 degrees, times the cosine of that angle.
void tiltsmallerextent(int32_t& e1, int32_t& e2);

}  // namespace bending
