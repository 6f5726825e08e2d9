// The ties whose R leg (and T50's O leg) is computed from the dimensions:
// half of J, C over pi, half of J plus the bar diameter, or the diagonal of
// two legs. The computed lengths stand in the fields while the legs are
// built, are drawn as arcs ("*") and the caller's texts are put back.
//
// The rows' angles read the caller's dimensions; a step writes the
// computed legs afterwards, and the one angle that reads them (T46's third).
#include <cmath>
#include <cstdint>

#include "bending/catalogue/bendangles.h"
#include "bending/dimensions/dimletters.h"
#include "geometry/geometryrules.h"
#include "platform/files/error.h"

namespace geometry {

namespace {

using namespace ruleterms;

void setleg(Sequencestate& s, const char* letter, double length) { setderivedleg(s, letter, length); }

double nearest(double value) { return std::nearbyint(value); }

// The whole part of the diagonal of two legs, in 32-bit arithmetic.
double diagonal(int32_t first, int32_t second) {
    const int64_t sum = int64_t{first} * first + int64_t{second} * second;
    if (sum > INT32_MAX) throw platform::Error(platform::errOverflow, "Overflow");
    return std::floor(std::sqrt(static_cast<double>(sum)));
}

Sequenceend halfJ(Sequencestate& s) {
    halfradius(s, J);
    return Sequenceend::assemble;
}

Sequenceend halfO(Sequencestate& s) {
    halfradius(s, O);
    return Sequenceend::assemble;
}

Sequenceend halfH(Sequencestate& s) {
    halfradius(s, H);
    return Sequenceend::assemble;
}

Sequenceend cOverPi(Sequencestate& s) {
    geometrystate(s).masks = "R";
    setleg(s, "R", nearest(s.v(C) / 3.14159));
    return Sequenceend::assemble;
}

// T46: E becomes the diagonal of F and R, R half of J plus the diameter;
// bend 3 is read from both new legs.
Sequenceend tangentdiagonal(Sequencestate& s) {
    Geometrystate& g = geometrystate(s);
    g.masks = "R";
    trystep([&] { setleg(s, "E", diagonal(s.v(F), s.v(R))); });
    setleg(s, "R", nearest((2.0 * g.bardiameter + s.v(J)) / 2));
    trystep([&] { s.angle(3) = s.ratio(E, R); });
    return Sequenceend::assemble;
}

// T50: G is the diagonal of F and the caller's R; O and R are half of J
// plus the diameter.
Sequenceend twolegsofJ(Sequencestate& s) {
    Geometrystate& g = geometrystate(s);
    g.masks = "OR";
    trystep([&] { setleg(s, "G", diagonal(s.v(F), s.v(R))); });
    const double leg = nearest((2.0 * g.bardiameter + s.v(J)) / 2);
    setleg(s, "O", leg);
    setleg(s, "R", leg);
    return Sequenceend::assemble;
}

constexpr SequenceRule rows[] = {
    {"T48", "ABRDE", "1 1 1 1", {180, 0, 180, r(E, H)}, cOverPi},
    {"T26", "ABCRDG", "1 1 1 1 1", {90, r(C, H) + 90, 0, s(r(C, H)), 90}, halfJ},
    {"T29", "ACRD", "2 2 1", {180, 0, s(r(C, H))}, halfJ},
    {"24A", "ABRCG", "2 1 1 2", {180, 0, 180, 180}, halfH},
    {"T46", "DRBEA", "1 1 2 1", {0, 90 + r(B, K), 0, 180}, tangentdiagonal},
    {"T44", "ABCRCBA", "1 2 1 1 2 1", {s(r(B, R)), r(C, H) - r(B, R), 0, 2 * r(C, H), same(2), same(1)}, halfO},
    {"T37", "ABCRDEG", "2 1 1 1 1 2", {180, r(C, H), 0, 180 - 2 * a(2), same(2), same(1)}, halfJ},
    {"T57", "ABCRDEG", "1 1 1 1 1 1", {135, r(C, H), 0, 180 - 2 * a(2), same(2), same(1)}, halfJ},
    {"T67", "ABCRDEG", "1 1 1 1 1 1", {90, r(C, H), 0, 180 - 2 * a(2), same(2), same(1)}, halfJ},
    {"T56", "ABCRDG", "1 1 1 1 1", {135, r(C, H), 0, 180 - a(2), same(1)}, halfJ},
    {"T66", "ABCRDG", "1 1 1 1 1", {90, r(C, H), 0, 180 - a(2), same(1)}, halfJ},
    {"T61", "BCRDE", "1 1 1 1", {r(C, H) + 90, 0, 180 - 2 * r(C, H), same(1)}, halfJ},
    {"T50", "EDOCRBGA", "2 1 1 1 1 2 1", {45, 0, 135, 0, 90 - r(B, H), r(F, R), 180}, twolegsofJ},
};

}  // namespace

void halfradius(Sequencestate& s, bending::Dimletter letter) {
    geometrystate(s).masks = "R";
    setderivedleg(s, "R", std::nearbyint(s.v(letter) / 2.0));
}

int32_t sixteenbits(double value) {
    if (!(value >= -32768 && value <= 32767)) throw platform::Error(platform::errOverflow, "Overflow");
    return static_cast<int32_t>(value);
}

void setderivedleg(Sequencestate& s, const char* letter, double length) {
    trystep([&] {
        if (!(length >= -32768 && length <= 32767)) throw platform::Error(platform::errOverflow, "Overflow");
        s.keepfield(bending::dimletterfield(letter));
        bending::setdimensionfield(letter, static_cast<int16_t>(length), s.fields, s.form);
    });
}

Geometrygroup radiuslegtiegroup() { return {rows, ""}; }

}  // namespace geometry
