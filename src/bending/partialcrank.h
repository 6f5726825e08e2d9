#pragma once
// The partial last crank of a cranked or galloping bar (the 3 and S4
// families): a line ends with one when R holds 2 feet (96 quarter inches,
// or 2 with metric lengths) and F and G are both 0.
#include <cstdint>
#include <string>

#include "bending/dimletters.h"

namespace bending {

bool ispartiallastcrank(const std::string& code, const Dimvalues& values);
// The leg of the partial crank: 0 unless the line ends with one; then S4B
// its E, S4C its D, 3A 3B 3C 3F and 15 their K, anything else (S4A, 3D) 0.
// Codes are compared exactly.
int32_t partiallastcranklength(const std::string& code, const Dimvalues& values);

}  // namespace bending
