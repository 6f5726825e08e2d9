// The dimension rules of the bars bent to a half circle: 10C (arc C,
// radius R) and the types numbered 10 (arc B, radius R, diameter O),
// related by the half circumference (pi R) and the diameter (2 R).
#include "app/language/numbers.h"
#include "bending/arcs/arcsolvers.h"
#include "bending/dimensions/overalldimsteps.h"

namespace bending {

namespace {

constexpr double pi = 3.14159;
constexpr int B = 2, C = 3, O = 9, R = 12;

}  // namespace

void type10cdims(Dimwork& w) {
    auto& d = w.d;
    if (d[R] > 0 && d[C] == 0) Dimwork::step([&] { d[C] = floortolong(pi * d[R]); });
    if (d[R] == 0 && d[C] > 0) Dimwork::step([&] { d[R] = floortolong(0.5 * d[C] / (0.5 * pi)); });
}

// A missing R is taken from O before B, so O and B given give R = O / 2;
// B alone gives R first and O from that R. With nothing to go on the
// second pass finds nothing either.
void type10dims(Dimwork& w) {
    auto& d = w.d;
    for (int pass = 0; pass < 2; ++pass) {
        if (d[R] == 0 && d[O] > 0) Dimwork::step([&] { d[R] = floortolong(d[O] / 2.0); });
        if (d[O] == 0 && d[R] > 0) Dimwork::step([&] { d[O] = floortolong(d[R] * 2.0); });
        if (d[R] == 0 && d[B] > 0) Dimwork::step([&] { d[R] = floortolong(d[B] / pi); });
        if (d[B] == 0 && d[R] > 0) Dimwork::step([&] { d[B] = floortolong(pi * d[R]); });
        if (d[O] == 0) {
            if (d[R] > 0)
                Dimwork::step([&] { d[O] = dimsum(int64_t{d[R]} * 2); });
            else if (d[B] > 0)
                Dimwork::step([&] { d[O] = app::clng(2.0 * d[B] / pi); });
        }
        if (d[R] > 0 || d[O] > 0) return;
        setoverall(w, [&] { return 2.0 * d[B] / pi; });
        Dimwork::step([&] { d[R] = app::clng(w.sum / 2); });
    }
}

}  // namespace bending
