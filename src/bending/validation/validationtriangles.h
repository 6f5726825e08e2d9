#pragma once
// The validation rules that let the dimension rules recompute a typed
// dimension from the others and compare: right triangles, arc bars (9C/9D,
// the 9 and 37 families), the 13 family; then the opposite-side and
// per-type rules of types T1/T2/T6/25/26, 10, S11, 22, 21, T7 and 14. Each
// returns true when the validation ends there; the line is never changed.
#include <cstdint>

#include "bending/validation/validation.h"

namespace bending {

bool righttrianglerule(Validation& v);
bool arcrule9C9D(Validation& v);
bool arcrule9and37(Validation& v);
bool type13rules(Validation& v);
bool oppositesideandtyperules(Validation& v);

// The arc length that completes an arc to the full circle, rounded (halves
// to even); 10 tolerance units or less become one unit, so that a nearly
// full circle still gives an arc the rules can solve.
int32_t complementaryarclength(int32_t radius, int32_t arclength, double unit);

}  // namespace bending
