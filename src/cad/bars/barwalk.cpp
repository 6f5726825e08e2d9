/*
 * Turns a bar's drawing string, or a spiral's dimensions, into polyline vertices and bulges. Flat
 * strings are walked leg by leg with a running position and direction, while solid strings are
 * read as displacements along three axes. Bulges follow the polyline rule, the tangent of a
 * quarter of the arc's angle, so 0 is straight and 1 a half circle.
 */
#include "cad/bars/barwalk.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "bending/arcs/arcsolvers.h"
#include "cad/bars/drawingstring.h"
#include "cad/entities/cadnumbers.h"

namespace cad {

namespace {

constexpr double pi = 3.14159;
constexpr double rad = pi / 180.0;

// The signed number after a record's first character ("x-120@" is -120).
double recordvalue(const std::string& r) {
    if (r.size() < 2) return 0;
    return std::atof(r.c_str() + 1);
}

}  // namespace

double segmentangle(double x1, double y1, double x2, double y2) {
    double a = 0;
    if (nearlyequal(x1, x2)) {
        a = y1 >= y2 ? 270 : 90;
    } else {
        // atan covers only -90 to 90, so the signs of dx and dy choose the quadrant: from (0, 0)
        // to (-10, 10) it gives -45, corrected to 135.
        const double dx = x2 - x1, dy = y2 - y1;
        a = std::atan(dy / dx) * 180 / pi;
        if (dy > 0 && dx < 0) a += 180;
        if (dy < 0 && dx < 0) a += 180;
        if (dy < 0 && dx > 0) a += 360;
        if (nearlyequal(y1, y2) && x2 < x1) a = 180;
    }
    // Angles within 3 degrees of an axis become exact, 358 as well as 2 giving 0, so callers can
    // compare with ==.
    if (std::abs(a) < 3) return 0;
    if (std::abs(90 - a) < 3) return 90;
    if (std::abs(180 - a) < 3) return 180;
    if (std::abs(270 - a) < 3) return 270;
    if (std::abs(360 - a) < 3) return 0;
    return a;
}

Barvertices walklegs(const std::string& s, const std::string& bendtype, double x, double y, double startangle,
                     double xoff, bool toinches) {
    const int32_t n = drawinglegcount(s);
    Barvertices v;
    v.points.assign(static_cast<std::size_t>(n) + 1, {x, y, 0});
    v.bulges.assign(static_cast<std::size_t>(n) + 1, 0.0);
    double px = x, py = y;
    double dir = startangle * rad;
    const double unit = toinches ? 0.03937 : 1.0;
    for (int32_t k = 1; k <= n; ++k) {
        const double len = drawinglength(s, k) * unit;
        const double prevx = px, prevy = py;
        double t = drawingturn(s, k);
        const std::size_t i = static_cast<std::size_t>(k - 1);
        if (drawinglegletter(s, k) == '*') {
            // An arc leg: its length is the radius, its turn the included angle.
            const double a = t * rad;
            // The chord of a half circle is its diameter, so the solver is needed only for other
            // angles.
            double arclength = a * len, radius = len, chord = 0, height = 0;
            if (t == 180)
                chord = 2 * len;
            else
                bending::solvearc(arclength, radius, chord, height);
            v.bulges[i] = std::tan(a / 4);
            const double along = (bendtype == "84" && k == 4) ? a / 2 : dir + a / 2;
            px = prevx + chord * std::cos(along);
            py = prevy + chord * std::sin(along);
        } else {
            px = prevx + len * std::cos(dir);
            py = prevy + len * std::sin(dir);
        }
        v.points[i] = {prevx + xoff, prevy, 0};
        v.points[i + 1] = {px, py, 0};
        const double sign = drawingflag(s, k) == '2' ? -1 : 1;
        // 990 draws a half circle but turns the direction by 90, and must be tested before the
        // general case. There, 500 added to the turn marks a curved leg: 590 with flag 1 is a 90
        // degree arc, bulge about 0.414.
        if (t == 990) {
            t = 90;
            v.bulges[i] = sign;
        } else if (t > 500) {
            t -= 500;
            v.bulges[i] = sign * std::tan(t * rad / 4);
        }
        // Applied after the leg is placed, so turn k sets the direction of leg k + 1.
        dir += sign * t * rad;
    }
    return v;
}

Barvertices solidvertices(const std::string& s, double x, double y, bool toinches) {
    std::vector<std::string> records;
    for (std::size_t at = 0; at < s.size();) {
        const std::size_t end = s.find('@', at);
        if (end == std::string::npos) break;
        records.push_back(s.substr(at, end - at + 1));
        at = end + 1;
    }
    // Three records, for x, y and z, make one vertex after the start: six records give 3 points.
    const int32_t n = static_cast<int32_t>(std::nearbyint(static_cast<double>(records.size()) / 3.0 + 1));
    const double unit = toinches ? 0.03937 : 1.0;
    Barvertices v;
    v.points.assign(static_cast<std::size_t>(std::max(n, 1)), {x, y, 0});
    v.bulges.assign(v.points.size() + 1, 0.0);
    for (std::size_t k = 1; k < v.points.size(); ++k)
        for (std::size_t c = 0; c < 3; ++c) {
            const std::size_t r = (k - 1) * 3 + c;
            // Displacements count from the previous vertex, and a missing record counts as 0.
            v.points[k][c] = v.points[k - 1][c] + (r < records.size() ? recordvalue(records[r]) * unit : 0);
        }
    return v;
}

bool spiralvertices(const datafiles::Barline& line, double x, double y, double d, bool imperial, Barvertices& out) {
    const double turns = imperial ? std::nearbyint(line.dim[4] / 48.0) : line.dim[4];
    const double unit = imperial ? 4.0 : 1.0;
    double a = line.dim[1] / unit, b = line.dim[2] / unit, c = line.dim[3] / unit;
    // At least 4 turns make m 5 or more, so the divisor (m - 3) / 2 below is at least 1. A refusal
    // leaves out untouched.
    if (a <= 0 || b <= 0 || c <= 0 || turns < 4) return false;
    const int32_t m = static_cast<int32_t>(2 * turns - 3);
    a -= d;
    c = a / ((m - 3) / 2.0);
    const double inward = imperial ? (c / b) * (c / b) * 1.75 * d : d;
    out.points.clear();
    for (int32_t j = 1; j <= m; ++j) {
        // With 5 turns m is 7 and c is a / 2, so x runs 0, 0, 0.5c, c, 1.5c, a, a, while y
        // alternates between the two sides.
        const double xo = (j == m - 1 || j == m) ? a : (j > 2 ? (j / 2.0 - 1) * c : 0);
        double yo = j % 2 == 0 ? b : 0;
        if (!imperial || (j > 2 && j < m - 1)) yo += j % 2 == 0 ? -inward : inward;
        out.points.push_back({x + xo, y + yo, 0});
    }
    // Its own segments are straight.
    out.bulges.assign(out.points.size() + 1, 0.0);
    return true;
}

}  // namespace cad
