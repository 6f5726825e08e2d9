// Sequence rules, group 5 of the chain: 72C to 74D, the H series, the 9 and
// 37 arc and segment types and the S9 variants.
//
// The arc types bend a leg round the radius R: the leg's length over R
// gives the arc's angle in whole degrees, carried in the working number t
// (0, and so 000, when R is 0).
#include <cmath>

#include "app/language/numbers.h"
#include "bending/catalogue/bendangles.h"
#include "bending/sequences/sequencerules.h"
#include "bending/catalogue/shapeformulas.h"

namespace bending {

namespace {

using namespace seqterms;

// t = the arc angle of leg X on R; left as it is when R is 0 or the angle
// does not fit.
template <class State>
void arcangle(State& state, Dimletter leg) {
    trystep([&] {
        const float radius = static_cast<float>(state.v(R));
        const float length = static_cast<float>(state.v(leg));
        if (radius == 0) return;
        state.t = app::cint((360.0 * length) / (2 * 3.14159 * static_cast<double>(radius)));
    });
}

// Half the turn the arc leaves of a straight line: the end legs of 9B and
// 9M meet the arc symmetrically.
template <class State>
int32_t halfturn(const State& state) {
    return app::cint((180 - static_cast<int32_t>(state.t)) * 0.5);
}

// 37A to 37C, 9B to 9H: the second bend is the arc of B.
template <class State>
Sequenceend arcofB(State& state) {
    arcangle(state, B);
    state.setangle(2, state.t);
    return Sequenceend::assemble;
}

// 9B: the end legs take the half turn each.
template <class State>
Sequenceend arcofBsymmetric(State& state) {
    arcofB(state);
    state.setangle(1, halfturn(state));
    state.angle(3) = state.angle(1);
    return Sequenceend::assemble;
}

// 9E: the arc's angle shared between the end bends, the smaller half first.
template <class State>
Sequenceend arcofBshared(State& state) {
    arcofB(state);
    const int32_t first = static_cast<int32_t>(std::floor((state.t - 90) * 0.5 + 45));
    state.setangle(1, first);
    state.setangle(3, state.t - first);
    return Sequenceend::assemble;
}

// 9F: the C leg is bent round R, twice.
template <class State>
Sequenceend arcofCtwice(State& state) {
    arcangle(state, C);
    state.setangle(2, state.t);
    state.angle(5) = state.angle(2);
    return Sequenceend::assemble;
}

// 9M: the arc of B between the half turns, square bends at the ends.
template <class State>
Sequenceend arcofBbetweenhalfturns(State& state) {
    arcangle(state, B);
    state.setangle(3, state.t);
    state.setangle(2, halfturn(state));
    state.angle(4) = state.angle(2);
    state.angle(5) = state.angle(1);
    return Sequenceend::assemble;
}

// 9, 9A and 37: the central angle of the circular segment of height H on
// the radius R. A negative radius has no segment: the angle stays 000.
template <class State>
Sequenceend segmentangle(State& state) {
    trystep([&] {
        const float radius = static_cast<float>(state.v(R));
        const float height = static_cast<float>(state.v(H));
        if (radius == 0) return;
        if (height == radius) {
            state.t = 180;
            return;
        }
        const bool overhalf = height > radius;
        const double x = overhalf ? (static_cast<double>(height) - radius) / radius
                                  : (static_cast<double>(radius) - height) / radius;
        if (x <= -1) throw platform::Error(platform::errInvalidCall, "Invalid procedure call");
        const double halfangle = arccosine(x) * static_cast<double>(state.anglefactor);
        state.t = app::cint(overhalf ? 360 - 2 * halfangle : 2 * halfangle);
    });
    state.setangle(1, state.t);
    return Sequenceend::assemble;
}

// 9FX has no bending sequence.
Sequenceend nosequence(Sequencestate&) { return Sequenceend::empty; }

// T60: four bends counted for three written; the fourth stays empty.
Sequenceend fourbendscounted(Sequencestate& state) {
    state.bendcount = 4;
    state.flags.resize(5);
    state.angles.resize(5);
    return Sequenceend::assemble;
}

constexpr SequenceRule rows[] = {
    {"72C", "ABCDEF", "1 1 2 1 2", {repeat(90, 5)}},
    {"72B", "ABCDE", "1 1 2 1", {repeat(90, 4)}},
    {"T5A", "ABCE", "1 1 2", {180, 90, 90}},
    {"45A", "ABCDEFG", "2 1 1 1 1 2", {repeat(90, 6)}},
    // One rule for H12 to H16.
    {"H12", "ABCDE", "1 1 1 1", {180, r(B, H), 90, 90}},
    {"H13", "ABCDE", "1 1 2 2", {180, r(B, H), 90, 90}},
    {"H14", "ABCDE", "1 1 2 2", {90, r(B, H), 90, 90}},
    {"H15", "ABCDEG", "2 2 1 1 1", {c(r(B, K)), r(B, K), 90, 90, 180}},
    {"H16", "ABCDEG", "1 1 1 1 1", {180, r(B, K), 90, 90, 90}},
    {"T34", "ABCDEFJG", "2 2 2 2 2 1 2", {repeat(90, 7)}},
    {"T55", "ABCDEFJG", "1 1 1 1 1 2 1", {135, repeat(90, 5), 135}},
    {"T35", "ABCDEG", "1 1 1 1 1", {135, 90, r(D, H), s(a(3)), same(1)}},
    {"37A", "ABRG", "1 1 1", {90, 0, 90}, arcofB, arcofB},
    {"37B", "ABRG", "1 1 1", {135, 0, 135}, arcofB, arcofB},
    {"37C", "ABRG", "1 1 1", {90, 0, 135}, arcofB, arcofB},
    {"9FX", "", "", {}, nosequence},
    {"9F", "ABCDBCE", "1 1 1 1 1 1", {90, 0, 90, 90, 0, 90}, arcofCtwice, arcofCtwice},
    {"9M", "DABRGE", "1 1 1 1 1", {90, 0, 0, 0, 0}, arcofBbetweenhalfturns, arcofBbetweenhalfturns},
    // One rule for 9B to 9H.
    {"9B", "ABRG", "1 1 1", {0, 0, 0}, arcofBsymmetric, arcofBsymmetric},
    {"9C", "ABRG", "2 1 2", {180, 0, 180}, arcofB, arcofB},
    {"9D", "ABRG", "1 1 1", {180, 0, 180}, arcofB, arcofB},
    {"9E", "ABRG", "2 1 2", {0, 0, 0}, arcofBshared, arcofBshared},
    {"9G 9H", "ABRG", "1 1 1", {90, 0, 90}, arcofB, arcofB},
    {"9 9A 37", "BR", "1", {0}, segmentangle, segmentangle},
    {"T36", "ACDEG", "1 2 1 1", {90, 180, 90, 90}},
    {"T59", "ACDEG", "1 2 1 1", {135, 180, 90, 135}},
    {"T60", "ACDG", "1 1 1", {90, 180, 90}, fourbendscounted},
    {"S9J", "ACDG", "2 1 2", {r(C, H), 90 + a(1), 90}},
    {"S9S", "ABCDEG", "1 1 1 1 1", {90 + r(B, K), r(B, K), 90, 90, 135}},
    {"S9P", "ABCDEG", "1 1 1 1 2", {r(B, H), c(a(1)), 90, r(E, J), same(4)}},
    // One rule for S9A, S9D, S9F, S9K, S9M, S9Q and S9L.
    {"S9A", "ABCDG", "1 1 1 1", {180, 90 - r(C, H), 90 + r(C, H), same(1)}},
    {"S9D", "ABCDG", "1 1 1 1", {90, 90 - r(C, H), 90 + r(C, H), same(1)}},
    {"S9F", "ABCDG", "2 1 1 2", {90, 90 - r(C, H), 90 + r(C, H), same(1)}},
    {"S9K", "ABCDG", "2 1 1 1", {90, 90, 180 - r(D, H), r(D, H)}},
    {"S9M", "ABCDG", "2 1 1 1", {90, 90, r(D, H), 180 - r(D, H)}},
    {"S9Q", "ABCDG", "1 1 1 2", {90, 90, r(D, H), same(3)}},
    {"S9L", "ABCDG", "1 1 1 2", {135, 90, 180 - r(D, H), 270 - r(D, H)}},
    {"S27", "ABCDEFG", "1 1 1 1 1 1", {r(B, H), 90 - a(1), 90, 90, 90 - r(F, J), r(F, J)}},
    {"S2D", "ABCDE", "2 1 1 2", {90, 90, 90, 90 + c(r(E, K))}},
    {"74E", "ABCG", "2 2 2", {180 - r(B, H), r(C, J) + r(B, H), (180 - a(1)) + (180 - a(2))}},
    {"74C", "ABCG", "1 2 1", {180 - r(B, K), c(r(C, R)) + (90 - r(B, K)), 90 - r(C, R)}},
    {"74D", "ABCG", "1 2 1", {90 - r(B, K), c(r(C, R)) + (90 - r(B, K)), 90 - r(C, R)}},
};

}  // namespace

std::span<const SequenceRule> rulesgroup5() { return rows; }

}  // namespace bending
