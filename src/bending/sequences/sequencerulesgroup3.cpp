// Sequence rules, third group of the chain: T43 to 48.
#include <cmath>

#include "app/language/numbers.h"
#include "bending/catalogue/bendangles.h"
#include "bending/sequences/sequencerules.h"
#include "bending/catalogue/shapeformulas.h"

namespace bending {

namespace {

using namespace seqterms;

// 3, 4 and 4B: with no C leg the fourth bend follows the E leg against H,
// otherwise it repeats the second.
template <class State>
Sequenceend fourthbendfromE(State& state) {
    if (state.v(C) == 0 && state.v(E) > 0) {
        state.angle(4) = state.ratio(E, H);
        state.angle(5) = state.angle(4);
    }
    return Sequenceend::assemble;
}

// Whole degrees of an arc cosine, through single precision as the stored
// sequences were made.
std::string arccosinedegrees(double x) {
    const float degrees = static_cast<float>(arccosine(x) * (180 / 3.14159));
    return zeropad3(app::cint(degrees));
}

// 4A: the end legs A and G lean in to close the gap between O and R.
Sequenceend endlegsleanin(Sequencestate& state) {
    state.angle(1) = "000";
    state.angle(6) = "000";
    const float o = static_cast<float>(state.v(O));
    const float rr = static_cast<float>(state.v(R));
    const float aa = static_cast<float>(state.v(A));
    const float g = static_cast<float>(state.v(G));
    if (o <= rr || rr <= 0) return Sequenceend::empty;
    const float d = o - rr;
    // The cosine argument is below -1 only for a negative A or G: the arc
    // cosine then gives a straight 180.
    if (aa != 0 && g != 0) {
        trystep([&] { state.angle(1) = arccosinedegrees(static_cast<double>(d) / 2 / aa); });
        trystep([&] { state.angle(6) = arccosinedegrees(static_cast<double>(d) / 2 / g); });
    } else if (aa > 0 && g == 0) {
        trystep([&] { state.angle(1) = arccosinedegrees(static_cast<double>(d) / aa); });
    } else if (aa == 0 && g > 0) {
        trystep([&] { state.angle(6) = arccosinedegrees(static_cast<double>(d) / g); });
    }
    return Sequenceend::assemble;
}

// 48: the D leg rises K over its length; the E leg then reaches back over
// what is left of H.
Sequenceend Elegreach(Sequencestate& state) {
    const float d = static_cast<float>(state.v(D));
    const float h = static_cast<float>(state.v(H));
    const float k = static_cast<float>(state.v(K));
    const float e = static_cast<float>(state.v(E));
    float x = 0;
    if (d >= k) x = static_cast<float>(h - std::sqrt(static_cast<double>(d * d - k * k)));
    if (e > x && x > 0) {
        const float y = static_cast<float>(std::sqrt(static_cast<double>(e * e - x * x)));
        if (y > 0) {
            const float t = static_cast<float>(std::atan(static_cast<double>(x) / y));
            const float third = 90.0f - state.anglefactor * t;
            state.angle(3) = zeropad3(app::cint(third));
            state.angle(4) = zeropad3(app::cint(180 - (state.anglevalue(2) + state.anglevalue(3))));
        }
    }
    return Sequenceend::assemble;
}

constexpr SequenceRule rows[] = {
    {"T43", "ABCDEDCA", "1 1 2 1 1 2 1",
     {135, r(C, H), r(C, H) - r(D, R), 180 - r(D, R), 180 - r(D, R), r(C, H) - r(D, R), 135 - a(6)}},
    {"T41", "ABCDEF", "1 1 1 1 1", {90, 90, r(D, H), 90, 90}},
    {"T64", "ABCDEFG", "1 1 1 1 1 2", {90, 90, r(D, H), 90, 90, same(3)}},
    {"2C 2D", "ABCD", "1 1 1", {repeat(90, 3)}},
    {"T32", "ABCG", "1 1 1", {180, 90, 180}},
    {"GU", "BCEF", "1 1 1", {repeat(90, 3)}},
    {"HJ", "ABCD", "1 1 1", {repeat(90, 3)}},
    {"CU", "BCD", "1 1", {90, 90}},
    {"UX", "AAB", "1 1", {90, 90}},
    {"36A", "BCD", "1 2", {s(r(C, H)), same(1)}},
    {"36B", "BCDEFG", "1 2 2 1 1", {s(r(C, H)), same(1), 90, 90, 90}},
    {"T92", "ABCEFGA", "2 2 2 2 2 2", {135, 90, r(E, H), c(r(E, H)), 90, 135}},
    {"T89", "ABCEFGA", "2 2 2 2 2 2", {135, 90, 90, r(F, K), c(r(F, K)), 135}},
    {"T91", "ABCDEFOG", "2 2 2 2 2 2 2", {90, 90, r(D, H), c(r(D, H)), c(r(F, J)), r(F, J), 90}},
    {"T88", "ABCDEFGA", "1 1 1 1 1 1 1", {135, 90, r(D, H), c(r(D, H)), same(4), same(3), 135}},
    {"T87", "ABCDEFGA", "1 1 1 1 1 1 1", {90, 90, r(D, H), c(r(D, H)), same(4), same(3), 90}},
    {"T27", "ABCD", "1 1 1", {135, 90, 135}},
    {"3E", "ABCDCECFCGA", "2 1 2 2 1 1 2 2 1 2", {90, r(C, H), repeat(same(2), 7), 90}},
    {"4A", "ABCDEFG", "2 2 1 1 2 2", {0, r(C, H), same(2), same(2), same(4), 0}, endlegsleanin},
    // One rule for 3, 4, 22, 22A, 23, 23A, 4B and 4C.
    {"3", "ABCDEFG", "2 2 1 1 2 2", {180, r(C, H), same(2), same(2), same(4), 180}, fourthbendfromE, fourthbendfromE},
    {"4", "ABCDEFG", "2 2 1 1 2 2", {90, r(C, H), same(2), same(2), same(4), 90}, fourthbendfromE, fourthbendfromE},
    {"4B", "ABCDEFG", "1 2 1 1 2 1", {90, r(C, H), same(2), same(2), same(4), 90}, fourthbendfromE, fourthbendfromE},
    {"22", "ABCDEFG", "2 2 1 1 2 2", {180, r(C, H), same(2), r(E, K), same(4), 180}},
    {"22A", "ABCDEFG", "1 2 1 1 2 1", {180, r(C, H), same(2), r(E, K), same(4), 180}},
    {"23 23A", "ABCDEFG", "2 2 1 1 2 2", {90, r(C, H), same(2), r(E, K), same(4), 90}},
    {"4C", "ABCDEFG", "1 2 1 1 2 1", {c(r(A, R)), r(C, H), same(2), r(E, K), same(4), c(r(G, J))}},
    {"33A", "BCDEF", "2 1 2 1", {r(C, H), same(1), r(E, J), same(3)}},
    {"33B", "BCDEF", "2 1 2 2", {r(C, H), same(1), r(E, J), c(r(E, J))}},
    {"5B", "ABCG", "1 1 1", {180, r(B, H), 180}},
    // One rule for 5, 5A, 6, 33, 6A, 27, 6F, 6D and 6E.
    {"5", "ABCDG", "2 2 1 1", {180, r(C, H), same(2), 180}},
    {"5A", "ABCDG", "2 2 1 2", {180, r(C, H), same(2), 180}},
    {"6 33", "ABCDG", "2 2 1 1", {90, r(C, H), same(2), 90}},
    {"6A 27", "ABCDG", "2 2 1 2", {90, r(C, H), same(2), 90}},
    {"6F", "ABCDG", "2 1 2 1", {90, r(C, H), same(2), 90}},
    {"6D", "ABCDEF", "2 2 1 1 2", {90, r(C, H), same(2), 90, 90}},
    {"6E", "ABCDEF", "2 2 1 2 1", {90, r(C, H), same(2), 90, 90}},
    {"47", "ABCDE", "2 2 2 1", {180, 90, 90, 90}},
    {"48", "BCDEF", "1 1 1 1", {90, c(r(D, K)), 0, 0}, Elegreach},
};

}  // namespace

std::span<const SequenceRule> rulesgroup3() { return rows; }

}  // namespace bending
