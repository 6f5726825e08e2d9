// The beam bars B1 to B19: square bends, most closed by a 135-degree hook
// at each end. All but B12 are their bending-sequence rows; drawn, B12
// turns the other way at every bend.
#include "geometry/geometryrules.h"

namespace geometry {

namespace {

using namespace bending::seqterms;
using bending::SequenceRule;

constexpr SequenceRule rows[] = {
    {"B12", "ABCDEFEDGDHK", "2 2 2 2 2 2 2 2 2 2 2", {135, repeat(90, 10)}},
};

constexpr std::string_view sequencecodes = "B1 B2 B2A B3 B4 B5 B5A B15 B18 B6 B7 B8 B9 B10 B13 B11 B16 B19";

}  // namespace

Geometrygroup beambargroup() { return {rows, sequencecodes}; }

}  // namespace geometry
