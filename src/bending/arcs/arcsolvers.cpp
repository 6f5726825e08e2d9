/*
 * Solves circular arcs and carries the results back into whole-number bar dimensions. solvearc
 * chooses the closed form or angle search that fits the two measures given; solvearclengths wraps
 * it for whole numbers, and solvearcbardims calls that wrapper between its own steps, while
 * solvearclegdims does its own arithmetic. Zero means unknown, so what one step fills in decides
 * which later steps run. Failed arithmetic travels as NaN from quotient and root to set, which
 * then skips the assignment.
 */
#include "bending/arcs/arcsolvers.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/language/numbers.h"
#include "platform/files/error.h"

namespace bending {

namespace {

constexpr double pi = 3.14159;
constexpr double misfitlimit = 32000;
constexpr double failed = std::numeric_limits<double>::quiet_NaN();

// A computation recovers at the statement: a step whose value is no number
// (a division by zero, the root of a negative number) leaves its target as
// it was.
void set(double& target, double value) {
    if (std::isfinite(value)) target = value;
}
// NaN rather than infinity for a zero divisor, because atan of infinity is a finite quarter turn
// that set would store as a real angle.
double quotient(double a, double b) { return b == 0 ? failed : a / b; }
double root(double x) { return x < 0 ? failed : std::sqrt(x); }

// Rounded to the nearest whole number (halves to even); out of range the
// target keeps its value.
void storerounded(int32_t& target, double value) {
    try {
        target = app::clng(value);
    } catch (const platform::Error&) {
    }
}

void storefloor(int32_t& target, double value) {
    try {
        target = floortolong(value);
    } catch (const platform::Error&) {
    }
}

bool is32bit(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

// Tries the angles 1/perdegree, 2/perdegree ... steps/perdegree degrees
// and keeps in t and R the one whose misfit is least and its radius (0
// and 0 when none is under the limit). Of equal misfits the smallest
// angle stays.
template <class Misfit>
void searchangles(double& t, double& R, int steps, double perdegree, Misfit&& misfitof) {
    t = 0;
    R = 0;
    double best = misfitlimit;
    for (int i = 1; i <= steps; ++i) {
        const double angle = (i / perdegree) * pi / 180;
        // Reset for each angle, because a misfit function that rejects its trial returns without
        // writing the radius.
        double misfit = misfitlimit, radius = 0;
        misfitof(misfit, angle, radius);
        if (misfit < best) {
            best = misfit;
            t = angle;
            R = radius;
        }
    }
}

}  // namespace

int32_t floortolong(double x) {
    const double whole = std::floor(x);
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) throw platform::Error(platform::errOverflow, "Overflow");
    return static_cast<int32_t>(whole);
}

void arcfromlengthradius(double L, double R, double& c, double& h) {
    set(c, 2 * R * std::sin(quotient(L * 0.5, R)));
    set(h, R - root(R * R - c * (c * 0.5 * 0.5)));
}

// h / (c / 2) is the tangent of a quarter of the central angle, hence the 4 before atan. R = 100
// and h = 20 give c = 2 * 60 = 120 and L = 4 * atan(20 / 60) * 100 = 128.7.
void arcfromradiusheight(double& L, double R, double& c, double h) {
    L = 0;
    c = 0;
    if (R > h && h > 0) {
        set(c, 2 * root(R * R - (R - h) * (R - h)));
        set(L, 4 * std::atan(quotient(h, c * 0.5)) * R);
    }
}

void arcfromradiuschord(double& L, double R, double c, double& h) {
    L = 0;
    h = 0;
    if (c * 0.5 > R) return;
    set(h, R - root(R * R - c * (c * 0.25)));
    set(L, 4 * std::atan(quotient(h, c * 0.5)) * R);
}

void arcfromchordheight(double& L, double& R, double c, double h) {
    double t = 0;
    set(t, 4 * std::atan(quotient(h, c * 0.5)));
    set(R, quotient(c / 2, std::tan(t * 0.5)) + h);
    set(L, t * R);
}

// Rates a trial angle by working back from its radius L / t: the height that L gives is compared
// with h, and the length that h gives with L. A radius not above h yields length 0, so the whole
// of L counts as misfit.
void arcmisfitlengthheight(double& misfit, double t, double L, double h, double& R) {
    const double trial = quotient(L, t);
    // Negated so that the NaN from t = 0 is rejected too. With L = 100 the angles 1/16 and 2/16
    // degree need radii of 91673 and 45836 and are passed over.
    if (!(trial <= misfitlimit)) {
        misfit = misfitlimit;
        return;
    }
    R = trial;
    double chord = 0, height = 0;
    arcfromlengthradius(L, R, chord, height);
    double length = 0, chord2 = 0;
    arcfromradiusheight(length, R, chord2, h);
    misfit = std::fabs(h - height) + std::fabs(L - length);
}

void arcsearchlengthheight(double& t, double& R, double L, double h) {
    searchangles(t, R, 2864, 16.0,
                 [&](double& misfit, double angle, double& radius) { arcmisfitlengthheight(misfit, angle, L, h, radius); });
    if (!(h < R)) R = 0;
}

void arcmisfitlengthchord(double& misfit, double t, double L, double c, double& R) {
    if (!(t > 0) || !(L / t <= misfitlimit)) {
        misfit = misfitlimit;
        return;
    }
    R = L / t;
    misfit = std::fabs(c - 2 * R * std::sin(t / 2));
}

void arcsearchlengthchord(double& t, double& R, double L, double c) {
    searchangles(t, R, 1432, 8.0,
                 [&](double& misfit, double angle, double& radius) { arcmisfitlengthchord(misfit, angle, L, c, radius); });
}

void solvearc(double& L, double& R, double& c, double& h) {
    const int known = (L != 0) + (R != 0) + (c != 0) + (h != 0);
    // Of three measures the length and radius are always kept.
    if (known == 3) {
        if (h != 0)
            h = 0;
        else
            c = 0;
    }
    // A given measure must be above 0 and an unknown one exactly 0, so a negative measure, a
    // single one or all four match no case below.
    const auto only = [&](bool l, bool r, bool ch, bool he) {
        return (l ? L > 0 : L == 0) && (r ? R > 0 : R == 0) && (ch ? c > 0 : c == 0) && (he ? h > 0 : h == 0);
    };
    if (only(true, false, false, true)) {
        if (L * pi * 0.5 > h) {
            double t = 0, radius = 0;
            arcsearchlengthheight(t, radius, L, h);
            R = radius;
            if (R > h && h > 0) set(c, 2 * root(R * R - (R - h) * (R - h)));
        }
    } else if (only(true, false, true, false)) {
        double t = 0, radius = 0;
        arcsearchlengthchord(t, radius, L, c);
        R = radius;
        // With no angle found the height stays unknown.
        set(h, R - quotient(c * 0.5, std::tan(t / 2)));
    } else if (only(true, true, false, false)) {
        arcfromlengthradius(L, R, c, h);
    } else if (only(false, true, false, true)) {
        arcfromradiusheight(L, R, c, h);
    } else if (only(false, true, true, false)) {
        arcfromradiuschord(L, R, c, h);
    } else if (only(false, false, true, true)) {
        arcfromchordheight(L, R, c, h);
    }
}

void solvearclengths(int32_t& L, int32_t& R, int32_t& c, int32_t& h) {
    double l = L, r = R, ch = c, he = h;
    solvearc(l, r, ch, he);
    storerounded(L, l);
    storerounded(R, r);
    storerounded(c, ch);
    storerounded(h, he);
}

void solvearcbardims(int32_t& C, int32_t& R, int32_t& K, int32_t& J, int32_t& B, int32_t& O, int32_t& H) {
    // Subtracted in 64 bits, as O - B can leave the 32-bit range. R = 100, B = 50 and O = 110 give
    // a run of 60, H = 100 - 80 = 20 and K = 63, rounded down from 63.2.
    const int64_t run = static_cast<int64_t>(O) - B;
    if (run < R && H == 0 && C == 0 && B > 0 && O >= B) {
        const double r = R;
        storefloor(H, r - root(r * r - static_cast<double>(run) * static_cast<double>(run)));
    }
    if (K == 0 && R > 0 && H > 0) storefloor(K, root(2.0 * R * H));

    // Two arc measures at most, by priority.
    if (C > 0 && R > 0) {
        // solvearc reads 0 as unknown, so the two measures not chosen are cleared and computed
        // afresh from the chosen pair.
        K = 0, J = 0;
    } else if (C > 0 && K > 0) {
        R = 0, J = 0;
    } else if (C > 0 && J > 0) {
        R = 0, K = 0;
    } else if (R > 0 && K > 0) {
        C = 0, J = 0;
    } else if (R > 0 && J > 0) {
        C = 0, K = 0;
    } else if (K > 0 && J > 0) {
        C = 0, R = 0;
    } else {
        return;
    }
    solvearclengths(C, R, K, J);

    // A height equal to the radius leaves the angle unknown: the leg, rise
    // and overall length stay as they are.
    const double halfangle = std::atan(quotient(K * 0.5, static_cast<double>(R) - J));
    if (!std::isfinite(halfangle)) return;
    // The arc leaves B at a tangent, so its chord K makes half the central angle with B: the sine
    // part is the rise, the cosine part what the arc adds along B.
    storefloor(H, K * std::sin(halfangle));
    if (B > 0)
        storefloor(O, K * std::cos(halfangle) + B);
    else if (O > 0)
        storefloor(B, O - K * std::cos(halfangle));
}

void solvearclegdims(int32_t& B, int32_t& K, int32_t& R, int32_t& C, int32_t& H, int32_t& O, int32_t& D,
                     double diameter) {
    double b = B, k = K, r = R, c = C, h = H;

    // The offset K from an arc turning beyond a quarter circle.
    if (k == 0 && b > 0 && r > 0 && c > 0) {
        // q is the arc of a quarter circle, f the turn beyond it and g the complement of f, so the
        // last term below equals b sin f. r = 100, c = 209.44 and b = 200 give f = 30 degrees and
        // k = 13.4 + 100 = 113.4.
        const double q = 6.28318 * r * 0.25;
        if (q < c && c < 2 * q) {
            const double f = ((c - q) / q * 90) * pi / 180;
            const double g = pi / 2 - f;
            set(k, r - r * std::cos(f) + quotient(b * std::sin(g), std::tan(g)));
        }
    }

    // The arc length from the offset, by a search over the turn.
    if (b > 0 && r > 0 && k > 0 && c == 0) {
        // Inverts the same offset formula, trying 1 to 89 degrees beyond the quarter circle in
        // quarter-degree steps.
        double best = misfitlimit, turn = 0;
        for (int i = 4; i <= 356; ++i) {
            const double f = (i / 4.0) * pi / 180;
            const double misfit = std::fabs((1 - std::cos(f)) * r + b * std::sin(f) - k);
            if (misfit < best) {
                best = misfit;
                turn = f;
            }
        }
        c = best < misfitlimit ? (pi / 2 + turn) * r : 0;
    }

    // Leg and arc from the height, on the bar's centre line.
    if ((b == 0 || c == 0) && h > 0 && r > 0 && k > 0) {
        // The leg is taken as a tangent to the centre line of radius s, so b, s and the distance e
        // from the arc's centre form a right triangle. r = 55, diameter 10, k = 175 and h = 105
        // give s = 50, e = 130, b = 120 and c = 157.1.
        const double s = r - diameter / 2;
        double e = 0, a1 = 0, a2 = 0;
        if (k > r) {
            const double dx = k - r, dy = h - r;
            set(e, root(dx * dx + dy * dy));
            if (b == 0) set(b, root(e * e - s * s));
            set(a1, std::atan(quotient(dy, dx)));
            set(a2, std::atan(quotient(b, s)));
            if (c == 0) set(c, s * (4.712385 - a2 - a1));
        } else {
            // k equal to r comes here, where dx = 0 is the numerator and not the divisor.
            const double dx = r - k, dy = h - r;
            set(e, root(dx * dx + dy * dy));
            if (b == 0) set(b, root(e * e - s * s));
            set(a1, std::atan(quotient(dx, dy)));
            set(a2, std::atan(quotient(b, s)));
            if (c == 0) set(c, s * (pi - a2 - a1));
        }
    }

    if (H == 0) {
        h = 0;
        const double turn = quotient(c, r);
        if (r > 0 && c > 0 && b > k && k > 0 && pi / 2 < turn && turn < pi)
            set(h, r * std::sin(turn - pi / 2) + r + root(b * b - k * k));
    }

    storerounded(B, b);
    storerounded(R, r);
    storerounded(K, k);
    storerounded(C, c);
    storerounded(H, h);
    if (O == 0) {
        const int64_t overall = static_cast<int64_t>(D) + R;
        if (is32bit(overall)) O = static_cast<int32_t>(overall);
    }
}

}  // namespace bending
