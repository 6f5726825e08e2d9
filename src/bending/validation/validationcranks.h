#pragma once
// The galloping and cranked bar steps of the bar-line validation. R of
// these bars doubles as the mark of a partial last crank (2 feet, or 2 in
// metric mode): any other R is wrong, and with the mark F and G must be 0.
// A line with complete dimensions but no tag length gets a dialog that
// explains the rule, asks for the number of C legs and computes O.
#include <cstdint>

#include "bending/validation/validation.h"

namespace bending {

// Each returns true when the validation ends there.
bool crankmarkerrule(Validation& v);
// May set O and recompute the line (then `changed` is set).
bool crankcountstep(Validation& v, int16_t& changed);

}  // namespace bending
