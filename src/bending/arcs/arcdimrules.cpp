// The arc rules of the dimension chain, and the arc, spiral and special
// group they sit in. Arcs: the quarter circle of type 11, the 9C and 9D
// arcs, the type 9 arc (which becomes the large-arc type when it runs over
// half its circle) and the type 37 arc (which becomes type 9 when it is
// shorter), the arcs with legs of the 13 and 32 families, the half-circle
// hoops S12 and S16, and the 9F arcs with the repeated 9FX.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/arcs/arcsolvers.h"
#include "bending/catalogue/bendroutines.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimrulestretches.h"

namespace bending {

namespace {

constexpr double pi = 3.14159;
constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, J = 8, O = 9, H = 10, K = 11, R = 12;

void largearc(Dimwork& w);

// B the arc length, R the radius, O the chord, H the rise.
void smallarc(Dimwork& w) {
    auto& d = w.d;
    Dimwork::step([&] { solvearclengths(d[B], d[R], d[O], d[H]); });
    if (d[B] > 0 && d[R] > 0 && pi * d[R] < d[B]) {
        dimrulenotice(w, "ARCLENGTH OVER HALF THE CIRCUMFERENCE: ", "MUST CHANGE FROM TYPE 9 TO TYPE 37     ");
        w.bendtype = largearcbendtype();
        largearc(w);
    }
}

// An arc of at least half its circle: O the diameter, H the rise over the
// complementary arc's chord.
void largearc(Dimwork& w) {
    auto& d = w.d;
    double b = d[B];
    const double r = d[R];
    if (d[B] == 0 && d[R] > 0 && d[H] > d[R] && d[H] < 2.0 * d[R]) {
        Dimwork::step([&] {
            int32_t m = 0, radius = d[R], chord = 0, rise = dimsum(2 * int64_t{d[R]} - d[H]);
            solvearclengths(m, radius, chord, rise);
            b = 2 * pi * r - m;
            d[B] = app::clng(b);
        });
    }
    if (b == 0 || r == 0) return;
    if (pi * r <= b) {
        const double m = 2 * pi * r - b;
        const double c = 2 * r * std::sin(0.5 * m / r);
        const double s = r - std::sqrt(std::max(0.0, r * r - (0.5 * c) * (0.5 * c)));
        Dimwork::step([&] { d[O] = app::clng(std::floor(2 * r)); });
        Dimwork::step([&] { d[H] = app::clng(std::floor(2 * r - s)); });
        return;
    }
    if (is37family(w.typetext)) return;
    dimrulenotice(w, "ARCLENGTH UNDER HALF THE CIRCUMFERENCE ", "MUST CHANGE FROM TYPE 37 TO TYPE 9     ");
    w.bendtype = "9";
    smallarc(w);
}

// A quarter circle: C the arc, R the radius, H the leg B plus the radius.
// Its O is summed by the overall dimension rules, which type number 11
// reaches because no later rule of this group takes it.
Ruleend typeeleven(Dimwork& w) {
    auto& d = w.d;
    if (d[R] > 0 && d[C] == 0) Dimwork::step([&] { d[C] = floortolong(0.5 * pi * d[R]); });
    if (d[R] == 0 && d[C] > 0) Dimwork::step([&] { d[R] = floortolong(d[C] / (0.5 * pi)); });
    Dimwork::step([&] {
        if (d[H] == 0 && dimsum(int64_t{d[B]} + d[R]) > 0) d[H] = dimsum(int64_t{d[B]} + d[R]);
    });
    return Ruleend::next;
}

Ruleend ninecarc(Dimwork& w) {
    auto& d = w.d;
    Dimwork::step([&] { solvearclengths(d[B], d[R], d[K], d[H]); });
    return Ruleend::endchain;
}

// Type number 9 but for the arcs of their own rules (in any case).
Ruleend typeninearc(Dimwork& w) {
    if (w.typesameas("9A") || w.typesameas("9F") || w.typesameas("9FX")) return Ruleend::next;
    smallarc(w);
    return Ruleend::endchain;
}

// The arc with legs of the 13 family; its solver takes the bar diameter in
// the job's length unit.
Ruleend thirteenfamily(Dimwork& w) {
    if (w.typesameas("13B")) return Ruleend::next;
    auto& d = w.d;
    const double diameter = dimbardiameter(w.sizeno);
    Dimwork::step([&] { solvearclegdims(d[B], d[K], d[R], d[C], d[H], d[O], d[D], diameter); });
    return Ruleend::endchain;
}

Ruleend thirtytwofamily(Dimwork& w) {
    auto& d = w.d;
    Dimwork::step([&] { solvearcbardims(d[C], d[R], d[K], d[J], d[B], d[O], d[H]); });
    return Ruleend::endchain;
}

// A half-circle hoop: O the diameter, R the radius, B the arc length. The
// radius is looked at before the arc, so an arc alone gives O but no R.
Ruleend s12(Dimwork& w) {
    auto& d = w.d;
    if (d[R] == 0 && d[O] > 0) Dimwork::step([&] { d[R] = app::clng(0.5 * d[O]); });
    if (d[R] > 0 && d[O] == 0) Dimwork::step([&] { d[O] = dimsum(2 * int64_t{d[R]}); });
    if (d[B] == 0 && d[O] > 0) Dimwork::step([&] { d[B] = app::clng(0.5 * pi * d[O]); });
    if (d[B] > 0 && d[O] == 0) Dimwork::step([&] { d[O] = app::clng(d[B] / (0.5 * pi)); });
    return Ruleend::endchain;
}

Ruleend typethirtysevenarc(Dimwork& w) {
    largearc(w);
    return Ruleend::endchain;
}

// C the arc length, R the radius, O the chord, H the rise.
Ruleend ninefarc(Dimwork& w) {
    auto& d = w.d;
    Dimwork::step([&] { solvearclengths(d[C], d[R], d[O], d[H]); });
    return Ruleend::endchain;
}

// The 9F arc repeated J times (a count: 48 a repeat in imperial lengths),
// K the whole run.
Ruleend ninefx(Dimwork& w) {
    auto& d = w.d;
    Dimwork::step([&] { solvearclengths(d[C], d[R], d[O], d[H]); });
    const double unit = app::state().core.lengthimperial ? 48 : 1;
    Dimwork::step([&] {
        const double repeats = d[J] / unit;
        d[K] = app::clng(repeats * dimsum(int64_t{d[O]} + d[D]) + d[A] - d[D] + d[E]);
    });
    return Ruleend::endchain;
}

constexpr Dimrule arcs[] = {
    {typeeleven, {.numbers = {11}}},
    {ninecarc, {.codes = "9C 9D"}},
    {typeninearc, {.numbers = {9}}},
    {thirteenfamily, {.numbers = {13}}},
    {thirtytwofamily, {.numbers = {32}}},
    {s12, {.codes = "S12 S16"}},
    {typethirtysevenarc, {.codes = "9A", .numbers = {37}}},
    {ninefarc, {.codes = "9F", .numbers = {80, 81}}},
    {ninefx, {.codes = "9FX"}},
};

}  // namespace

void dimrulenotice(const Dimwork& w, const std::string& first, const std::string& second) {
    if (!w.showwarnings) return;
    int16_t level = 0;
    std::string one = ">  " + first + "  <", two = ">  " + second + "  <";
    dimensionnotice(level, one, two);
}

std::span<const Dimrule> arcrules() { return arcs; }

std::span<const Dimrule> arcspiralspecialrules() {
    static const std::vector<Dimrule> group = [] {
        std::vector<Dimrule> rules;
        for (auto stretch : {specialtyperules, arcrules, spiralrules, crankedfamilyrules})
            rules.insert(rules.end(), stretch().begin(), stretch().end());
        return rules;
    }();
    return group;
}

}  // namespace bending
