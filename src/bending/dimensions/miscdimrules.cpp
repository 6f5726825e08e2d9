// The dimension rules of stirrups, ties and special types that come first
// in the arc, spiral and special-type group (the arc stirrup S33, T46, T53,
// 3E, S24, S25, the TR1/TR2/RLY ties, T3K/T3L/T3P, T3F), and the cranked
// families that come last in it. Most of them only sum legs into O or J.
#include <cmath>
#include <initializer_list>

#include "app/language/numbers.h"
#include "bending/arcs/arcsolvers.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimrulestretches.h"
#include "bending/catalogue/shapeformulas.h"

namespace bending {

namespace {

constexpr double pi = 3.14159;
constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;

// The arc stirrup: C the arc length, H and D the sides of the angle, R the radius.
Ruleend s33(Dimwork& w) {
    auto& d = w.d;
    if (d[C] == 0 && d[H] > 0 && d[D] > 0 && d[R] > 0) {
        Dimwork::step([&] {
            const double angle = 180 * arccosine(static_cast<double>(d[H]) / d[D]) / pi;
            d[C] = floortolong((180 - angle) / 180 * pi * d[R]);
        });
    }
    return Ruleend::endchain;
}

Ruleend t46(Dimwork& w) {
    auto& d = w.d;
    if (!(d[O] == 0 && d[D] > 0 && d[J] > 0)) return Ruleend::next;
    Dimwork::step([&] { d[O] = app::clng(0.5 * d[J] + d[D]); });
    return Ruleend::endchain;
}

// Only a single dimension recomputed on request: O, or A.
Ruleend t53(Dimwork& w) {
    if (!w.onedimension) return Ruleend::next;
    auto& d = w.d;
    if (w.dimindex == O && d[O] == 0 && d[B] > 0 && d[J] > 0 && d[K] > 0) {
        Dimwork::step([&] { d[O] = dimsum(d[B] + 2 * int64_t{dimsum(int64_t{d[J]} + d[K])}); });
        return Ruleend::endchain;
    }
    if (w.dimindex == A && d[A] == 0 && d[O] > 0 && d[G] > 0.5 * d[O]) {
        Dimwork::step([&] { d[A] = dimsum(d[O] - 2 * int64_t{dimsum(int64_t{d[O]} - d[G])}); });
        return Ruleend::endchain;
    }
    return Ruleend::next;
}

Ruleend threee(Dimwork& w) {
    auto& d = w.d;
    Dimwork::step([&] {
        int32_t o = dimsum(int64_t{d[B]} + 4 * int64_t{d[K]});
        for (int slot : {D, E, F, G}) o = dimsum(int64_t{o} + d[slot]);
        d[O] = o;
    });
    return Ruleend::endchain;
}

// S24 and S25: the hoop's half width and the legs, doubled.
Ruleend s24(Dimwork& w) {
    auto& d = w.d;
    Dimwork::step([&] { d[O] = app::clng((0.5 * d[B] + d[J] + d[K]) * 2); });
    return Ruleend::endchain;
}

Ruleend s25(Dimwork& w) {
    auto& d = w.d;
    Dimwork::step([&] { d[O] = app::clng((0.5 * d[B] + d[J] - d[K]) * 2); });
    return Ruleend::endchain;
}

Ruleend tie(Dimwork& w) {
    auto& d = w.d;
    if (!(d[O] == 0 && d[B] > 0 && d[K] > 0 && d[D] > 0)) return Ruleend::next;
    Dimwork::step([&] { d[O] = dimsum(dimsum(int64_t{d[B]} + d[K]) + int64_t{d[D]}); });
    return Ruleend::endchain;
}

// The test is on H and the sum uses K, as the lists were always computed.
Ruleend t3k(Dimwork& w) {
    auto& d = w.d;
    if (!(d[O] == 0 && d[B] > 0 && d[C] > 0 && d[H] > 0)) return Ruleend::next;
    Dimwork::step([&] { d[O] = dimsum(d[B] + 2 * int64_t{d[K]}); });
    return Ruleend::endchain;
}

// T3F: the legs from O (H half the bar diameter, in the job's length unit,
// plus O / 3.414), O from the legs, or the equal legs from O and C.
Ruleend t3f(Dimwork& w) {
    auto& d = w.d;
    if (d[O] > 0 && d[C] == 0 && d[H] == 0 && d[K] == 0) {
        Dimwork::step([&] { d[H] = floortolong(dimbardiameter(w.sizeno) / 2 + d[O] / 3.414); });
        d[K] = d[H];
        Dimwork::step([&] { d[C] = dimsum(d[O] - 2 * int64_t{d[H]}); });
        return Ruleend::endchain;
    }
    if (d[O] == 0 && d[C] > 0 && d[H] > 0 && d[H] == d[K]) {
        Dimwork::step([&] { d[O] = dimsum(d[C] + 2 * int64_t{d[K]}); });
        return Ruleend::endchain;
    }
    if (d[O] > 0 && d[C] > 0 && d[H] == 0 && d[K] == 0) {
        Dimwork::step([&] { d[H] = app::clng(dimsum(int64_t{d[O]} - d[C]) * 0.5); });
        d[K] = d[H];
    }
    return Ruleend::next;
}

// The test is on C and the sum uses D, as the lists were always computed.
Ruleend threefamily(Dimwork& w) {
    auto& d = w.d;
    if (d[J] == 0 && d[C] != 0 && d[K] != 0 && d[E] != 0)
        Dimwork::step([&] { d[J] = dimsum(dimsum(d[D] + 2 * int64_t{d[K]}) + int64_t{d[E]}); });
    return Ruleend::endchain;
}

Ruleend s4family(Dimwork& w) {
    auto& d = w.d;
    if (d[J] == 0 && d[D] != 0) Dimwork::step([&] { d[J] = dimsum(int64_t{d[D]} + d[E]); });
    return Ruleend::endchain;
}

constexpr Dimrule special[] = {
    {s33, {.codes = "S33"}},
    {t46, {.codes = "T46"}},
    {t53, {.codes = "T53"}},
    {threee, {.codes = "3E"}},
    {s24, {.codes = "S24"}},
    {s25, {.codes = "S25"}},
    {tie, {.codes = "TR1 TR2 RLY"}},
    {t3k, {.codes = "T3K T3L T3P"}},
    {t3f, {.codes = "T3F"}},
};
constexpr Dimrule cranked[] = {
    {threefamily, {.family = is3family}},
    {s4family, {.family = isS4family}},
};

}  // namespace

std::span<const Dimrule> specialtyperules() { return special; }
std::span<const Dimrule> crankedfamilyrules() { return cranked; }

}  // namespace bending
