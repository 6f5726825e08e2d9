#pragma once
// The hook steps of the bar-line validation: the hooks a bend type needs
// must be given and at least as long as the standard hook of the bar size
// (a warning that never makes the line invalid, and can be switched off
// for the run); a stop box when a bend dimension is missing; and the J hook
// dialog, which offers to lengthen the A and G hooks of a bar whose J is
// taller than standard and may change the line.
#include <cstdint>

#include "bending/validation/validation.h"

namespace bending {

// The hook table's check; never ends the validation, leaves `result` clear.
void hookrule(Validation& v);
// The stop box for a missing bend dimension; never ends the validation.
void missingdimensionnotice(Validation& v);
// True when the validation ends here (the line qualified for the J hook
// dialog, shown or not). Sets `changed` when a hook was lengthened.
bool jhookstep(Validation& v, int16_t& changed);

}  // namespace bending
