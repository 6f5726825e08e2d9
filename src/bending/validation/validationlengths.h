#pragma once
// The length and quantity steps of the bar-line validation: a typed (or,
// on request, any) tag or cut length of a known shape against the lengths
// the program computes; a line with a length but no quantity; a line with
// no tag length; and the last step, spiral turns for spiral types or a
// tag length over the longest bar allowed. The zero-quantity, zero-tag and
// spiral warnings can each be switched off for the run.
#include <cstdint>

#include "bending/validation/validation.h"

namespace bending {

// Each returns true when the validation ends there.
bool lengtherrorrule(Validation& v, bool checklengths);
bool zeroquantityrule(Validation& v);
// Sets `result` on a zero tag length but lets the validation go on.
void zerotaglengthrule(Validation& v);
// The last step: spiral turns or the longest bar.
void spiralorlongbarrule(Validation& v);

}  // namespace bending
