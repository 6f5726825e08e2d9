#pragma once
// Bend-type groups and right-triangle parts: how the inclined legs of a
// bend type are entered and checked. A typed angle ("60<") on a type of
// group 2 or 3, or of a custom type, turns into the offsets H and K of an
// inclined leg; group 3 types have rules of their own, the others use the
// right triangles of bendtypeparts. Codes are compared trimmed of NULs and
// blanks and upper-cased.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace bending {

bool bendtypegroup2(const std::string& code);
bool bendtypegroup3(const std::string& code);

// One right triangle of a bend shape as dimension slots (1-12 in the order
// A B C D E F G J O H K R, 0 for none): the inclined dimension and its legs.
struct Triangle {
    int32_t hyp = 0;
    int32_t leg1 = 0;
    int32_t leg2 = 0;
    bool operator==(const Triangle&) const = default;
};

// Triangle `item` (1-5) of the bend type; all zero when it has none. A
// custom type takes its shape-master item texts only; built-in triangles
// follow the alternate bend-type set (settings line 289) and option 101
// (settings line 312).
Triangle bendtypeparts(const std::string& code, int32_t item);

// The built-in triangles, for checks of the table itself.
struct Partsrow {
    std::string_view codes;      // blank-separated
    std::string_view items;      // triangles of items 1, 2, ... ("CHK EHK")
    std::string_view alternate;  // with the alternate set; "" when unchanged
    std::string_view option101;  // with option 101; "" when unchanged
};
std::span<const Partsrow> builtinparts();
std::span<const std::string_view> bendtypegroup2codes();
std::span<const std::string_view> bendtypegroup3codes();

}  // namespace bending
