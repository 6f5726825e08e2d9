#pragma once
// Tag lengths of the cranked (galloping) bend types: the 3 family (3A 3B
// 3C 3F 15 3D) and the S4 family (S4A S4B S4C). The bar runs along its
// overall length O with a crank of legs C, D, C and E repeating at the
// pitch J; the full cranks must cover what the end legs leave of O a whole
// number of times, else the tag length is 0 for the validation to report.
// A line may end with a partial last crank (R holds 2 feet).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bending/dimensions/dimletters.h"
#include "bending/catalogue/tagruleindex.h"

namespace bending {

// The tag length of a cranked type, compared trimmed and exactly; nothing
// for any other code. 0 when J is 0, when a 3-family or S4A crank is too
// short for its legs, or when the cranks do not fit O whole. What the
// cranks must cover is a 16-bit value: outside it, and on a 32-bit
// overflow of a sum, the runtime's overflow error reaches the caller.
std::optional<int32_t> cranktaglength(const std::string& trimmed, const Dimvalues& dims);

// The crank rules' codes, in the order they are tried: for checks of the
// table and its index.
std::vector<Tagrulecodes> crankrulecodes();

}  // namespace bending
