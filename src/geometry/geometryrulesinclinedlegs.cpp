// The inclined-leg types 20A, 46B, 46C and 48A to 48C, the stirrups S9B to
// S9H, S24 and S26, and the ties T21 to T40, T54 and T90. All but T38, T39
// and T40 are their bending-sequence rows.
#include "geometry/geometryrules.h"

namespace geometry {

namespace {

using namespace bending::seqterms;
using bending::SequenceRule;

constexpr SequenceRule rows[] = {
    {"T38", "ABCDEFGAB", "1 1 1 1 1 2 1 1", {repeat(90, 4), r(F, H) + 90, r(F, H), 90, 90}},
    {"T39", "ABCDEFGAB", "1 1 1 1 1 1 1 1", {repeat(90, 3), r(E, H), 90 - r(E, H) + r(F, R), 90 - r(F, R), 90, 90}},
    {"T40", "ACDEFGA", "1 1 1 1 1 1", {135, 90, r(E, H), 90 - r(E, H) + r(F, R), 90 - r(F, R), 135}},
};

constexpr std::string_view sequencecodes =
    "T21 T54 20A 46B 46C 48A 48B 48C S9B S9G S9C S9H S9E S24 S26 T23 T24 T25 T31 T33 T90";

}  // namespace

Geometrygroup inclinedleggroup() { return {rows, sequencecodes}; }

}  // namespace geometry
