#pragma once
// The legs and bends of the S28 and S29 stirrups, shared by the bending
// sequence and the bend geometry strings: end hooks of 135 (S28) or 180
// (S29) degrees, C leaning by its rise H, D by its rise R, and the bend
// between C and D closing the two leans.
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/shapefields.h"

namespace geometry {

// For a type of exactly "S28" or "S29": template ABCDEG, five bends of flag
// "1", both arrays made afresh with elements 0 to 5; bends 1 and 5 the hook
// angle, bend 2 r(C,H), bend 3 r(D,R) + 90 - r(C,H), bend 4 90 - r(D,R).
// Any other type leaves everything as it was. A step that faults is
// skipped and the rest still run.
void geometrys28s29(const std::string& typetext, std::vector<std::string>& flags,
                    std::vector<std::string>& angles, int16_t& bendcount, std::string& legs,
                    const geometry::Shapefields& fields, geometry::Dimtextform form);

}  // namespace geometry
