#pragma once
// What the overall dimension rules share with the rules of the two-sided
// offset types (4A, 6A, 14X, 14, 19) and of the semicircles (10, 10C),
// which their dispatch calls: O built in the working sum, and the
// horizontal run of an inclined leg.
#include <cstdint>

#include "app/language/numbers.h"
#include "bending/dimensions/dimrules.h"

namespace bending {

// The horizontal run of an inclined leg over its rise; the root of a
// negative number is the invalid-call error.
double legrun(int32_t leg, int32_t rise);

// O set from a value formed in the working sum: a sum that overflows
// leaves the working sum as it was, and O is set from that.
template <class Value>
void setoverall(Dimwork& w, Value&& value) {
    Dimwork::step([&] { w.sum = value(); });
    Dimwork::step([&] { w.d[9] = app::clng(w.sum); });
}

void type4adims(Dimwork& w);
void type6adims(Dimwork& w);
void type14xdims(Dimwork& w);
void type14or19dims(Dimwork& w);
void type10cdims(Dimwork& w);
void type10dims(Dimwork& w);

}  // namespace bending
