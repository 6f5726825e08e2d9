// Sequence rules, sixth group of the chain: S9T to 74B (the T7 and T
// families, 13, the 4x and 7x types).
#include <cmath>
#include <cstdint>

#include "app/language/numbers.h"
#include "bending/catalogue/bendangles.h"
#include "geometry/geometrys28s29.h"
#include "bending/sequences/sequencerules.h"
#include "bending/catalogue/shapeformulas.h"

namespace bending {

namespace {

using namespace seqterms;

// Writes bend k from a term; a faulting term leaves the bend as it was.
void write(Sequencestate& state, int k, const Angleterm& term) {
    trystep([&] { state.angle(k) = angletermtext(term, state); });
}

// An arc of C on radius R, in whole degrees; n unchanged without both.
void arcdegrees(Sequencestate& state, int16_t& n) {
    trystep([&] {
        const int32_t arc = state.v(C);
        const int32_t radius = state.v(R);
        if (arc > 0 && radius > 0) n = app::cint((180 / 3.14159) * (static_cast<double>(arc) / radius));
    });
}

// T7D: the D leg has to lean less than the C leg for bend 4 to close the
// triangle; otherwise there is no sequence. With no D leg at all (both
// leans 0) bend 4 has nothing to close and is written as no bend.
Sequenceend T7Dclosing(Sequencestate& state) {
    const double a2 = state.anglevalue(2);
    const double a3 = state.anglevalue(3);
    if (a3 < a2) {
        write(state, 4, 180 - a(2) - a(3));
        return Sequenceend::assemble;
    }
    if (state.v(D) != 0) return Sequenceend::empty;
    state.angle(4) = "000";
    return Sequenceend::assemble;
}

// S34: the F-side bends are worked from bend 6 back, each reading the text
// the one after it left.
Sequenceend S34fromF(Sequencestate& state) {
    write(state, 5, c(r(E, R)) - a(6));
    write(state, 4, 90 - a(5) - a(6));
    return Sequenceend::assemble;
}

Sequenceend S28S29(Sequencestate& state) {
    geometry::geometrys28s29(state.code, state.flags, state.angles, state.bendcount, state.legs, state.fields, state.form);
    return Sequenceend::assemble;
}

// T11: the alternate bend-type set leans the C leg by H, the standard set
// the E leg.
Sequenceend T11lean(Sequencestate& state) {
    if (state.options.opt289) {
        write(state, 2, c(r(C, H)));
        write(state, 3, c(a(2)));
    } else {
        write(state, 4, c(r(E, H)));
        write(state, 5, c(a(4)));
    }
    return Sequenceend::assemble;
}

// T4 and T4A: the diamond of rise H over K; all square without both.
Sequenceend T4diamond(Sequencestate& state) {
    const int32_t k = state.v(K);
    const int32_t h = state.v(H);
    if (k <= 0 || h <= 0) return Sequenceend::assemble;
    const float x = static_cast<float>(std::atan(static_cast<double>(h) / k));
    const float y = static_cast<float>(2 * 180 * static_cast<double>(x) / 3.14159);
    const int16_t n = app::cint(y);
    state.angle(2) = zeropad3(n);
    state.angle(4) = state.angle(2);
    if (state.code == "T4A") {
        state.angle(1) = "135";
        state.angle(5) = "135";
    } else {
        state.angle(1) = zeropad3(180 - n);
    }
    state.angle(3) = zeropad3(app::cint((360 - 2.0 * n) / 2));
    state.angle(5) = state.angle(1);
    return Sequenceend::assemble;
}

// 13B and 13C: the first bend from the lean of K against B, or, when the
// bar has an arc, from the arc C on radius R.
Sequenceend thirteenBangle(Sequencestate& state) {
    int16_t n = 0;
    trystep([&] {
        const int32_t b = state.v(B);
        if (b != 0)
            n = app::cint(arcsine(static_cast<double>(state.v(K)) / b) * static_cast<double>(state.anglefactor) + 90);
    });
    arcdegrees(state, n);
    state.angle(1) = zeropad3(n);
    state.angle(2) = zeropad3(n + 90);
    return Sequenceend::assemble;
}

// 13 and 13A: the first bend is the arc C on radius R, 0 without both.
Sequenceend thirteenarc(Sequencestate& state) {
    int16_t n = 0;
    arcdegrees(state, n);
    state.angle(1) = zeropad3(n);
    return Sequenceend::assemble;
}

// T13 and T12: the rise H over K sets the slope; no sequence without both.
Sequenceend T12T13slope(Sequencestate& state) {
    const int32_t h = state.v(H);
    const int32_t k = state.v(K);
    if (h <= 0 || k <= 0) return Sequenceend::empty;
    const float t = static_cast<float>((180 / 3.14159) * std::atan(static_cast<double>(h) / k));
    if (state.code == "T13") {
        state.angle(1) = zeropad3(app::cint(90 + static_cast<double>(t)));
    } else {
        const float u = static_cast<float>(180 - 2 * static_cast<double>(t));
        state.angle(1) = zeropad3(180 - app::cint(u));
    }
    state.angle(2) = zeropad3(180 - app::cint(t));
    state.angle(3) = state.angle(2);
    state.angle(4) = state.angle(1);
    return Sequenceend::assemble;
}

// 46: the alternate bend-type set bends ABCDG with D leaning by H.
Sequenceend fortysixalternate(Sequencestate& state) {
    if (!state.options.opt289) return Sequenceend::assemble;
    state.legs = "ABCDG";
    write(state, 3, r(D, H));
    write(state, 4, c(a(3)));
    return Sequenceend::assemble;
}

// 74, 74A and 74B: with C, D, H and K the crank rises H over half of K;
// 74A then starts square and 74B starts and ends with a return.
Sequenceend seventyfourcrank(Sequencestate& state) {
    const int32_t h = state.v(H);
    const int32_t k = state.v(K);
    if (state.v(C) > 0 && state.v(D) > 0 && k > 0 && h > 0) {
        const float x = static_cast<float>(std::atan(h / (0.5 * k)));
        const int16_t n = app::cint(static_cast<float>(180 * static_cast<double>(x) / 3.14159));
        state.angle(1) = zeropad3(n);
        state.angle(3) = state.angle(1);
        state.angle(2) = zeropad3(2 * n);
    }
    if (state.code == "74A") state.angle(1) = "090";
    if (state.code == "74B") {
        state.angle(1) = "180";
        state.angle(3) = "180";
    }
    return Sequenceend::assemble;
}

constexpr SequenceRule rows[] = {
    {"S9T", "ABCD", "2 2 2", {r(B, H), 180 - r(B, H), r(D, J)}},
    {"S9U", "ABCD", "1 1 1", {180 - r(B, H), r(B, H), r(D, J)}},
    {"T7F", "ABCDEG", "1 1 1 1 1", {180 - r(B, H), r(B, H), 180 - r(D, J), r(D, J), same(3)}},
    {"T7E", "ABCDEG", "2 2 2 2 2", {135, 90, r(D, H), r(E, R) + c(a(3)), c(r(E, R)) + 135}},
    {"T7D", "ABCDEFG", "2 2 2 2 2 2", {90, r(C, H), r(D, J), 0, 90, 90}, T7Dclosing},
    {"S34", "ABCDEFG", "1 1 1 1 1 1",
     {c(r(B, H)), c(r(C, J)) - a(1), 90 - a(1) - a(2), 0, 0, c(r(F, K))}, S34fromF},
    {"S28 S29", "", "", {}, S28S29},
    {"T7G", "ABCDEG", "2 2 2 2 2", {135, 90, c(r(D, K)), s(a(3)), 135}},

    // One rule for T1 T2 T4 T4A T6 T7 T7B T8 T10 T11 21 T30 ST: square
    // bends, then each code's own.
    {"T1", "ABCDEG", "1 1 1 1 1", {135, 90, 90, 90, 135}},
    {"T2 T10", "ABCDEG", "1 1 1 1 1", {repeat(90, 5)}},
    {"T4", "ABCDEG", "2 2 2 2 2", {repeat(90, 5)}, T4diamond},
    {"T4A", "ABCDEG", "2 2 2 2 2", {repeat(90, 5)}, T4diamond},
    {"T6", "ABCDEG", "1 1 1 1 1", {90, 90, 90, 90, 135}},
    {"T7", "ABCDEG", "1 1 1 1 1", {90, 90, s(r(D, H)), r(D, H), 90}},
    {"T7B", "ABCDEG", "1 1 1 1 1", {135, 90, s(r(D, H)), r(D, H), 135}},
    {"T8", "ABCDEG", "1 1 1 1 1", {90, 90, s(r(D, H)), r(D, H), 135}},
    {"T11", "ABCDEFG", "1 1 1 1 1 1", {repeat(90, 6)}, T11lean},
    {"21", "ABCD", "1 1 1", {180, 90, s(r(D, H))}},
    {"T30", "ABCDEFG", "1 1 1 1 1 1", {repeat(90, 6)}},
    {"ST", "ABCDEG", "1 1 1 1 1", {90, 90, r(B, K), c(a(3)), 90}},

    {"13B", "ABDE", "2 1 1", {0, 90, 90}, thirteenBangle},
    {"13C", "ABDE", "2 1 1", {0, 90, c(r(E, H))}, thirteenBangle},
    {"S30", "BDE", "2 1", {180 + r(B, J), r(E, H)}},
    {"11 32", "ABD", "1 1", {180, 90}},
    {"13", "BDG", "1 1", {0, 180}, thirteenarc},
    {"13A", "BDG", "1 1", {0, 90}, thirteenarc},
    {"T7A T14", "ABCDEG", "1 1 1 1 1", {c(r(B, J)), s(a(1)), s(r(D, H)), r(D, H), same(1)}},
    {"T7C", "ABCDEG", "1 1 1 1 1", {135, s(c(r(B, J))), s(r(D, H)), r(D, H), 135}},
    {"T18", "ABCDEFG", "1 1 1 1 1 1", {90, r(C, H), c(r(D, J)), 180 - (a(2) + a(3)), 90, 90}},
    {"T13", "ABCDG", "1 1 1 1", {0, 0, 0, 0}, T12T13slope},
    {"T12", "ABCDG", "1 1 1 1", {0, 0, 0, 0}, T12T13slope},
    {"44", "BCD", "1 2", {r(C, H), 90}},
    {"42 43", "BCDEF", "1 1 1 1", {repeat(90, 4)}},
    {"45", "BCDEF", "2 2 2 1", {repeat(90, 4)}},
    {"46", "BCDEF", "2 2 2 1", {90, 90, r(E, H), c(a(3))}, fortysixalternate},
    {"72", "BCDE", "1 2 1", {90, 90, 90}},
    {"72A", "BCDEF", "1 2 1 2", {90, 90, 90, c(r(F, H))}},
    {"75", "BCDEFG", "1 2 2 2 1", {repeat(90, 5)}},
    {"T28", "ABCDCBCECG", "1 1 1 1 1 1 1 1 1", {135, repeat(90, 7), 135}},
    {"41", "ABCDEG", "1 1 1 1 1", {135, 90, 90, 90, 135}},
    {"74", "BCDE", "1 2 1", {45, 45, 135}, seventyfourcrank},
    {"74A", "BCDE", "1 2 1", {90, 45, 135}, seventyfourcrank},
    {"74B", "BCDE", "1 2 1", {180, 45, 180}, seventyfourcrank},
};

}  // namespace

std::span<const SequenceRule> rulesgroup6() { return rows; }

}  // namespace bending
