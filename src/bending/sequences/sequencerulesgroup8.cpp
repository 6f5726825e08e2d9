// Sequence rules, last group of the chain: T, 10, 25, 26, 80, B, S and the
// P and R types. A code none of these takes goes to the builder's fallback.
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

// 25: with settings line 462 "Y" every bend is square.
Sequenceend squarewithline462(Sequencestate& state) {
    if (state.options.opt462)
        for (int k = 1; k <= 4; ++k) state.angle(k) = "090";
    return Sequenceend::assemble;
}

// 80 and 80A: the first leg is A when there is one, otherwise G; the second
// bend is the arc of the C leg on radius R, in degrees rounded down.
void firstlegandarc(Sequencestate& state) {
    trystep([&] {
        if (!(state.v(A) > 0)) state.legs[0] = 'G';
    });
    // Without C and R there is no arc; a bend of 000 keeps the record whole.
    state.angle(2) = "000";
    trystep([&] {
        const int32_t c = state.v(C);
        const int32_t r = state.v(R);
        if (c > 0 && r > 0) {
            const float x = static_cast<float>(180 / 3.14159 * c / r);
            state.angle(2) = zeropad3(app::cint(std::floor(static_cast<double>(x))));
        }
    });
}

Sequenceend arcofC(Sequencestate& state) {
    firstlegandarc(state);
    return Sequenceend::assemble;
}

// 80A: the D leg turns back by what the arc leaves of a right angle.
Sequenceend arcofCthenD(Sequencestate& state) {
    firstlegandarc(state);
    trystep([&] { state.angle(3) = zeropad3(app::cint(90 - state.anglevalue(2))); });
    return Sequenceend::assemble;
}

// The degrees of an arc of length v(leg) on radius v(radius), rounded half
// up, as the last three of its digits.
std::string arcdegrees(int32_t leg, int32_t radius) {
    const double degrees = std::floor(leg / (2 * 3.14159 * radius) * 360 + 0.5);
    const std::string digits = "000" + std::to_string(static_cast<int64_t>(degrees));
    return digits.substr(digits.size() - 3);
}

// 10B: B, C and D are arcs on R, J and K, together closed to at least 179
// degrees; no sequence unless all six are there.
Sequenceend closedarcs(Sequencestate& state) {
    int32_t b = 0, c = 0, d = 0, j = 0, k = 0, r = 0;
    trystep([&] { b = state.v(B); });
    trystep([&] { c = state.v(C); });
    trystep([&] { d = state.v(D); });
    trystep([&] { j = state.v(J); });
    trystep([&] { k = state.v(K); });
    trystep([&] { r = state.v(R); });
    if (b <= 0 || c <= 0 || d <= 0 || j <= 0 || k <= 0 || r <= 0) return Sequenceend::empty;
    state.angle(2) = arcdegrees(b, r);
    state.angle(3) = arcdegrees(c, j);
    state.angle(4) = arcdegrees(d, k);
    // Each pass adds at least 2, so the loop ends.
    auto sum = [&] { return state.anglevalue(2) + state.anglevalue(3) + state.anglevalue(4); };
    for (double t = sum(); t < 179; t = sum()) {
        const bool growmiddle = t != 178;
        state.angle(2) = zeropad3(app::cint(state.anglevalue(2) + 1));
        if (growmiddle) state.angle(3) = zeropad3(app::cint(state.anglevalue(3) + 1));
        state.angle(4) = zeropad3(app::cint(state.anglevalue(4) + 1));
    }
    return Sequenceend::assemble;
}

// T21 and T54: the E legs close a triangle over half of C; b is its base
// angle. An arc cosine of -1 or less is a fault, so b keeps 0.
Sequenceend triangleonC(Sequencestate& state) {
    int16_t b = 0;
    trystep([&] {
        const int32_t e = state.v(E);
        if (e == 0) return;
        const double x = static_cast<double>(state.v(C)) / 2 / e;
        if (x <= -1) throw platform::Error(platform::errInvalidCall, "Invalid procedure call or argument");
        b = app::cint(arccosine(x) * state.anglefactor);
    });
    state.angle(6) = zeropad3(90 - b);
    state.angle(7) = zeropad3(2 * b);
    state.angle(8) = zeropad3(180 - 2 * b);
    state.angle(9) = state.angle(7);
    state.angle(10) = state.angle(8);
    return Sequenceend::assemble;
}

// Whole degrees, halves to even, of the angle whose tangent is rise over run,
// worked in single precision.
int16_t tangentdegrees(double rise, double run, float anglefactor) {
    const float radians = static_cast<float>(std::atan(rise / run));
    return app::cint(static_cast<double>(radians * anglefactor));
}

// S20 and S21: the legs open from C to K over the height H; b is how far
// each leans. No sequence unless C, K at least C, and H are there.
bool leanoverH(Sequencestate& state, int16_t& b) {
    const int32_t c = state.v(C);
    const int32_t k = state.v(K);
    const int32_t h = state.v(H);
    if (!(c > 0 && k >= c && h > 0)) return false;
    b = tangentdegrees((k - c) * 0.5, h, state.anglefactor);
    return true;
}

Sequenceend leaningsides(Sequencestate& state) {
    int16_t b = 0;
    if (!leanoverH(state, b)) return Sequenceend::empty;
    state.angle(1) = zeropad3(90 - b);
    state.angle(2) = zeropad3(180 - 2 * b);
    state.angle(3) = state.angle(1);
    return Sequenceend::assemble;
}

Sequenceend leaningsideshooked(Sequencestate& state) {
    int16_t b = 0;
    if (!leanoverH(state, b)) return Sequenceend::empty;
    state.angle(2) = zeropad3(180 - 2 * b);
    return Sequenceend::assemble;
}

// S31: the B leg is an arc of C on radius R (n degrees); the two straight
// legs share what the arc leaves of 180, the first less r(A,H).
Sequenceend arcbetweenlegs(Sequencestate& state) {
    const int32_t r = state.v(R);
    if (!(r > 0)) return Sequenceend::empty;
    const float ratio = static_cast<float>(static_cast<double>(state.v(C)) / r);
    const int16_t n = app::cint(static_cast<double>(ratio * state.anglefactor));
    state.angle(2) = zeropad3(n);
    state.angle(3) = zeropad3(static_cast<int32_t>(std::floor((180 - n) * 0.5)));
    trystep([&] {
        state.angle(1) = zeropad3(app::cint(90 - app::val(state.ratio(A, H)) - state.anglevalue(3)));
    });
    return Sequenceend::assemble;
}

// S19 and DTS: the one bend folds the C leg back on itself, opened by half
// of O less A over B.
Sequenceend foldoverB(Sequencestate& state) {
    const int32_t b = state.v(B);
    const int32_t o = state.v(O);
    const int32_t a = state.v(A);
    if (!(b > 0 && o >= a)) return Sequenceend::empty;
    state.angle(1) = zeropad3(180 - 2 * tangentdegrees((o - a) * 0.5, b, state.anglefactor));
    return Sequenceend::assemble;
}

constexpr SequenceRule rows[] = {
    {"T37", "ABCDEG", "2 1 1 1 2", {180, r(C, H), 180 - 2 * a(2), same(2), 180}},
    {"T57", "ABCDEG", "1 1 1 1 1", {135, r(C, H), 180 - 2 * a(2), same(2), 135}},
    {"T67", "ABCDEG", "1 1 1 1 1", {90, r(C, H), 180 - 2 * a(2), same(2), 90}},
    {"T56", "ABCDG", "1 1 1 1", {135, r(C, H), 180 - a(2), 135}},
    {"T66", "ABCDG", "1 1 1 1", {90, r(C, H), 180 - a(2), 90}},
    {"T9B", "ABCG", "2 2 2", {135, r(C, H), 180}},
    {"T23", "ABCDG", "2 2 2 1", {180, 90, c(r(D, K)), r(G, H) + a(3)}},
    {"T24", "ABCDG", "2 2 2 1", {180, 90, c(r(D, K)), same(3)}},
    {"T25", "ABCDG", "2 2 2 1", {90, 90, c(r(D, K)), 90}},
    {"T31", "ABCDEFEG", "1 1 1 1 1 1 1", {repeat(90, 7)}},
    // Settings line 462 off; on, the function squares every bend.
    {"25", "BCDEF", "1 1 1 1", {s(r(C, H)), r(C, H), same(2), same(1)}, squarewithline462},
    {"25B", "BCDEF", "1 1 1 1", {s(r(C, J)), r(C, J) - c(r(D, R)), s(r(E, H)) + c(r(D, R)), s(r(E, H))}},
    {"26 26A", "BCDEF", "1 1 1 1", {repeat(90, 4)}},
    // The function picks the first leg (A or G) and writes the arc angle.
    {"80", "ABC", "1 1", {90, 0}, arcofC},
    {"80A", "ABCD", "1 1 1", {90, 0, 0}, arcofCthenD},
    {"10B", "ABCDE", "1 1 1 1", {0, 0, 0, 0}, closedarcs},
    {"10A", "ACCG", "1 1 1", {90, 180, 90}},
    {"10C", "ABCA", "1 1 1", {r(A, H), 180, same(1)}},
    {"T20", "ABCBDBCEFJFEFG", "1 1 1 1 1 1 1 1 1 1 1 1 1", {repeat(90, 13)}},
    // Bends 6 to 10 as for b = 0; the function writes them from b.
    {"T21", "ABCBCDEEEEG", "1 1 1 1 1 1 1 1 1 1", {repeat(90, 5), 90, 0, 180, same(7), same(8)}, triangleonC},
    {"T54", "ABCBCDEEEEG", "1 1 1 1 1 1 1 1 1 1", {135, repeat(90, 4), 90, 0, 180, same(7), same(8)}, triangleonC},
    {"B1", "ABCBCDCECFGBHBJ", "1 1 1 1 1 1 1 1 1 1 1 1 1 1", {135, repeat(90, 12), 135}},
    {"B2", "ABCDEDFDGHCJ", "1 1 1 1 1 1 1 1 1 1 1", {135, repeat(90, 9), 135}},
    {"B2A", "AKBCDEDFDGHCJO", "1 1 1 1 1 1 1 1 1 1 1 1 1", {repeat(90, 13)}},
    {"B3", "ABCBCDCECFCGHKJ", "1 1 1 1 1 1 1 1 1 1 1 1 1 1", {135, repeat(90, 12), 135}},
    {"T90", "ABCDEFGA", "1 1 1 1 1 1 1", {135, c(r(C, H)), r(C, H), 90, c(r(F, J)), r(F, J), 135}},
    {"S12", "ABBG", "2 1 2", {90, 180, 90}},
    {"S16", "ABBG", "1 1 2", {90, 180, 90}},
    {"S33", "EDB", "1 1", {c(r(D, H)), 180 - a(1)}},
    // S20, S21, S31, S19 and DTS: the functions write the computed bends.
    {"S20", "ABDG", "2 1 2", {90, 180, 90}, leaningsides},
    {"S21", "ABDG", "1 1 1", {135, 180, 135}, leaningsideshooked},
    {"S31", "ABDG", "2 1 2", {0, 0, 0}, arcbetweenlegs},
    {"S19 DTS", "CC", "1", {180}, foldoverB},
    {"P", "BCD", "1 1", {90, r(D, H)}},
    {"RL RT RR", "BCD", "1 1", {0, r(D, H)}},
    {"RLX", "BCDE", "1 1 2", {0, r(D, H), same(2)}},
    {"RLY", "ABCDE", "1 1 2 1", {90, r(C, H), same(2), 0}},
};

}  // namespace

std::span<const SequenceRule> rulesgroup8() { return rows; }

}  // namespace bending
