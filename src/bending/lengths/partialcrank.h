#pragma once
// The partial last crank of a cranked or galloping bar (the 3 and S4
// families): a line ends with one when R holds 2 feet (96 quarter inches,
// or 2 with metric lengths) and F and G are both 0.
#include <cstdint>
#include <string>

#include "bending/dimensions/dimletters.h"

namespace bending {

bool ispartiallastcrank(const std::string& code, const Dimvalues& values);
// The leg of the partial crank: 0 unless the line ends with one; then S4B
// its E, S4C its D, 3A 3B 3C 3F and 15 their K, anything else (S4A, 3D) 0.
// Codes are compared exactly.
int32_t partiallastcranklength(const std::string& code, const Dimvalues& values);
// What a partial last crank takes off the full sum of the legs: 0 unless
// the line ends with one; then S4B C + E, S4C C + D, any other type C.
int32_t partialcrankdeduction(const std::string& code, const Dimvalues& values);

// The full cranks at pitch j that cover a remaining length: false when j is
// 0 or they do not fit a whole number of times. A remaining length below 0
// makes no cranks (n is 0), never a negative count. A remaining length
// outside 16 bits throws the overflow error.
bool wholecrankcount(int32_t remaining, int32_t j, int16_t& n);

}  // namespace bending
