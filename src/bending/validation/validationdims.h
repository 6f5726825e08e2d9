#pragma once
// The first rules of the bar-line validation: sizes, footing-pad
// clearances, the rebar guard and the per-type dimension rules (straight
// bars, dimension letters, missing dimensions, hooks, T21/T54, T4, 11,
// S12/S16). Each returns true when the validation ends there.
#include <cstdint>

#include "bending/validation/validation.h"

namespace bending {

bool sizechecks(Validation& v);
bool footingpadchecks(Validation& v);
// Function, mesh and accessory lines end here, silently.
bool rebarguard(Validation& v);
bool dimensionrules(Validation& v);

// The T4 right triangle: true (-1) when B differs from the B that the
// other dimensions give by half an inch (12.7 mm) or more.
int16_t t4trianglemismatch(const datafiles::Barline& line);

}  // namespace bending
