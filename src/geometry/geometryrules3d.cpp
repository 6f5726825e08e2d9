// The three-dimensional types 2A, 2B, 2D, 2E, the 26 family, SPR, 25, 25B,
// 74A, 6B and 6C: their legs as vectors, and under settings line 439 their
// flat form as leg records (the row's template, flags and angles).
//
// A step appends the vectors and writes them; it ends with the leg records
// only when the flat form is asked for.
#include <cmath>

#include "app/language/conversions.h"
#include "bending/catalogue/bendangles.h"
#include "bending/catalogue/shapeformulas.h"
#include "geometry/geometryrules.h"
#include "platform/files/error.h"

namespace geometry {

namespace {

using namespace ruleterms;

// The vectors are written; the flat form replaces them under line 439.
Sequenceend pointsorflat(Sequencestate& s) {
    Geometrystate& g = geometrystate(s);
    writepoints(g);
    return g.settings.opt439 ? Sequenceend::assemble : Sequenceend::empty;
}

double root(double square) {
    if (square < 0) throw platform::Error(platform::errInvalidCall, "Invalid procedure call or argument");
    return std::sqrt(square);
}

Sequenceend twofamily(Sequencestate& s) {
    Geometrystate& g = geometrystate(s);
    const double a = s.v(A), b = s.v(B);
    if (a > 0) g.appendpoint().y = -a;
    g.appendpoint().x = b;
    if (s.code == "2A" || s.code == "2B") {
        const double gl = s.v(G);
        if (gl > 0) g.appendpoint().z = s.code == "2A" ? gl : -gl;
    } else {
        const double c = s.v(C), d = s.v(D);
        if (c > 0) g.appendpoint().z = s.code == "2D" ? c : -c;
        if (d > 0) g.appendpoint().y = -d;
    }
    return pointsorflat(s);
}

Sequenceend twentysixfamily(Sequencestate& s) {
    Geometrystate& g = geometrystate(s);
    const double b = s.v(B), c = s.v(C), d = s.v(D), e = s.v(E), f = s.v(F), h = s.v(H);
    if (!(c > 0 && d > 0 && e > 0)) return Sequenceend::empty;
    if (b > 0) g.appendpoint().z = b;
    g.appendpoint().y = c;
    Legvector& run = g.appendpoint();
    run.x = d;
    if (s.code == "26B") run.y = -h;
    g.appendpoint().y = -e;
    if (f > 0) g.appendpoint().z = s.code == "26A" ? -f : f;
    writepoints(g);
    return Sequenceend::empty;
}

// A spiral of rectangular turns K by H in five runs of turns and pitch; the
// last turn of the fifth run ends flat.
Sequenceend rectangularspiral(Sequencestate& s) {
    Geometrystate& g = geometrystate(s);
    if (g.settings.cadedition) return g.settings.opt439 ? Sequenceend::assemble : Sequenceend::empty;
    const bool metric = s.form == Dimtextform::metric;
    const double divisor = metric ? 1 : 48;
    // The frame's diameter is in quarter inches; a metric bar rises in
    // millimetres.
    const double diameter = metric ? app::quarterstomm(g.bardiameter) : g.bardiameter;
    const double k = s.v(K), h = s.v(H);
    const struct {
        double turns, pitch;
    } runs[] = {{s.v(A) / divisor, diameter},
                {s.v(B) / divisor, static_cast<double>(s.v(C))},
                {s.v(D) / divisor, static_cast<double>(s.v(E))},
                {s.v(F) / divisor, static_cast<double>(s.v(G))},
                {s.v(J) / divisor, diameter}};
    for (int r = 0; r < 5; ++r) {
        const double whole = std::nearbyint(runs[r].turns);
        for (int n = 1; n <= whole; ++n) {
            g.appendpoint().x = k;
            g.appendpoint().y = h;
            g.appendpoint().x = -k;
            Legvector& down = g.appendpoint();
            down.y = -h;
            down.z = r == 4 && n == runs[r].turns ? 0 : runs[r].pitch;
        }
    }
    return pointsorflat(s);
}

Sequenceend twentyfive(Sequencestate& s) {
    Geometrystate& g = geometrystate(s);
    const double b = s.v(B), c = s.v(C), d = s.v(D), e = s.v(E), f = s.v(F), h = s.v(H), k = s.v(K), j = s.v(J);
    const bool plain = s.code == "25";
    const bool holds = c > 0 && d > 0 && e > 0 && h > 0 && k > 0 && (plain ? c > h : e > h && e > c);
    if (holds) {
        if (b > 0) g.appendpoint().x = -b;
        Legvector& up = g.appendpoint();
        const double rise = plain ? h : j;
        up.y = rise;
        up.z = k / 2;
        trystep([&] { up.x = root(c * c - rise * rise); });
        Legvector& run = g.appendpoint();
        run.x = d;
        if (!plain) run.y = h - j;
        Legvector& down = g.appendpoint();
        down.y = -h;
        down.z = k / 2;
        trystep([&] { down.x = root(e * e - h * h); });
        if (f > 0) g.appendpoint().x = -f;
        writepoints(g);
    }
    if (plain && g.settings.opt462) {
        for (int bend = 1; bend <= 4; ++bend) s.angle(bend) = "090";
        return Sequenceend::assemble;
    }
    return g.settings.opt439 ? Sequenceend::assemble : Sequenceend::empty;
}

Sequenceend seventyfoura(Sequencestate& s) {
    Geometrystate& g = geometrystate(s);
    const double b = s.v(B), c = s.v(C), d = s.v(D), e = s.v(E), h = s.v(H), k = s.v(K);
    if (c > 0 && d > 0 && h > 0 && k > 0 && c > h) {
        if (b > 0) g.appendpoint().z = b;
        Legvector& up = g.appendpoint();
        up.x = k / 2;
        up.y = h / 2;
        Legvector& down = g.appendpoint();
        down.x = k / 2;
        down.y = -h / 2;
        if (e > 0) g.appendpoint().x = e;
        writepoints(g);
    }
    if (!g.settings.opt439) return Sequenceend::empty;
    // Without C or D the angles stay unset and are written "000".
    if (c != 0 && d != 0) {
        trystep([&] {
            const float degrees = static_cast<float>(180 / 3.14159);
            auto whole = [&](double ratio) {
                if (ratio <= -1) throw platform::Error(platform::errInvalidCall, "Invalid procedure call or argument");
                return static_cast<int32_t>(std::nearbyint(bending::arcsine(ratio) * degrees));
            };
            const int32_t t1 = whole(h / c), t2 = whole(h / d);
            s.angle(1) = "090";
            s.angle(2) = bending::zeropad3(180 - t1 - t2);
            s.angle(3) = bending::zeropad3(t2);
        });
    }
    return Sequenceend::assemble;
}

Sequenceend sixbc(Sequencestate& s) {
    Geometrystate& g = geometrystate(s);
    const double a = s.v(A), b = s.v(B), c = s.v(C), d = s.v(D), gl = s.v(G), h = s.v(H), k = s.v(K);
    const bool sixb = s.code == "6B";
    if (c > 0 && h > 0 && k > 0 && c > h && c > k) {
        if (a > 0) g.appendpoint().z = sixb ? -a : a;
        if (b > 0) g.appendpoint().x = b;
        Legvector& slope = g.appendpoint();
        slope.y = h;
        trystep([&] { slope.x = root(c * c - h * h); });
        if (d > 0) g.appendpoint().x = d;
        if (gl > 0) g.appendpoint().z = sixb ? gl : -gl;
        writepoints(g);
    }
    return g.settings.opt439 ? Sequenceend::assemble : Sequenceend::empty;
}

// The templates, flags and angles are the flat forms. The flat form of the
// 2 family runs over the legs its vectors use.
constexpr SequenceRule rows[] = {
    {"2A 2B", "ABG", "1 1", {90, 90}, twofamily},
    {"2D 2E", "ABCD", "1 1 1", {90, 90, 90}, twofamily},
    {"26 26A 26B", "", "", {}, twentysixfamily},
    {"SPR", "BCDEF", "1 1 1 1", {repeat(90, 4)}, rectangularspiral},
    {"25", "BCDEF", "1 1 1 1", {s(r(C, H)), r(C, H), same(2), same(1)}, twentyfive},
    {"25B", "BCDEF", "1 1 1 1", {s(r(C, J)), r(C, J) - c(r(D, R)), s(r(E, H)) + c(r(D, R)), s(r(E, H))}, twentyfive},
    // The step writes the angles; they stay "000" without C or D.
    {"74A", "BCDE", "1 2 1", {0, 0, 0}, seventyfoura},
    {"6B 6C", "ABCDG", "2 2 1 1", {90, r(C, H), same(2), 90}, sixbc},
};

}  // namespace

Geometrygroup threedimensionalgroup() { return {rows, ""}; }

}  // namespace geometry
