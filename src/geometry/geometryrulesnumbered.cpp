// Types 39 to 75 and the ties T28, T34 and T55, and the stirrups S9J, S23
// and S27: right-angle and hook bends, some with one or two pairs of
// sloped bends. Most are their bending-sequence rows; 46, 74 and 74B are
// drawn differently.
#include "app/language/numbers.h"
#include "bending/catalogue/bendangles.h"
#include "bending/catalogue/shapeformulas.h"
#include "geometry/geometryrules.h"
#include "platform/files/error.h"

namespace geometry {

namespace {

using namespace ruleterms;

// 46 of the alternate set starts at A and slopes over D and H.
Sequenceend fortysix(Sequencestate& s) {
    if (s.code != "46" || !s.options.opt289) return Sequenceend::assemble;
    s.legs = "ABCDG";
    trystep([&] {
        s.angle(3) = s.ratio(D, H);
        s.angle(4) = s.angle(3);
    });
    return Sequenceend::assemble;
}

// Whole degrees, halves to even, of the angle whose sine is the ratio.
int16_t arcsinedegrees(double ratio, float factor) {
    if (ratio <= -1) throw platform::Error(platform::errInvalidCall, "Invalid procedure call or argument");
    return app::cint(bending::arcsine(ratio) * factor);
}

// 74 and 74B rise H over C and come down over D; without C or D the
// angles stay unset and are written "000".
Sequenceend peak(Sequencestate& s) {
    const int32_t c = s.v(C), d = s.v(D);
    if (c == 0 || d == 0) return Sequenceend::assemble;
    trystep([&] {
        const double h = s.v(H);
        const int32_t t = arcsinedegrees(h / c, s.anglefactor);
        const int32_t u = arcsinedegrees(h / d, s.anglefactor);
        s.angle(2) = bending::zeropad3(180 - t - u);
        if (s.code == "74") {
            s.angle(1) = bending::zeropad3(t);
            s.angle(3) = bending::zeropad3(u);
        } else {
            s.angle(1) = "180";
            s.angle(3) = "180";
        }
    });
    return Sequenceend::assemble;
}

constexpr SequenceRule rows[] = {
    {"46", "BCDEF", "2 2 2 1", {90, 90, r(E, H), same(3)}, fortysix},
    {"74 74B", "BCDE", "1 2 1", {0, 0, 0}, peak},
};

constexpr std::string_view sequencecodes = "T34 T55 T28 41 45 45A 75 72A 39 S9J S23 S27";

}  // namespace

Geometrygroup numberedgroup() { return {rows, sequencecodes}; }

}  // namespace geometry
