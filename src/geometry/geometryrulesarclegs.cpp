// The arc-leg types: 9 to 13, 37 and their variants, 81, T36, T59, T60 and
// 10B. An arc's record carries its radius as length ("*") and the bend
// after it the angle it sweeps, from its length or from its rise. Some
// rules give a straight leg no length while the legs are built.
#include <cmath>

#include "app/language/numbers.h"
#include "bending/catalogue/bendangles.h"
#include "bending/catalogue/shapeformulas.h"
#include "geometry/geometryrules.h"
#include "platform/files/error.h"

namespace geometry {

namespace {

using namespace ruleterms;
using bending::zeropad3;

// The degrees of an arc of length p on radius q; 0 without a radius.
int32_t arc(Sequencestate& s, bending::Dimletter p, bending::Dimletter q) {
    const double radius = s.v(q);
    if (radius == 0) return 0;
    return sixteenbits(std::nearbyint(s.v(p) * 360 / (radius * 6.28318)));
}

// The degrees of an arc of radius R rising H above its chord; 0 without a
// radius.
int32_t rise(Sequencestate& s) {
    const double h = s.v(H), r = s.v(R);
    if (r == 0) return 0;
    if (r == h) return 180;
    auto acos = [](double x) {
        if (x <= -1) throw platform::Error(platform::errInvalidCall, "Invalid procedure call or argument");
        return bending::arccosine(x);
    };
    if (r < h) return sixteenbits(std::nearbyint(360 - 2 * acos((h - r) / r) * Ks));
    return sixteenbits(std::nearbyint(2 * acos((r - h) / r) * Ks));
}

// Halves up, as the last three digits ("10B").
std::string arcup(Sequencestate& s, bending::Dimletter p, bending::Dimletter q) {
    const double degrees = std::floor(s.v(p) / (s.v(q) * 6.28318) * 360 + 0.5);
    const std::string digits = "000" + std::to_string(static_cast<int64_t>(sixteenbits(degrees)));
    return digits.substr(digits.size() - 3);
}

Sequenceend maskR(Sequencestate& s) {
    geometrystate(s).masks = "R";
    return Sequenceend::assemble;
}

// 9B, 9C, 9D, 9E, 9G, 9H and the 37 variants: D has no length; the arc B
// on R sweeps bend 2.
Sequenceend arcofB(Sequencestate& s) {
    geometrystate(s).masks = "R";
    setderivedleg(s, "D", 0);
    trystep([&] {
        const int32_t t = arc(s, B, R);
        s.angle(2) = zeropad3(t);
        const std::string& code = s.code;
        if (code == "9B" || code == "9D" || code == "9G") {
            s.angle(1) = code == "9D" ? "180" : code == "9G" ? "090" : zeropad3(static_cast<int32_t>(std::nearbyint((180 - t) * 0.5)));
            s.angle(3) = s.angle(1);
        } else if (code == "9E") {
            s.angle(1) = zeropad3(static_cast<int32_t>(std::floor(s.anglevalue(2) / 2)));
            s.angle(3) = zeropad3(static_cast<int32_t>(std::floor(s.anglevalue(2) - s.anglevalue(1))));
        }
    });
    return Sequenceend::assemble;
}

// 9M: F has no length; the arc B on R sweeps bend 3.
Sequenceend arcofBbetween(Sequencestate& s) {
    geometrystate(s).masks = "R";
    setderivedleg(s, "F", 0);
    trystep([&] {
        const int32_t t = arc(s, B, R);
        s.angle(3) = zeropad3(t);
        s.angle(2) = zeropad3(static_cast<int32_t>(std::nearbyint((180 - t) * 0.5)));
        s.angle(4) = s.angle(2);
    });
    return Sequenceend::assemble;
}

// 9, 9A and 37: a single arc leg with the sweep of its rise.
Sequenceend singlearc(Sequencestate& s) {
    geometrystate(s).masks = "R";
    s.legs = "R";
    s.redim(1);
    s.flags[1] = "1";
    int32_t sweep = 0;
    trystep([&] { sweep = rise(s); });
    s.angles[1] = zeropad3(sweep);
    return Sequenceend::assemble;
}

Sequenceend riseafterB(Sequencestate& s) {
    geometrystate(s).masks = "R";
    int32_t sweep = 0;
    trystep([&] {
        if (s.v(R) > 0) sweep = rise(s);
    });
    s.angle(2) = zeropad3(sweep);
    return Sequenceend::assemble;
}

// 10B: three arcs on R, J and K, brought up to at least 179 degrees
// together.
Sequenceend threearcs(Sequencestate& s) {
    geometrystate(s).masks = "RJK";
    for (bending::Dimletter letter : {R, B, J, C, K, D})
        if (!(s.v(letter) > 0)) return Sequenceend::empty;
    trystep([&] { s.angle(3) = arcup(s, C, J); });
    trystep([&] { s.angle(2) = arcup(s, B, R); });
    trystep([&] { s.angle(4) = arcup(s, D, K); });
    trystep([&] {
        for (;;) {
            const int32_t total = static_cast<int32_t>(s.anglevalue(2) + s.anglevalue(3) + s.anglevalue(4));
            if (total > 178) break;
            for (int bend : {2, 3, 4}) {
                if (total == 178 && bend == 3) continue;
                s.angle(bend) = zeropad3(static_cast<int32_t>(s.anglevalue(bend)) + 1);
            }
        }
    });
    return Sequenceend::assemble;
}

// 13 and 13A: the arc C on R in radians made degrees; none under one
// degree.
Sequenceend arcofCinradians(Sequencestate& s) {
    geometrystate(s).masks = "R";
    int32_t t = 0;
    trystep([&] {
        const double c = s.v(C), r = s.v(R);
        if (c > 0 && r > 0) t = sixteenbits(std::nearbyint(180 / 3.14159 * c / r));
    });
    if (t < 1) return Sequenceend::empty;
    s.angle(2) = zeropad3(t);
    return Sequenceend::assemble;
}

// 13B and 13C: the slope of K over B, or the arc C on R when both are
// given.
Sequenceend slopeorarc(Sequencestate& s) {
    geometrystate(s).masks = "R";
    int32_t t = 0;
    trystep([&] {
        const double b = s.v(B);
        if (b == 0) return;
        const double ratio = s.v(K) / b;
        if (ratio <= -1) throw platform::Error(platform::errInvalidCall, "Invalid procedure call or argument");
        t = sixteenbits(std::nearbyint(bending::arcsine(ratio) * Ks + 90));
    });
    trystep([&] {
        const double c = s.v(C), r = s.v(R);
        if (c > 0 && r > 0) t = sixteenbits(std::nearbyint(180 / 3.14159 * c / r));
    });
    s.angle(1) = zeropad3(t);
    s.angle(3) = zeropad3(t + 90);
    return Sequenceend::assemble;
}

constexpr SequenceRule rows[] = {
    {"9B 9D 9G", "ARDG", "1 1 1", {0, 0, 0}, arcofB},
    {"9C", "ARDG", "2 1 2", {180, 0, 180}, arcofB},
    {"9H", "ARDG", "2 1 2", {90, 0, 90}, arcofB},
    {"9E", "ARDG", "2 1 2", {0, 0, 0}, arcofB},
    {"9M", "DARFGE", "1 1 1 1 1", {90, 0, 0, 0, 90}, arcofBbetween},
    {"37A", "ARDG", "1 1 1", {90, 0, 90}, arcofB},
    {"37B", "ARDG", "1 1 1", {135, 0, 135}, arcofB},
    {"37C", "ARDG", "1 1 1", {90, 0, 135}, arcofB},
    {"9 9A 37", "", "", {}, singlearc},
    {"T36", "ABRDEG", "1 2 2 1 1", {90, 0, 180, 90, 90}, maskR},
    {"T59", "ABRDEG", "1 2 2 1 1", {135, 0, 180, 90, 135}, maskR},
    {"T60", "ABRDG", "1 2 2 1", {90, 0, 180, 90}, maskR},
    {"10", "ARC", "2 2", {0, 180}, maskR},
    {"10B", "ARJKE", "1 1 1 1", {0, 0, 0, 0}, threearcs},
    {"11 32", "ABRD", "1 1 1", {180, 0, 90}, maskR},
    {"13", "BRDG", "1 1 1", {0, 0, 180}, arcofCinradians},
    {"13A", "BRDG", "1 1 1", {0, 0, 90}, arcofCinradians},
    {"13B", "ABRDE", "2 1 1 1", {0, 0, 0, 90}, slopeorarc},
    {"13C", "ABRDE", "2 1 1 1", {0, 0, 0, c(r(E, H))}, slopeorarc},
    {"81", "BRD", "2 1", {0, 0}, riseafterB},
};

}  // namespace

Geometrygroup arcleggroup() { return {rows, ""}; }

}  // namespace geometry
