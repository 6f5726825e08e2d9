// T42, T51, T63 and S22: a leg derived from the dimensions stands in a
// dimension's field while the legs are built, drawn as an arc ("*").
#include <cmath>

#include "bending/dimensions/dimletters.h"
#include "geometry/geometryrules.h"

namespace geometry {

namespace {

using namespace bending::seqterms;
using bending::Sequenceend;
using bending::SequenceRule;
using bending::Sequencestate;

// T42: the return R and the offset A from H and the bar diameter, which is
// in quarter inches whatever the job's unit; D runs on to O. A is left
// reading "0".
Sequenceend returnsonH(Sequencestate& s) {
    Geometrystate& g = geometrystate(s);
    g.masks = "RA";
    const double h = s.v(H), d = g.bardiameter;
    setderivedleg(s, "R", std::nearbyint((h - (2 * d + 2)) / 2));
    setderivedleg(s, "A", std::nearbyint((h - d) / 2));
    setderivedleg(s, "D", static_cast<double>(s.v(O)) - s.v(H));
    g.leftfields.emplace_back(bending::dimletterfield("A"), "0");
    return Sequenceend::assemble;
}

Sequenceend halfJ(Sequencestate& s) {
    geometrystate(s).masks = "R";
    setderivedleg(s, "R", std::nearbyint(s.v(J) * 0.5));
    return Sequenceend::assemble;
}

Sequenceend cOverPi(Sequencestate& s) {
    geometrystate(s).masks = "R";
    setderivedleg(s, "R", std::nearbyint(s.v(C) / 3.14159));
    return Sequenceend::assemble;
}

constexpr SequenceRule rows[] = {
    {"T42", "KRDAD", "2 2 2 2", {0, 180, 0, 180}, returnsonH},
    {"T51", "ABCRDE", "1 2 2 1 1", {90, r(D, H), 0, 180, same(2)}, halfJ},
    {"T63", "ABCRDEG", "1 2 2 1 1 2", {90, r(D, H), 0, 180, same(2), 90}, halfJ},
    {"S22", "BRDE", "1 1 1", {0, 180 - r(B, J), r(B, J)}, cOverPi},
};

}  // namespace

Geometrygroup computedleggroup() { return {rows, ""}; }

}  // namespace geometry
