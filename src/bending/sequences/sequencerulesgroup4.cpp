// Sequence rules, group 4 of the chain: types 71 to T29 (the 7, 12, 14 and
// 35 families and the S stirrups).
#include <cmath>

#include "app/language/numbers.h"
#include "bending/catalogue/bendangles.h"
#include "bending/sequences/sequencerules.h"

namespace bending {

namespace {

using namespace seqterms;

// 71: the E leg closes the rise K - D; its bend is the angle whose cosine
// is (K - D) / E. With no E the bends stay square; a rise E cannot span
// gives no sequence.
Sequenceend riseclosedbyE(Sequencestate& state) {
    const float d = static_cast<float>(state.v(D));
    const float k = static_cast<float>(state.v(K));
    const float e = static_cast<float>(state.v(E));
    const float rise = k - d;
    if (e == 0) return Sequenceend::assemble;
    if (rise <= 0 || e < rise) return Sequenceend::empty;
    const float radians =
        static_cast<float>(std::atan(std::sqrt(static_cast<double>(e) * e - static_cast<double>(rise) * rise) / rise));
    trystep([&] { state.angle(3) = zeropad3(app::cint(radians * state.anglefactor)); });
    trystep([&] { state.angle(4) = zeropad3(90 - app::cint(state.anglevalue(3))); });
    return Sequenceend::assemble;
}

// 19: the variant of settings line 312 that measures the second bend
// against H.
Sequenceend secondbendonH(Sequencestate& state) {
    if (state.options.variantcode == 101) state.angle(2) = state.ratio(D, H);
    return Sequenceend::assemble;
}

// 36: the alternate bend-type set slopes the A leg instead of hooking it.
Sequenceend firstbendslopedA(Sequencestate& state) {
    if (state.options.opt289) state.angle(1) = state.ratio(A, H);
    return Sequenceend::assemble;
}

int anglenumber(const std::string& text) { return app::cint(app::val(text)); }

// 35, 35A and 35B: the D leg leans by r(D,J) (alternate set) or r(D,H),
// the E leg by e = r(E,R); the E bend takes what is left between them.
// Where the legs lean the wrong way for the code there is no sequence.
Sequenceend rule35(Sequencestate& state) {
    const bool alternate = state.options.opt289;
    state.settemplate(alternate ? "ABCDE" : "ABCDEJ");
    for (int k = 1; k <= 3; ++k) state.flag(k) = "2";
    state.flag(4) = "1";
    if (!alternate) state.flag(5) = "1";
    state.angle(1) = "090";
    state.angle(2) = "090";
    const std::string e = state.ratio(E, R);
    // c(e) - c(angle 3), each complement read back from its text.
    const auto betweenlegs = [&] {
        return zeropad3(anglenumber(anglecomplementtext(e)) - anglenumber(anglecomplementtext(state.angle(3))));
    };

    if (alternate) {
        state.angle(3) = state.ratio(D, J);
        state.angle(4) = betweenlegs();
        return Sequenceend::assemble;
    }

    state.angle(3) = state.ratio(D, H);
    state.angle(5) = e;
    const int en = anglenumber(e);
    const int third = anglenumber(state.angle(3));
    const bool noE = state.v(E) == 0;
    if (state.code == "35B") {
        if (en > third && !noE) return Sequenceend::empty;
        if (en <= third) state.angle(4) = betweenlegs();
        state.angle(5) = zeropad3(90 - en);
        state.flag(5) = "2";
    } else if (state.code == "35A") {
        if (en < third && !noE) return Sequenceend::empty;
        // With no E and a leaning D nothing is set for the fourth bend; the
        // assembly writes it as 000.
        if (en >= third) {
            state.flag(4) = "2";
            state.angle(4) = zeropad3(en - third);
            state.angle(5) = zeropad3(anglenumber(state.angle(4)) + third);
        }
    } else {
        if (en > third && !noE) return Sequenceend::empty;
        if (en <= third) state.angle(4) = betweenlegs();
    }
    return Sequenceend::assemble;
}

constexpr SequenceRule rows[] = {
    {"71", "BCDEF", "2 2 2 2", {90, 90, 0, 0}, riseclosedbyE},
    {"7", "ACDEG", "2 1 1 2", {180, r(C, H), same(2), 180}},
    {"7A", "ACDEG", "2 1 2 1", {180, r(C, H), same(2), 180}},
    {"7B", "ACDEG", "1 1 1 1", {180, r(C, H), same(2), 180}},
    {"7C", "ACDEG", "1 1 1 1", {135, r(C, H), r(E, H), 135}},
    // The first bend is the supplement of the second.
    {"7D", "ACDEG", "1 1 1 1", {180 - r(C, H), r(C, H), r(E, H), same(1)}},
    {"T48", "ABDE", "1 1 1", {180, 180, r(E, H)}},
    {"12", "ABCDE", "2 2 2 1", {180, 90, r(D, H), same(3)}},
    {"16", "ABCDE", "2 2 2 1", {90, 90, r(D, H), 0}},
    {"12A", "ABCDE", "2 2 2 1", {90, 90, s(r(D, H)), 0}},
    {"14X", "ABCDEFG", "2 1 1 1 1 2", {90, c(r(C, H)), c(a(2)), r(E, K), c(a(4)), 90}},
    {"14", "ABCDE", "1 1 1 1", {c(r(B, H)), c(a(1)), r(D, K), c(a(3))}},
    {"19", "BCD", "1 2", {r(B, H), r(D, K)}, secondbendonH},
    {"34", "BCD", "1 1", {r(B, H), s(r(D, J))}},
    {"36", "ABC", "1 1", {180, s(r(C, H))}, firstbendslopedA},
    {"35 35A 35B", "", "", {}, rule35},
    {"S3B", "ABCDG", "1 1 1 1", {s(r(A, K)), 90, 90, same(1)}},
    {"S2B", "ABCDG", "2 1 1 2", {r(A, K), 90, 90, 90}},
    {"S2C", "ABCDG", "2 1 1 2", {r(A, K), 90, 90, 90 + c(r(G, R))}},
    {"S4E", "ABCDEFG", "1 2 1 1 2 1", {180, 90, 90, 90, 90, 180}},
    {"T5B", "ABCDG", "1 2 1 1", {180, 90, 90, 180}},
    {"S4D", "BCDEFGK", "2 2 1 1 2 2", {repeat(90, 6)}},
    {"S5A", "ABCDEF", "1 1 1 1 2", {repeat(90, 5)}},
    // The stirrups: hooks of 135, 90 or 180 at the ends of four square legs.
    {"S1", "ABCDG", "2 1 1 2", {135, 90, 90, 135}},
    {"S2", "ABCDG", "1 1 1 2", {135, 90, 90, 135}},
    {"S2A", "ABCDG", "1 1 1 2", {135, 90, 90, 90}},
    {"S3", "ABCDG", "1 1 1 1", {135, 90, 90, 135}},
    {"S4", "ABCDG", "2 1 1 2", {90, 90, 90, 90}},
    {"S5", "ABCDG", "1 1 1 2", {90, 90, 90, 90}},
    {"S6", "ABCDG", "1 1 1 1", {90, 90, 90, 90}},
    {"S7", "ABCDG", "2 1 1 2", {180, 90, 90, 180}},
    {"S7A", "ABCDG", "2 1 1 2", {180, 90, 90, 90}},
    {"S7B", "ABCDG", "2 1 1 1", {180, 90, 90, 90}},
    {"S8", "ABCDG", "1 1 1 2", {180, 90, 90, 180}},
    {"S9", "ABCDG", "1 1 1 1", {180, 90, 90, 180}},
    {"T19", "ABCDEFG", "1 1 1 1 1 1", {180, 90, 90, 90, 90, 135}},
    {"T29", "ACD", "1 2", {180, s(r(C, H))}},
};

}  // namespace

std::span<const SequenceRule> rulesgroup4() { return rows; }

}  // namespace bending
