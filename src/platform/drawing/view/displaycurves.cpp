#include "platform/drawing/view/displaycurves.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/drawing/view/drawingviewdetail.h"

namespace platform::viewdetail {

namespace {

constexpr double pi = 3.14159265358979323846;

// Segments for an arc of that radius and sweep, at most half a pixel off.
int segmentsfor(double radius, double sweep, double upp) {
    double tol = std::max(upp * 0.5, 1e-9);
    int n = 4;
    if (radius > tol) {
        double step = 2 * std::acos(std::max(-1.0, 1 - tol / radius));
        if (step > 0) n = static_cast<int>(std::ceil(std::abs(sweep) / step));
    }
    return std::clamp(n, 2, 720);
}

// The widths of a polyline's segment: its constant width over all, else
// the segment's own, else (a 2D polyline's vertex without one) its head's.
struct Widths {
    double constant = 0, start = 0, end = 0;
};
Widths polylinewidths(const Entity& e) {
    Widths w;
    w.constant = e.kind == EntityKind::LwPolyline ? e.constwidth : 0;
    if (e.kind == EntityKind::Polyline2d)
        for (const Group& g : keptgroups(e, 2))
            if (g.code == 40 || g.code == 41) (g.code == 40 ? w.start : w.end) = std::atof(g.value.c_str());
    return w;
}

}  // namespace

// The same, narrowing the units to the pixel over which the count stays
// to those about upp: a zoom within them takes the arc's points as they
// are. The count falls as upp rises, so equal counts at both ends of a
// range hold throughout it.
int segmentsfor(double radius, double sweep, double upp, Steady* steady) {
    const int n = segmentsfor(radius, sweep, upp);
    if (!steady) return n;
    const double s = std::abs(sweep);
    // 1 - cos(a), without the loss of digits of a small a.
    auto sag = [](double a) { return 2 * std::sin(a / 2) * std::sin(a / 2); };
    double lo = upp, hi = upp;
    if (radius <= upp * 0.5) {
        // A radius within the tolerance: four segments however far out.
        lo = 2 * radius * (1 + 1e-9);
        hi = std::numeric_limits<double>::infinity();
    } else if (s > 0 && std::isfinite(s)) {
        // The tolerance over which ceil(s / step) stays n, step = 2 acos(1 - tol / r),
        // short of the radius, where the count turns to four.
        lo = n >= 720 ? 0 : 2 * radius * sag(s / (2.0 * n)) * (1 + 1e-9);
        hi = 2 * radius * (1 - 1e-9);
        if (n > 2) hi = std::min(hi, 2 * radius * sag(s / (2.0 * (n - 1))) * (1 - 1e-9));
    }
    lo = std::max(lo, 2e-9);
    const bool holds = lo <= upp && upp <= hi && segmentsfor(radius, sweep, lo) == n &&
                       segmentsfor(radius, sweep, std::isfinite(hi) ? hi : 1e300) == n;
    if (holds) steady->narrow(lo, hi);
    else steady->only(upp);
    return n;
}

void addarc(std::vector<Point3>& pts, Point3 c, double r, double a0, double sweep, double upp, Steady* steady) {
    const int n = segmentsfor(r, sweep, upp, steady);
    // Each point is the last turned by one step: two sines a curve, not two
    // a point, which a repaint of many small arcs spends most of its time on.
    const double stepc = std::cos(sweep / n), steps = std::sin(sweep / n);
    double x = std::cos(a0), y = std::sin(a0);
    for (int i = 0; i < n; ++i) {
        pts.push_back({c.x + r * x, c.y + r * y, c.z});
        const double turned = x * stepc - y * steps;
        y = x * steps + y * stepc;
        x = turned;
    }
    const double end = a0 + sweep;
    pts.push_back({c.x + r * std::cos(end), c.y + r * std::sin(end), c.z});
}

void addpolyline(std::vector<Point3>& pts, std::span<const Vertex> v, bool closed, double upp, Steady* steady) {
    std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        Point3 a{v[i].x, v[i].y, v[i].z};
        if (pts.empty() || i == 0) pts.push_back(a);
        if (i + 1 == n && !closed) break;
        const Vertex& w = v[(i + 1) % n];
        Point3 b{w.x, w.y, w.z};
        if (std::abs(v[i].bulge) > 1e-12 && dist(a, b) > 0) {
            // The arc's points after its start, ending exactly on b.
            BulgeArc arc = bulgearc(a, b, v[i].bulge);
            const std::size_t from = pts.size();
            addarc(pts, arc.centre, arc.radius, arc.start, arc.sweep, upp, steady);
            pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(from));
            pts.back() = b;
        } else {
            pts.push_back(b);
        }
    }
}

// Whether a polyline is drawn wide: filled, with its widths.
bool wide(const Entity& e) {
    if (e.kind != EntityKind::LwPolyline && e.kind != EntityKind::Polyline2d) return false;
    const Widths w = polylinewidths(e);
    if (w.constant != 0 || w.start != 0 || w.end != 0) return true;
    return std::any_of(e.vertices.begin(), e.vertices.end(),
                       [](const Vertex& v) { return v.startwidth != 0 || v.endwidth != 0; });
}

// A wide polyline's outline, to fill (its loops apart by a NaN point):
// each run of straight segments one outline mitred where they meet (two
// loops where the run closes on itself), each arc one of its own, its
// width tapering from its start's to its end's.
void addwide(std::vector<Point3>& pts, const Entity& e, double upp, Steady* steady) {
    const std::span<const Vertex> v = e.vertices;
    const std::size_t n = v.size();
    const bool closed = e.closed && n >= 2;
    const std::size_t count = n < 2 ? 0 : closed ? n : n - 1;
    const Widths head = polylinewidths(e);
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Segment {
        Point3 a, b;
        double sw, ew;
        double nx, ny;  // its left normal
    };
    auto segment = [&](std::size_t i) {
        const Vertex& p = v[i];
        const Vertex& q = v[(i + 1) % n];
        Segment s{{p.x, p.y, p.z}, {q.x, q.y, q.z}, p.startwidth, p.endwidth, 0, 0};
        if (head.constant != 0) s.sw = s.ew = head.constant;
        else if (s.sw == 0 && s.ew == 0) {
            s.sw = head.start;
            s.ew = head.end;
        }
        const double d = dist(s.a, s.b);
        if (d > 0) {
            s.nx = -(s.b.y - s.a.y) / d;
            s.ny = (s.b.x - s.a.x) / d;
        }
        return s;
    };
    auto loopend = [&] {
        if (!pts.empty() && !std::isnan(pts.back().x)) pts.push_back({nan, nan, nan});
    };
    // Where the offset edges of two segments meet (side +1 left, -1
    // right); nearly parallel, where the first one ends.
    auto corner = [](const Segment& s, const Segment& t, double side) {
        const Point3 p{s.a.x + side * s.nx * s.sw / 2, s.a.y + side * s.ny * s.sw / 2, s.a.z};
        const Point3 pe{s.b.x + side * s.nx * s.ew / 2, s.b.y + side * s.ny * s.ew / 2, s.b.z};
        const Point3 q{t.a.x + side * t.nx * t.sw / 2, t.a.y + side * t.ny * t.sw / 2, t.a.z};
        const Point3 qe{t.b.x + side * t.nx * t.ew / 2, t.b.y + side * t.ny * t.ew / 2, t.b.z};
        const double ux = pe.x - p.x, uy = pe.y - p.y, wx = qe.x - q.x, wy = qe.y - q.y;
        const double cr = ux * wy - uy * wx, lu = std::hypot(ux, uy), lw = std::hypot(wx, wy);
        if (!(std::abs(cr) > std::sin(0.031415) * lu * lw)) return pe;
        const double k = ((q.x - p.x) * wy - (q.y - p.y) * wx) / cr;
        return Point3{p.x + k * ux, p.y + k * uy, p.z};
    };
    std::vector<Segment> run;
    std::vector<Point3> right;
    auto flush = [&](bool cyclic) {
        if (run.empty()) return;
        const std::size_t k = run.size();
        for (double side : {1.0, -1.0}) {
            std::vector<Point3>& to = side > 0 ? pts : right;
            right.clear();
            const Segment& first = run.front();
            const Segment& last = run.back();
            if (cyclic) to.push_back(corner(last, first, side));
            else to.push_back({first.a.x + side * first.nx * first.sw / 2, first.a.y + side * first.ny * first.sw / 2, first.a.z});
            for (std::size_t j = 0; j + 1 < k; ++j) to.push_back(corner(run[j], run[j + 1], side));
            if (!cyclic) to.push_back({last.b.x + side * last.nx * last.ew / 2, last.b.y + side * last.ny * last.ew / 2, last.b.z});
            if (side > 0 && cyclic) {
                to.push_back(to.front());
                loopend();
            }
        }
        if (cyclic) {
            right.push_back(right.front());
            pts.insert(pts.end(), right.begin(), right.end());
        } else {
            pts.insert(pts.end(), right.rbegin(), right.rend());
            pts.push_back(pts[pts.size() - right.size() * 2]);
        }
        loopend();
        run.clear();
    };
    bool arcs = false;
    for (std::size_t i = 0; i < count; ++i) arcs = arcs || std::abs(v[i].bulge) > 1e-12;
    for (std::size_t i = 0; i < count; ++i) {
        const Segment s = segment(i);
        if (dist(s.a, s.b) == 0) continue;
        if (std::abs(v[i].bulge) <= 1e-12) {
            run.push_back(s);
            continue;
        }
        flush(false);
        // The arc's outer edge forward, its inner edge back.
        const BulgeArc arc = bulgearc(s.a, s.b, v[i].bulge);
        const int m = segmentsfor(arc.radius + std::max(s.sw, s.ew) / 2, arc.sweep, upp, steady);
        const std::size_t from = pts.size();
        for (double side : {1.0, -1.0})
            for (int j = 0; j <= m; ++j) {
                const int at = side > 0 ? j : m - j;
                const double t = arc.start + arc.sweep * at / m, w = s.sw + (s.ew - s.sw) * at / m;
                const double r = arc.radius + side * w / 2;
                pts.push_back({arc.centre.x + r * std::cos(t), arc.centre.y + r * std::sin(t), s.a.z});
            }
        pts.push_back(pts[from]);
        loopend();
    }
    flush(closed && !arcs);
    if (!pts.empty() && std::isnan(pts.back().x)) pts.pop_back();
}

}  // namespace platform::viewdetail
