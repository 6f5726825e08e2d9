// The arc, spiral and special-type rules of the dimension chain, in the
// order they are tried. So far the circular arcs: the 9C and 9D arcs, the
// type 9 arc (which becomes the large-arc type when it runs over half its
// circle) and the type 37 arc (which becomes type 9 when it is shorter).
#include <algorithm>
#include <cmath>
#include <string>

#include "app/numbers.h"
#include "app/text.h"
#include "bending/arcsolvers.h"
#include "bending/bendroutines.h"
#include "bending/bendtypes.h"
#include "bending/dimrules.h"

namespace bending {

namespace {

constexpr double pi = 3.14159;
constexpr int B = 2, O = 9, H = 10, K = 11, R = 12;

// A change of the line's type, announced when warnings are on.
void notice(const Dimwork& w, const std::string& first, const std::string& second) {
    if (!w.showwarnings) return;
    int16_t level = 0;
    std::string one = ">  " + first + "  <", two = ">  " + second + "  <";
    dimensionnotice(level, one, two);
}

void largearc(Dimwork& w);

// B the arc length, R the radius, O the chord, H the rise.
void smallarc(Dimwork& w) {
    auto& d = w.d;
    Dimwork::step([&] { solvearclengths(d[B], d[R], d[O], d[H]); });
    if (d[B] > 0 && d[R] > 0 && pi * d[R] < d[B]) {
        notice(w, "ARCLENGTH OVER HALF THE CIRCUMFERENCE: ", "MUST CHANGE FROM TYPE 9 TO TYPE 37     ");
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
    notice(w, "ARCLENGTH UNDER HALF THE CIRCUMFERENCE ", "MUST CHANGE FROM TYPE 37 TO TYPE 9     ");
    w.bendtype = "9";
    smallarc(w);
}

Ruleend ninecarc(Dimwork& w) {
    if (w.typetext != "9C" && w.typetext != "9D") return Ruleend::next;
    auto& d = w.d;
    Dimwork::step([&] { solvearclengths(d[B], d[R], d[K], d[H]); });
    return Ruleend::endchain;
}

Ruleend typeninearc(Dimwork& w) {
    if (w.typenumber != 9 || app::sametext(w.typetext, "9A") || app::sametext(w.typetext, "9F") ||
        app::sametext(w.typetext, "9FX"))
        return Ruleend::next;
    smallarc(w);
    return Ruleend::endchain;
}

Ruleend typethirtysevenarc(Dimwork& w) {
    if (w.typetext != "9A" && w.typenumber != 37) return Ruleend::next;
    largearc(w);
    return Ruleend::endchain;
}

constexpr Dimrule rules[] = {ninecarc, typeninearc, typethirtysevenarc};

}  // namespace

std::span<const Dimrule> arcspiralspecialrules() { return rules; }

}  // namespace bending
