// The derived-radius and sloped-leg types: the T3 ties drawn as turns, T15,
// S11 to S33, SP1, 1A and 1B. The radius R is mostly half of another
// dimension and some straight legs are taken from it; every field written
// for the legs is put back, except G of 1A and 1B in a drawing, which
// reads "0" afterwards.
#include <cmath>

#include "app/language/numbers.h"
#include "bending/catalogue/bendangles.h"
#include "bending/dimensions/dimletters.h"
#include "bending/catalogue/shapeformulas.h"
#include "geometry/geometryrules.h"
#include "platform/files/error.h"

namespace geometry {

namespace {

using namespace ruleterms;
using bending::zeropad3;

// One full turn and the arc the overlap K makes on R; only the last three
// digits reach the text.
std::string tiesweep(Sequencestate& s) {
    int32_t t = 0;
    trystep([&] {
        const double r = s.v(R);
        if (r != 0) t = sixteenbits(std::nearbyint((s.v(K) / (r * 6.28318) + 1) * 360));
    });
    return zeropad3(t);
}

// T3: one arc leg of a full turn and the overlap.
Sequenceend tieturn(Sequencestate& s) {
    halfradius(s, O);
    s.legs = "R";
    s.redim(1);
    s.flags[1] = "1";
    s.angles[1] = tiesweep(s);
    return Sequenceend::assemble;
}

Sequenceend tieturnwithhooks(Sequencestate& s) {
    halfradius(s, O);
    setderivedleg(s, "D", 0);
    s.angle(2) = tiesweep(s);
    return Sequenceend::assemble;
}

Sequenceend halfH(Sequencestate& s) {
    halfradius(s, H);
    return Sequenceend::assemble;
}

// S11, S12 and S16: the legs beside the arc run on from its radius.
Sequenceend legsbesideR(Sequencestate& s) {
    halfradius(s, O);
    trystep([&] { setderivedleg(s, "D", static_cast<double>(s.v(H)) - s.v(R)); });
    if (s.code != "S11") trystep([&] { setderivedleg(s, "F", static_cast<double>(s.v(K)) - s.v(R)); });
    return Sequenceend::assemble;
}

// The angle whose tangent is half the difference of two widths over a
// height, in single precision.
int32_t slope(double wide, double narrow, double height) {
    const float radians = static_cast<float>(std::atan((wide - narrow) * 0.5 / height));
    return sixteenbits(std::nearbyint(static_cast<double>(radians * Ks)));
}

// S19 and DTS: a bell of width O over A and height B.
Sequenceend bell(Sequencestate& s) {
    halfradius(s, A);
    const double a = s.v(A), b = s.v(B), o = s.v(O);
    if (!(b > 0 && o >= a)) return Sequenceend::empty;
    trystep([&] { s.angle(2) = zeropad3(180 - 2 * slope(o, a, b)); });
    return Sequenceend::assemble;
}

// S20 and S21: sloped sides from the width K down to C over the height H.
Sequenceend slopedsides(Sequencestate& s) {
    halfradius(s, C);
    const double c = s.v(C), k = s.v(K), h = s.v(H);
    if (!(c > 0 && c <= k && h > 0)) return Sequenceend::empty;
    trystep([&] {
        const int32_t e = slope(k, c, h);
        s.angle(3) = zeropad3(180 - 2 * e);
        if (s.code == "S20") {
            s.angle(1) = zeropad3(90 - e);
            s.angle(4) = zeropad3(90 - e);
        }
    });
    return Sequenceend::assemble;
}

// S31: the arc C on the caller's radius, then R becomes half of C.
Sequenceend arconcallersR(Sequencestate& s) {
    const double r0 = s.v(R);
    halfradius(s, C);
    if (!(r0 > 0)) return Sequenceend::empty;
    trystep([&] {
        const float ratio = static_cast<float>(s.v(C) / r0);
        s.angle(3) = zeropad3(sixteenbits(std::nearbyint(static_cast<double>(Ks * ratio))));
        s.angle(4) = zeropad3(static_cast<int32_t>(std::floor((180 - s.anglevalue(3)) * 0.5)));
        const double ra = bending::angletextvalue(s.ratio(A, H));
        s.angle(1) = zeropad3(sixteenbits(std::nearbyint(90 - ra - s.anglevalue(4))));
    });
    return Sequenceend::assemble;
}

Sequenceend maskR(Sequencestate& s) {
    geometrystate(s).masks = "R";
    return Sequenceend::assemble;
}

// SP1: the arc's bend from the offset D over H less R.
Sequenceend offsetarc(Sequencestate& s) {
    geometrystate(s).masks = "R";
    int32_t t = 0;
    trystep([&] {
        const double x = static_cast<double>(s.v(H)) - s.v(R);
        if (x == 0) return;
        const double ratio = s.v(D) / x;
        if (ratio <= -1) throw platform::Error(platform::errInvalidCall, "Invalid procedure call or argument");
        t = sixteenbits(std::nearbyint(180 - bending::arcsine(ratio) * Ks));
    });
    s.angle(2) = zeropad3(t);
    return Sequenceend::assemble;
}

// 1A and 1B drawn: G reads "0", so the drawing has no G leg.
Sequenceend drawnwithoutG(Sequencestate& s) {
    Geometrystate& g = geometrystate(s);
    if (g.purpose != 0) return Sequenceend::assemble;
    const int16_t field = bending::dimletterfield("G");
    s.fields.field(field) = "0";
    g.leftfields.emplace_back(field, "0");
    return Sequenceend::assemble;
}

constexpr SequenceRule rows[] = {
    {"T3", "", "", {}, tieturn},
    {"T3A", "ARDG", "1 1 1", {135, 0, 135}, tieturnwithhooks},
    {"T3B", "ARDG", "1 1 1", {90, 0, 90}, tieturnwithhooks},
    {"T3G", "ARDG", "1 1 1", {90, 0, 135}, tieturnwithhooks},
    {"T3H", "ARDG", "1 1 1", {180, 0, 180}, tieturnwithhooks},
    {"T15", "ARORORG", "2 2 2 2 2 2", {0, 180, 0, 180, 0, 180}, halfH},
    {"S11", "DRD", "1 1", {0, 180}, legsbesideR},
    {"S12", "ADRFG", "2 2 1 2", {90, 0, 180, 90}, legsbesideR},
    {"S16", "ADRFG", "1 2 1 2", {90, 0, 180, 90}, legsbesideR},
    {"S19 DTS", "BRC", "1 1", {0, 0}, bell},
    {"S20", "ABRDG", "2 1 1 2", {0, 0, 0, 0}, slopedsides},
    {"S21", "ABRDG", "1 1 1 1", {135, 0, 0, 135}, slopedsides},
    {"S31", "ABRDG", "2 1 1 2", {0, 0, 0, 0}, arconcallersR},
    {"S33", "EDRB", "1 1 1", {c(r(D, H)), 0, 180 - a(1)}, maskR},
    {"SP1", "BRD", "2 2", {0, 0}, offsetarc},
    {"1A 1B", "ABG", "1 1", {180, 90}, drawnwithoutG},
};

}  // namespace

Geometrygroup derivedradiusgroup() { return {rows, ""}; }

}  // namespace geometry
