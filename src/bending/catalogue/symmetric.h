#pragma once
// Twin dimensions of bend shapes drawn symmetric: asked to fill one, the
// program copies its twin (D from B on a stirrup, C from E on a type 3 ...)
// so the user need not type both.
#include <cstdint>
#include <span>
#include <string_view>

#include "datafiles/records/records.h"

namespace bending {

// Fills dimension `slot` (1-12) of the line from its twin: true when it
// copied (whatever the twin holds, 0 included). Type 25 also makes an
// empty H twice K, or an empty K half of H, without reporting a copy.
bool copysymmetricdim(int32_t slot, datafiles::Barline& line);

// The symmetric types and their twins, for checks of the table itself.
struct Symmetricrow {
    std::string_view codes;  // blank-separated; "26*" is every code beginning 26
    std::string_view pairs;  // filled letter, source letter; blank-separated ("DB BD")
};
std::span<const Symmetricrow> symmetricrows();

}  // namespace bending
