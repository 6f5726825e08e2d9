// Sequence rules, second group of the chain: the T3 family, the two-bend
// types, T42 to T63 and S23 to S32.
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/language/numbers.h"
#include "bending/catalogue/bendangles.h"
#include "bending/dimensions/dimletters.h"
#include "bending/sequences/sequencerules.h"

namespace bending {

namespace {

using namespace seqterms;

// T52: the E leg is the hypotenuse of F and J. It is written into the E
// field for the angle of E against J and for the assembly, and the field's
// own text is put back once the sequence is built.
Sequenceend hypotenuseE(Sequencestate& state) {
    int16_t hypotenuse = 0;
    trystep([&] {
        const int64_t f = state.v(F);
        const int64_t j = state.v(J);
        const int64_t square = f * f + j * j;
        if (square > std::numeric_limits<int32_t>::max())
            throw platform::Error(platform::errOverflow, "Overflow");
        const double root = std::floor(std::sqrt(static_cast<double>(square)));
        if (root > std::numeric_limits<int16_t>::max()) throw platform::Error(platform::errOverflow, "Overflow");
        hypotenuse = static_cast<int16_t>(root);
    });
    trystep([&] {
        state.keepfield(dimletterfield("E"));
        setdimensionfield("E", hypotenuse, state.fields, state.form);
    });
    trystep([&] { state.angle(3) = state.ratio(E, J); });
    return Sequenceend::assemble;
}

// T46: the second bend turns by the angle whose tangent is R over F; no
// sequence without both.
Sequenceend tangentRF(Sequencestate& state) {
    const float f = static_cast<float>(state.v(F));
    const float rr = static_cast<float>(state.v(R));
    if (!(f > 0 && rr > 0)) return Sequenceend::empty;
    const float radians = static_cast<float>(std::atan(static_cast<double>(rr) / f));
    state.angle(2) = zeropad3(static_cast<int32_t>(std::floor(static_cast<double>(radians) * 180 / 3.14159)));
    state.angle(3) = "180";
    return Sequenceend::assemble;
}

// T47 and T58: the B leg must lean further than the C leg.
Sequenceend BleansPastC(Sequencestate& state) {
    const double t1 = app::val(anglecomplementtext(state.ratio(B, K)));
    const double t2 = app::val(anglecomplementtext(state.ratio(C, R)));
    return t1 < t2 ? Sequenceend::assemble : Sequenceend::empty;
}

// S24 and S26: the D leg must lean further than the C leg.
Sequenceend DleansPastC(Sequencestate& state) {
    const double p = app::val(state.ratio(C, K));
    const double q = app::val(state.ratio(D, J));
    return p < q ? Sequenceend::assemble : Sequenceend::empty;
}

constexpr SequenceRule rows[] = {
    // The T3 block: y = r(C,H), x = r(C,K).
    {"T3K", "ABCBCBCBCG", "1 1 1 1 1 1 1 1 1",
     {r(C, H), c(r(C, H)), c(r(C, H)), r(C, H), r(C, H), c(r(C, H)), c(r(C, H)), r(C, H), r(C, H)}},
    {"T3L", "ABCDCBCDCG", "1 1 1 1 1 1 1 1 1",
     {c(r(C, K)), c(r(C, K)), r(C, K), r(C, K), c(r(C, K)), c(r(C, K)), r(C, K), r(C, K), c(r(C, K))}},
    {"T3P", "ABCDCBCDCG", "1 1 1 1 1 1 1 1 1",
     {135, c(r(C, K)), r(C, K), r(C, K), c(r(C, K)), c(r(C, K)), r(C, K), r(C, K), 135}},

    // Regular polygons of n C legs: each bend is 180 less the interior
    // angle 180(n - 2)/n, rounded down.
    {"T3C", "ACCCCCG", "1 1 1 1 1 1", {repeat(72, 6)}},
    {"T3D", "ACCCCCCG", "1 1 1 1 1 1 1", {repeat(60, 7)}},
    {"T3E", "ACCCCCCCG", "1 1 1 1 1 1 1 1", {repeat(52, 8)}},
    {"T3F", "ACCCCCCCCG", "1 1 1 1 1 1 1 1 1", {repeat(45, 9)}},
    {"T3J", "ACCCCCCCCG", "1 1 1 1 1 1 1 1 1", {135, repeat(45, 7), 135}},
    {"T3M", "ACCBCCBG", "1 1 1 1 1 1 1",
     {r(C, H), 180 - 2 * a(1), 180 - a(1) - a(2), r(C, H), 180 - 2 * r(C, H), r(C, H), r(C, H)}},
    {"T3N", "ACCDCCG", "2 2 2 2 2 2",
     {r(C, H), 180 - 2 * a(1), 180 - a(1) - a(2), r(C, H), 180 - 2 * r(C, H), r(C, H)}},

    // Two-bend types.
    {"1", "ABG", "1 1", {180, 180}},
    {"1A 1B 2 2A 2B 9L", "ABG", "1 1", {90, 90}},
    {"8", "ABG", "1 2", {90, 90}},
    {"24", "ABG", "1 2", {180, 180}},
    {"T5", "ABG", "1 1", {180, 90}},
    {"T9", "ABG", "1 1", {135, 90}},
    {"T9A", "ABG", "1 1", {135, 180}},
    {"T17", "ABG", "1 1", {135, 135}},
    {"17 S10", "BCD", "1 1", {90, 90}},
    {"20", "BCD", "1 2", {90, 90}},
    {"18", "ABC", "1 2", {180, 90}},

    {"T42", "OHO", "1 1", {180, 180}},
    {"S32", "ABCDEDCBA", "2 1 2 2 2 2 1 2", {180, r(C, H), r(C, H), 90, 90, r(C, H), r(C, H), 180}},
    {"S23", "ABCDCBA", "1 2 2 2 2 1", {r(B, H), r(B, H), 90, 90, r(B, H), r(B, H)}},
    {"T50", "EDCBGA", "2 1 1 1 1", {45, 135, 90 - r(B, H), r(F, R), 180}},
    {"T52", "DCBEA", "1 1 2 1", {90, r(B, K), r(E, J), 180}, hypotenuseE},
    {"T46", "DBFA", "1 2 1", {90 + r(B, K), 0, 180}, tangentRF},
    {"T51", "ABCDE", "1 2 2 1", {90, r(D, H), 180, r(D, H)}},
    {"T63", "ABCDEG", "1 2 2 1 2", {90, r(D, H), 180, r(D, H), 90}},
    {"T47", "ABCDEFG", "2 1 2 2 2 2", {180, r(B, K) - r(C, R), 90 - r(C, R), 90, 90, 90}, BleansPastC},
    {"T58", "ABCDEFG", "2 1 2 1 2 2", {180, r(B, K) - r(C, R), 90 - r(C, R), 90, 90, 90}, BleansPastC},
    {"T44", "ABCCBA", "1 2 1 2 1", {180 - r(B, R), r(C, H) - r(B, R), 2 * r(C, H), same(2), same(1)}},
    {"S26", "EDCB", "2 1 2", {90 + r(D, J), r(D, J) - r(C, K), 90 - r(D, J) + a(2)}, DleansPastC},
    {"S24", "DCBCD", "1 2 2 1", {r(D, J) - r(C, K), 90 - r(C, K), same(2), same(1)}, DleansPastC},
    {"S25", "DCBCD", "1 2 2 1", {r(C, K) + r(D, J), 90 + r(C, K), same(2), same(1)}},
    // Chained through the angle texts: a negative angle reads back as
    // itself from -10 down, as 0 from -1 to -9.
    {"T45", "ABCDEDCA", "1 1 1 1 1 1 1",
     {90, 180 - r(C, H), 90 - r(D, R), 180 - a(3) - a(2), same(4), 180 - a(5) - a(2), 180 - a(5) - a(6)}},
    {"T53", "GEDCBCDEG", "1 1 2 1 1 2 1 1",
     {90, 90 - r(D, R), r(C, H) - r(D, R), 90 - a(2) + a(3), r(C, H), same(3), a(2), 90}},
};

}  // namespace

std::span<const SequenceRule> rulesgroup2() { return rows; }

}  // namespace bending
