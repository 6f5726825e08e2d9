// Sequence rules, seventh group of the chain: 40 to 24A, the B series and
// the S9 variants. A letter that repeats in a template (the B series) is
// one more leg of that dimension; flags and angles go by bend position.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/language/numbers.h"
#include "bending/catalogue/bendangles.h"
#include "bending/sequences/sequencerules.h"
#include "bending/catalogue/shapeformulas.h"

namespace bending {

namespace {

using namespace seqterms;

// 39: the first bend is the angle whose sine is H over B, the second what
// is left of a right angle; the last two mirror them. An arc sine of -1 or
// less is a fault, so t keeps 0.
Sequenceend arcsineofHoverB(Sequencestate& state) {
    trystep([&] {
        const int32_t b = state.v(B);
        if (b == 0) return;
        const double x = static_cast<double>(state.v(H)) / b;
        if (x <= -1) throw platform::Error(platform::errInvalidCall, "Invalid procedure call or argument");
        state.t = app::cint(arcsine(x) * state.anglefactor);
    });
    state.angle(1) = zeropad3(state.t);
    state.angle(2) = zeropad3(90 - state.t);
    state.angle(5) = state.angle(2);
    state.angle(6) = state.angle(1);
    return Sequenceend::assemble;
}

// The degrees of the arc of length v(leg) on radius v(radius), rounded half
// up and written as the last three of its digits.
std::string arcdegrees(int32_t leg, int32_t radius) {
    const double degrees = std::floor(leg / (2 * 3.14159 * radius) * 360 + 0.5);
    const std::string digits = "000" + std::to_string(static_cast<int64_t>(degrees));
    return digits.substr(digits.size() - 3);
}

// 84: the A leg and the last C leg are arcs on R and J; no sequence unless
// every dimension the rule reads is there.
Sequenceend arcsonRandJ(Sequencestate& state) {
    int32_t a = 0, b = 0, c = 0, r = 0, j = 0;
    trystep([&] { a = state.v(A); });
    trystep([&] { b = state.v(B); });
    trystep([&] { c = state.v(C); });
    trystep([&] { r = state.v(R); });
    trystep([&] { j = state.v(J); });
    if (a <= 0 || b <= 0 || c <= 0 || r <= 0 || j <= 0) return Sequenceend::empty;
    state.angle(1) = arcdegrees(a, r);
    state.angle(2) = state.angle(1);
    state.angle(3) = arcdegrees(c, j);
    return Sequenceend::assemble;
}

// The B series: 135 at the first and the last bend, 090 between.
consteval Angleentry hooked(int bends) { return repeat(90, bends - 2); }

constexpr SequenceRule rows[] = {
    {"40 49", "AB", "1", {90}},
    // Placeholders for t = 0; the function writes t, 90 - t and their copies.
    {"39", "ABCDEFG", "1 1 2 2 1 1", {0, 90, 90, 90, 90, 0}, arcsineofHoverB},
    {"84", "ABCC", "1 2 2", {0, 0, 0}, arcsonRandJ},
    {"83", "ABCD", "1 1 1", {c(r(A, H)), c(r(C, K)), r(C, K)}},
    {"82", "BCDEF", "1 2 2 2", {r(B, H), 90, 90, r(F, K)}},
    {"82A", "BCDEF", "2 2 2 2", {r(B, H), 90, 90, r(F, K)}},
    {"B12", "ABCDEFEDGDHK", "1 1 1 1 1 1 1 1 1 1 1", {135, repeat(90, 10)}},
    {"B11", "ABCDCEFGFH", "1 1 1 1 1 1 1 1 1", {135, hooked(9), 135}},
    {"B16", "ABCDEDFBGH", "1 1 1 1 1 1 1 1 1", {135, hooked(9), 135}},
    {"B19", "ABCDEDFBHG", "1 1 1 1 1 1 1 1 1", {135, hooked(9), 135}},
    {"B4", "ABCDCECFCG", "1 1 1 1 1 1 1 1 1", {135, hooked(9), 135}},
    {"48C", "BCDE", "1 1 1", {90 - r(B, K), 90, r(E, R)}},
    {"48B", "ABCD", "1 2 1", {180 - r(B, K), c(r(C, R)) + (90 - r(B, K)), 180 - r(C, R)}},
    {"46B", "ABCDE", "2 2 2 1", {r(A, K), 90, 90 - r(D, O), 90 - r(E, R)}},
    {"46C", "ABCDE", "2 2 2 1", {180 - r(A, K), 90, 90 - r(D, O), 90 - r(E, R)}},
    {"48A", "ABCD", "2 2 2", {r(B, K), c(r(C, R)) + (90 - r(B, K)), r(C, R)}},
    {"S9C", "ABCDEFG", "1 1 1 1 1 1", {r(A, H), repeat(90, 4), r(G, K)}},
    {"S9H", "ABCDEFG", "2 2 2 1 1 2", {90, 90, r(D, H), same(3), r(F, J), same(5)}},
    {"S9E", "ABCDEFGJR", "2 2 2 1 1 2 2 2", {90, 90, r(D, H), same(3), same(3), same(3), 90, 90}},
    {"S9R", "ABCDEG", "2 1 1 2 2", {90, 90, 90, 90, 180}},
    {"S9B", "ABCDEG", "1 1 1 1 1", {135, c(r(C, H)), c(a(2)), 90, 135}},
    {"S9G", "ABCDEG", "1 1 1 1 1", {180, c(r(C, H)), c(a(2)), 90, 180}},
    {"12B", "ABCD", "1 1 2", {135, 90, 90}},
    {"12C", "ABC", "2 1", {s(r(B, K)), r(B, H)}},
    {"20A 2E", "ABCD", "1 1 2", {90, 90, 90}},
    {"B18", "ABCDEFGJOHKR", "1 1 1 1 1 1 1 1 1 1 1", {repeat(90, 11)}},
    {"B15", "ABCDEFGJOHK", "2 2 2 2 2 2 2 2 2 2", {repeat(90, 10)}},
    {"B5A", "AKBCBDBDEDFG", "1 1 1 1 1 1 1 1 1 1 1", {repeat(90, 11)}},
    {"B5", "ABCBDBDEDG", "1 1 1 1 1 1 1 1 1", {135, hooked(9), 135}},
    {"B6", "ABCDEFGJ", "1 1 1 1 1 1 1", {repeat(90, 7)}},
    {"B7", "ABCDCECFCGCA", "1 1 1 1 1 1 1 1 1 1 1", {135, hooked(11), 135}},
    {"B8", "ABCBDEDFDGDFDEDA", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", {135, hooked(15), 135}},
    {"B9", "ABCBDEDFDGDFDGDFDA", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", {135, hooked(17), 135}},
    {"B10", "ABCBDBEBFBGBHBRBJKJA", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", {135, hooked(19), 135}},
    {"B13", "ABCBDBDEDFDJDHKBG", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", {135, hooked(16), 135}},
    {"T33", "ABCDEFEG", "1 1 1 1 1 1 1", {135, hooked(7), 135}},
    {"T22", "ABCDG", "1 2 2 1", {r(A, H) + c(r(B, K)), c(r(B, K)), same(2), same(1)}},
    {"24A", "ABCG", "2 1 2", {180, 180, 180}},
};

}  // namespace

std::span<const SequenceRule> rulesgroup7() { return rows; }

}  // namespace bending
