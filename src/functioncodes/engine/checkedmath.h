#pragma once
// Whole-number arithmetic of the function-code expansions, in the widths
// the bar-line fields have: a result outside 32 (or 16) bits raises the
// runtime's overflow error and a whole-number division by 0 its division
// error, so the engine skips that step as it skips any failed statement,
// and no expansion ever goes on with a wrapped-around value.
#include <cstdint>
#include <limits>

#include "platform/files/error.h"

namespace functioncodes {

inline int32_t longresult(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw platform::Error(platform::errOverflow, "Overflow");
    return static_cast<int32_t>(value);
}

inline int16_t integerresult(int64_t value) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        throw platform::Error(platform::errOverflow, "Overflow");
    return static_cast<int16_t>(value);
}

inline int32_t addlong(int32_t a, int32_t b) { return longresult(int64_t{a} + b); }
inline int32_t sublong(int32_t a, int32_t b) { return longresult(int64_t{a} - b); }
inline int32_t mullong(int32_t a, int32_t b) { return longresult(int64_t{a} * b); }

// Whole-number division, the fraction dropped (towards 0).
inline int32_t divlong(int32_t a, int32_t b) {
    if (b == 0) throw platform::Error(platform::errDivisionByZero, "Division by zero");
    return longresult(int64_t{a} / b);
}

inline int32_t modlong(int32_t a, int32_t b) {
    if (b == 0) throw platform::Error(platform::errDivisionByZero, "Division by zero");
    return longresult(int64_t{a} % b);
}

}  // namespace functioncodes
