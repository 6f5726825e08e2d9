#pragma once
// The plan view of a bent bar: how long it looks when drawn as one straight
// line, and whether a hook stands out of that view at each end, turning one
// way (flag 1, letter "U") or the other (flag 2, letter "D"). The bar
// drawing asks for it before it offers the views of a bar.
//
// One table holds it: each listed bend type has a five-character plan-view
// code naming the dimension that is the plan length (or "0" for the type's
// own formula), the dimensions that form the end hooks, and their turns.
// Types not listed have no plan view.
#include <cstdint>

#include "datafiles/records/records.h"

namespace bending {

// The plan length in millimetres (quarter inches of an imperial job are
// converted), or a value below 1, returned unconverted, when the bar has no
// plan view. Both hook flags are always written: 0 none, 1 "U", 2 "D".
int32_t bendextents(const datafiles::Barline& line, int32_t& firsthook, int32_t& secondhook);

}  // namespace bending
