// The direct rules of the dimension chain, which fill a dimension from the
// others without a right triangle. Before the triangles: C as the
// circumference of a CX circle of diameter B, and the equal sides of the
// T1 family ties. After them: the overall O of the S34 stirrup from its
// inclined legs, and the arc length and radius of the T60 family.
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "bending/dimensions/dimrules.h"

namespace bending {

namespace {

constexpr double pi = 3.14159;
constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;

// Only with the setting on, and only a missing C.
Ruleend cxcircumference(Dimwork& w) {
    if (!app::state().settings.opt302 || w.d[C] != 0) return Ruleend::next;
    Dimwork::step([&] { w.d[C] = app::clng(pi * w.d[B]); });
    return Ruleend::endchain;
}

Ruleend tieequalsides(Dimwork& w) {
    auto& d = w.d;
    if (app::state().settings.opt357 && d[A] > 0 && d[G] == 0) d[G] = d[A];
    if (d[B] > 0 && d[D] == 0) d[D] = d[B];
    if (d[C] > 0 && d[E] == 0) d[E] = d[C];
    if (w.typeis({"T1A"}) && d[B] > 0 && d[F] == 0) d[F] = d[B];
    return Ruleend::next;
}

// The run of an inclined leg of the stirrup and its rise: the legs (first)
// whose rise (second) is shorter add their runs to D.
struct Inclinedleg {
    int leg, rise;
};
constexpr Inclinedleg s34legs[] = {{B, H}, {C, J}, {E, R}, {F, K}};

Ruleend s34overall(Dimwork& w) {
    auto& d = w.d;
    int32_t s = d[D];
    for (const Inclinedleg& pair : s34legs) {
        Dimwork::step([&] {
            const double first = d[pair.leg], second = d[pair.rise];
            if (!(first > 0 && first > second)) return;
            const double square = first * first - second * second;
            if (square < 0) throw platform::Error(platform::errInvalidCall, "Invalid procedure call");
            // The running sum is rounded at each leg.
            s = app::clng(s + std::sqrt(square));
        });
    }
    // An O within four units of the sum stands, and the chain goes on.
    if (std::abs(int64_t{s} - d[O]) > 4) {
        d[O] = s;
        return Ruleend::endchain;
    }
    return Ruleend::next;
}

Ruleend arclengthandradius(Dimwork& w) {
    auto& d = w.d;
    Dimwork::step([&] {
        if (d[C] == 0 && d[R] > 0) d[C] = app::clng(std::floor(pi * d[R] + 0.5));
    });
    Dimwork::step([&] {
        if (d[C] > 0 && d[R] == 0) d[R] = app::clng(std::floor(d[C] / pi + 0.5));
    });
    return Ruleend::endchain;
}

constexpr Dimrule leading[] = {
    {cxcircumference, {.codes = "CX"}},
    {tieequalsides, {.codes = "T1 T1A T2"}},
};
constexpr Dimrule trailing[] = {
    {s34overall, {.codes = "S34"}},
    {arclengthandradius, {.codes = "T60 T59 T36"}},
};

}  // namespace

std::span<const Dimrule> leadingdirectrules() { return leading; }
std::span<const Dimrule> trailingdirectrules() { return trailing; }

}  // namespace bending
