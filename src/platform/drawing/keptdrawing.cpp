// What the engine draws of the entities it keeps as read: their line work
// worked out from their groups, so that a drawing another program wrote
// shows its dimensions, hatches, splines, solids, multileaders and
// endless lines as its author saw them.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "platform/drawing/keptdrawingdetail.h"
#include "platform/drawing/ocs.h"

namespace platform {

namespace keptdetail {

// The points of an arc, at most half a pixel off.
void arcpoints(std::vector<Point3>& pts, Point3 c, double r, double a0, double sweep, double upp, Steady* steady,
               double ratio, double axisangle) {
    int n = 64;
    const double tol = upp * 0.5;
    if (upp > 0 && r > tol) {
        const double step = 2 * std::acos(std::max(-1.0, 1 - tol / r));
        n = step > 0 ? static_cast<int>(std::ceil(std::abs(sweep) / step)) : 4;
    } else if (upp > 0) {
        n = 2;  // within half a pixel of its centre: a dot, not 64 points
    }
    n = std::clamp(n, 2, 720);
    if (steady && upp > 0) steady->only(upp);
    const double ca = std::cos(axisangle), sa = std::sin(axisangle);
    for (int i = 0; i <= n; ++i) {
        const double t = a0 + sweep * i / n;
        const double x = r * std::cos(t), y = r * ratio * std::sin(t);
        pts.push_back({c.x + x * ca - y * sa, c.y + x * sa + y * ca, c.z});
    }
}

// Points whose hull holds an arc, for its box alone: its ends and, past
// each quarter turn or less, where the tangents at its ends meet.
void archull(std::vector<Point3>& pts, Point3 c, double r, double a0, double sweep, double ratio,
             double axisangle) {
    const int n = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / (pi / 2))), 1, 4);
    const double out = 1 / std::cos(sweep / n / 2);
    const double ca = std::cos(axisangle), sa = std::sin(axisangle);
    auto at = [&](double t, double scale) {
        const double x = r * scale * std::cos(t), y = r * scale * ratio * std::sin(t);
        pts.push_back({c.x + x * ca - y * sa, c.y + x * sa + y * ca, c.z});
    };
    for (int i = 0; i < n; ++i) {
        at(a0 + sweep * i / n, 1);
        at(a0 + sweep * (i + 0.5) / n, out);
    }
    at(a0 + sweep, 1);
}

// A B-spline's points from its control points, knots (clamped and uniform
// when they do not fit) and weights.
// At a zoom (upp > 0) a span is cut into chords of about two pixels along
// its control polygon, at most spanpoints: a spline of a million points
// drawn whole took 24 million at any zoom.
std::vector<Point3> bspline(const std::vector<Point3>& cp, std::vector<double> knots, std::vector<double> weights,
                            int degree, double upp, Steady* steady) {
    std::vector<Point3> out;
    const int n = static_cast<int>(cp.size());
    if (n < 2) return out;
    int p = std::clamp(degree, 1, n - 1);
    if (static_cast<int>(knots.size()) != n + p + 1) {
        knots.clear();
        for (int i = 0; i < n + p + 1; ++i) knots.push_back(std::clamp(i - p, 0, n - p));
    }
    if (static_cast<int>(weights.size()) != n) weights.assign(static_cast<std::size_t>(n), 1.0);
    for (std::size_t i = 1; i < knots.size(); ++i)
        if (knots[i] < knots[i - 1]) knots[i] = knots[i - 1];
    std::vector<double> hx(static_cast<std::size_t>(p + 1)), hy(hx.size()), hz(hx.size()), hw(hx.size());
    auto at = [&](int span, double t) {
        for (int j = 0; j <= p; ++j) {
            const auto& q = cp[static_cast<std::size_t>(span - p + j)];
            const double w = weights[static_cast<std::size_t>(span - p + j)];
            hx[j] = q.x * w;
            hy[j] = q.y * w;
            hz[j] = q.z * w;
            hw[j] = w;
        }
        for (int r = 1; r <= p; ++r)
            for (int j = p; j >= r; --j) {
                const double lo = knots[static_cast<std::size_t>(span - p + j)];
                const double hi = knots[static_cast<std::size_t>(span + 1 + j - r)];
                const double a = hi > lo ? (t - lo) / (hi - lo) : 0;
                hx[j] = (1 - a) * hx[j - 1] + a * hx[j];
                hy[j] = (1 - a) * hy[j - 1] + a * hy[j];
                hz[j] = (1 - a) * hz[j - 1] + a * hz[j];
                hw[j] = (1 - a) * hw[j - 1] + a * hw[j];
            }
        const double w = hw[p] != 0 ? hw[p] : 1;
        return Point3{hx[p] / w, hy[p] / w, hz[p] / w};
    };
    if (steady && upp > 0) steady->only(upp);
    auto polygon = [&](int span) {
        double length = 0;
        for (int j = span - p; j < span; ++j)
            length += dist(cp[static_cast<std::size_t>(j)], cp[static_cast<std::size_t>(j + 1)]);
        return length;
    };
    auto cutsat = [&](int span, double u) {
        return static_cast<int>(std::clamp(std::ceil(polygon(span) / (2 * u)), 1.0, double(spanpoints)));
    };
    // Zoomed in on a spline of many points, the spans out of view are cut
    // as finely as those in it: the points are held to a few for each
    // control point, those spans cut as at a zoom further out.
    if (upp > 0) {
        const double most = std::max(4.0 * n, double(spanpoints) * boxedspans);
        for (int round = 0; round < 64; ++round) {
            double total = 0;
            for (int span = p; span < n; ++span) total += cutsat(span, upp);
            if (total <= most) break;
            upp *= 2;
        }
    }
    for (int span = p; span < n; ++span) {
        const double t0 = knots[static_cast<std::size_t>(span)], t1 = knots[static_cast<std::size_t>(span + 1)];
        if (!(t1 > t0)) continue;
        const int cuts = upp > 0 ? cutsat(span, upp) : spanpoints;
        const int from = out.empty() ? 0 : 1;
        for (int i = from; i <= cuts; ++i) out.push_back(at(span, t0 + (t1 - t0) * i / cuts));
    }
    return out;
}

// The cubic through fit points, by chord length, its end tangents given or
// estimated from five points, as CAD programs make a spline of fit points.
// At a zoom its pieces are cut as a B-spline's spans are, and boxed (hull)
// a piece stands in its four Bezier points, whose hull holds it.
std::vector<Point3> fitspline(const std::vector<Point3>& f, Point3 starttangent, Point3 endtangent, bool tangents,
                              double upp, Steady* steady, bool hull) {
    const std::size_t n = f.size();
    if (n < 2) return {};
    std::vector<double> t(n, 0);
    double total = 0;
    for (std::size_t k = 1; k < n; ++k) t[k] = total += dist(f[k - 1], f[k]);
    if (!(total > 0)) return {};
    for (double& v : t) v /= total;
    auto unit = [](Point3 v) {
        const double l = std::hypot(v.x, v.y, v.z);
        return l > 0 ? Point3{v.x / l, v.y / l, v.z / l} : Point3{};
    };
    if (!tangents || n < 3) {
        // Five-point estimate at the ends.
        std::vector<Point3> q(n + 3);  // q[0..n+1], q[n+2] standing for q[-1]
        auto d = [](Point3 a, Point3 b) { return Point3{b.x - a.x, b.y - a.y, b.z - a.z}; };
        auto lin = [](Point3 a, Point3 b) { return Point3{2 * a.x - b.x, 2 * a.y - b.y, 2 * a.z - b.z}; };
        if (n >= 3) {
            for (std::size_t k = 1; k < n; ++k) q[k] = d(f[k - 1], f[k]);
            q[0] = lin(q[1], q[2]);
            q[n] = lin(q[n - 1], q[n - 2]);
            q[n + 1] = lin(q[n], q[n - 1]);
            q[n + 2] = lin(q[0], q[1]);
            auto crossz = [](Point3 a, Point3 b) {
                return std::hypot(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
            };
            auto tangent = [&](Point3 before, Point3 q0, Point3 q1, Point3 after) {
                const double v1 = crossz(before, q0), v2 = crossz(q1, after);
                const double alpha = v1 + v2 > 0 ? v1 / (v1 + v2) : 0.5;
                return Point3{(1 - alpha) * q0.x + alpha * q1.x, (1 - alpha) * q0.y + alpha * q1.y,
                              (1 - alpha) * q0.z + alpha * q1.z};
            };
            starttangent = tangent(q[n + 2], q[0], q[1], q[2]);
            endtangent = tangent(q[n - 2], q[n - 1], q[n], q[n + 1]);
        } else {
            starttangent = endtangent = d(f[0], f[1]);
        }
    }
    const Point3 d0 = unit(starttangent), d1 = unit(endtangent);
    // The clamped cubic spline through the points: the slopes m at each
    // point from the tridiagonal system of its second derivatives' continuity.
    std::vector<Point3> m(n);
    {
        std::vector<double> a(n, 0), b(n, 0), c(n, 0);
        std::vector<Point3> r(n);
        m[0] = {d0.x * total, d0.y * total, d0.z * total};
        m[n - 1] = {d1.x * total, d1.y * total, d1.z * total};
        b[0] = b[n - 1] = 1;
        r[0] = m[0];
        r[n - 1] = m[n - 1];
        for (std::size_t k = 1; k + 1 < n; ++k) {
            const double h0 = t[k] - t[k - 1], h1 = t[k + 1] - t[k];
            if (!(h0 > 0) || !(h1 > 0)) {
                b[k] = 1;
                r[k] = {(f[k + 1].x - f[k - 1].x), (f[k + 1].y - f[k - 1].y), (f[k + 1].z - f[k - 1].z)};
                continue;
            }
            a[k] = h1;
            b[k] = 2 * (h0 + h1);
            c[k] = h0;
            auto comp = [&](double Point3::*axis) {
                return 3 * (h1 * (f[k].*axis - f[k - 1].*axis) / h0 + h0 * (f[k + 1].*axis - f[k].*axis) / h1);
            };
            r[k] = {comp(&Point3::x), comp(&Point3::y), comp(&Point3::z)};
        }
        // Thomas's algorithm.
        for (std::size_t k = 1; k < n; ++k) {
            const double w = b[k - 1] != 0 ? a[k] / b[k - 1] : 0;
            b[k] -= w * c[k - 1];
            r[k] = {r[k].x - w * r[k - 1].x, r[k].y - w * r[k - 1].y, r[k].z - w * r[k - 1].z};
        }
        for (std::size_t k = n; k-- > 0;) {
            Point3 v = r[k];
            if (k + 1 < n) v = {v.x - c[k] * m[k + 1].x, v.y - c[k] * m[k + 1].y, v.z - c[k] * m[k + 1].z};
            m[k] = b[k] != 0 ? Point3{v.x / b[k], v.y / b[k], v.z / b[k]} : v;
        }
    }
    std::vector<Point3> out{f[0]};
    auto bezier = [&](std::size_t k, int i) {  // its inner points, 1 and 2
        const double h = (t[k + 1] - t[k]) / 3;
        const Point3& d = i == 1 ? m[k] : m[k + 1];
        const Point3& p = i == 1 ? f[k] : f[k + 1];
        const double sign = i == 1 ? h : -h;
        return Point3{p.x + sign * d.x, p.y + sign * d.y, p.z + sign * d.z};
    };
    if (hull) {
        for (std::size_t k = 0; k + 1 < n; ++k) {
            out.push_back(bezier(k, 1));
            out.push_back(bezier(k, 2));
            out.push_back(f[k + 1]);
        }
        return out;
    }
    auto cutsat = [&](std::size_t k, double u) {
        const Point3 b1 = bezier(k, 1), b2 = bezier(k, 2);
        const double length = dist(f[k], b1) + dist(b1, b2) + dist(b2, f[k + 1]);
        return static_cast<int>(std::clamp(std::ceil(length / (2 * u)), 1.0, double(spanpoints)));
    };
    if (steady && upp > 0) steady->only(upp);
    if (upp > 0) {
        const double most = std::max(4.0 * static_cast<double>(n), double(spanpoints) * boxedspans);
        for (int round = 0; round < 64; ++round) {
            double total = 0;
            for (std::size_t k = 0; k + 1 < n; ++k) total += cutsat(k, upp);
            if (total <= most) break;
            upp *= 2;
        }
    }
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const double h = t[k + 1] - t[k];
        const int cuts = upp > 0 ? cutsat(k, upp) : spanpoints;
        for (int i = 1; i <= cuts; ++i) {
            const double s = static_cast<double>(i) / cuts;
            const double h00 = 2 * s * s * s - 3 * s * s + 1, h10 = s * s * s - 2 * s * s + s;
            const double h01 = -2 * s * s * s + 3 * s * s, h11 = s * s * s - s * s;
            auto comp = [&](double Point3::*axis) {
                return h00 * f[k].*axis + h10 * h * m[k].*axis + h01 * f[k + 1].*axis + h11 * h * m[k + 1].*axis;
            };
            out.push_back({comp(&Point3::x), comp(&Point3::y), comp(&Point3::z)});
        }
    }
    return out;
}

// Past the kind's own subclass marker, where its groups begin.
std::size_t ownstart(std::span<const Group> g, std::string_view marker) {
    for (std::size_t i = 0; i < g.size(); ++i)
        if (g[i].code == 100 && trimmed(g[i].value) == marker) return i + 1;
    return 0;
}

// A hatch, solid or trace is worked out in the plane of its extrusion:
// its points into the drawing's coordinates.
void intoworld(std::span<const Group> g, Keptdrawing& out) {
    Point3 normal{0, 0, 1};
    for (const Group& x : g) {
        if (x.code == 210) normal.x = num(x);
        else if (x.code == 220) normal.y = num(x);
        else if (x.code == 230) normal.z = num(x);
    }
    if (ocs::plusz(normal)) return;
    for (auto* list : {&out.paths, &out.fills})
        for (auto& pts : *list)
            for (Point3& p : pts) p = ocs::toworld(p, normal);
}

}  // namespace keptdetail

namespace {

using namespace keptdetail;

void addspline(std::span<const Group> g, double upp, Keptdrawing& out, Steady* steady, bool outline) {
    std::vector<Point3> cp, fit;
    std::vector<double> knots, weights;
    int degree = 3;
    Point3 st, et;
    bool hasst = false, haset = false;
    for (std::size_t i = ownstart(g, "AcDbSpline"); i < g.size(); ++i) {
        const Group& x = g[i];
        switch (x.code) {
        case 71: degree = whole(x); break;
        case 40: knots.push_back(num(x)); break;
        case 41: weights.push_back(num(x)); break;
        case 10: cp.push_back({num(x), 0, 0}); break;
        case 20: if (!cp.empty()) cp.back().y = num(x); break;
        case 30: if (!cp.empty()) cp.back().z = num(x); break;
        case 11: fit.push_back({num(x), 0, 0}); break;
        case 21: if (!fit.empty()) fit.back().y = num(x); break;
        case 31: if (!fit.empty()) fit.back().z = num(x); break;
        case 12: st.x = num(x); hasst = true; break;
        case 22: st.y = num(x); break;
        case 32: st.z = num(x); break;
        case 13: et.x = num(x); haset = true; break;
        case 23: et.y = num(x); break;
        case 33: et.z = num(x); break;
        default: break;
        }
    }
    // Boxed, a spline of many spans stands in its control points' hull:
    // worked out closely it took 24 points a span, a gigabyte for a
    // million. With weights of one sign the curve never leaves that hull.
    if (outline && upp == 0 && cp.size() > boxedspans &&
        (std::all_of(weights.begin(), weights.end(), [](double w) { return w > 0; }) ||
         std::all_of(weights.begin(), weights.end(), [](double w) { return w < 0; }))) {
        out.paths.push_back(std::move(cp));
        return;
    }
    std::vector<Point3> pts = cp.size() >= 2 ? bspline(cp, knots, weights, degree, upp, steady)
                                              : fitspline(fit, st, et, hasst && haset, upp, steady,
                                                          outline && upp == 0 && fit.size() > boxedspans);
    if (pts.size() >= 2) out.paths.push_back(std::move(pts));
}

// A SOLID or TRACE: its corners 1, 2, 4, 3 filled.
void addsolid(std::span<const Group> g, Keptdrawing& out) {
    Point3 c[4];
    bool has[4] = {false, false, false, false};
    for (const Group& x : g) {
        if (x.code >= 10 && x.code <= 13) {
            c[x.code - 10].x = num(x);
            has[x.code - 10] = true;
        } else if (x.code >= 20 && x.code <= 23) {
            c[x.code - 20].y = num(x);
        }
    }
    if (!has[0] || !has[1] || !has[2]) return;
    if (!has[3]) c[3] = c[2];
    out.fills.push_back({c[0], c[1], c[3], c[2], c[0]});
}

// A 3D face: its edges between its corners (in the drawing's
// coordinates), but those flagged invisible (70: 1, 2, 4, 8).
void addface(std::span<const Group> g, Keptdrawing& out) {
    Point3 c[4];
    bool has[4] = {false, false, false, false};
    int hidden = 0;
    for (const Group& x : g) {
        if (x.code == 1001) break;
        if (x.code >= 10 && x.code <= 13) {
            c[x.code - 10].x = num(x);
            has[x.code - 10] = true;
        } else if (x.code >= 20 && x.code <= 23) {
            c[x.code - 20].y = num(x);
        } else if (x.code >= 30 && x.code <= 33) {
            c[x.code - 30].z = num(x);
        } else if (x.code == 70) {
            hidden = whole(x);
        }
    }
    if (!has[0] || !has[1] || !has[2]) return;
    if (!has[3]) c[3] = c[2];
    for (int k = 0; k < 4; ++k)
        if (!(hidden & (1 << k))) out.paths.push_back({c[k], c[(k + 1) % 4]});
}

// A RAY or XLINE: sixteen million pixels long at this zoom, so that no
// view at it sees an end, and the same line whatever part of the view is
// painted (its direction alone where upp is 0).
void addendless(std::span<const Group> g, double upp, Keptdrawing& out, Steady* steady) {
    Point3 at, dir{1, 0, 0};
    for (const Group& x : g) {
        switch (x.code) {
        case 10: at.x = num(x); break;
        case 20: at.y = num(x); break;
        case 11: dir.x = num(x); break;
        case 21: dir.y = num(x); break;
        default: break;
        }
    }
    const double len = std::hypot(dir.x, dir.y);
    if (!(len > 0)) return;
    dir = {dir.x / len, dir.y / len, 0};
    const bool ray = trimmed(g.front().value) == "RAY";
    const double far = upp > 0 ? upp * 16'777'216.0 : 1;
    if (steady && upp > 0) steady->only(upp);
    const double t0 = ray ? 0 : -far;
    out.paths.push_back({{at.x + dir.x * t0, at.y + dir.y * t0, 0}, {at.x + dir.x * far, at.y + dir.y * far, 0}});
}

// A MULTILEADER: each leader's lines with their arrows and dogleg, and its text.
void addmultileader(std::span<const Group> g, Keptdrawing& out) {
    struct Leader {
        Point3 last, dogleg{1, 0, 0};
        double doglength = 0;
        bool hasdogleg = false;
        std::vector<std::vector<Point3>> lines;
    };
    std::vector<Leader> leaders;
    int depth = 0;  // 1 in the context, 2 in a leader, 3 in a leader's line
    bool intext = false, hastext = false;
    double charheight = 0, arrowsize = 0, width = 0, rotation = 0, spacing = 1;
    int attachment = 1;
    std::string text;
    Point3 textat, textdir{1, 0, 0};
    bool textdirgiven = false;
    bool dogleg = true, leaderline = true;
    double doglength = -1, mainarrow = -1;
    std::size_t i = 0;
    for (; i < g.size(); ++i) {
        const Group& x = g[i];
        const std::string_view v = trimmed(x.value);
        if (x.code == 300 && v == "CONTEXT_DATA{") {
            depth = 1;
            continue;
        }
        if (depth == 0) continue;
        if (x.code == 301) {
            ++i;
            break;
        }
        if (x.code == 302 && v == "LEADER{") {
            depth = 2;
            intext = false;
            leaders.emplace_back();
            continue;
        }
        if (depth == 2 && x.code == 304 && v == "LEADER_LINE{") {
            depth = 3;
            leaders.back().lines.emplace_back();
            continue;
        }
        if (depth == 3) {
            auto& line = leaders.back().lines.back();
            if (x.code == 305) depth = 2;
            else if (x.code == 10) line.push_back({num(x), 0, 0});
            else if (x.code == 20 && !line.empty()) line.back().y = num(x);
            else if (x.code == 30 && !line.empty()) line.back().z = num(x);
            continue;
        }
        if (depth == 2) {
            Leader& l = leaders.back();
            switch (x.code) {
            case 303: depth = 1; break;
            case 10: l.last.x = num(x); break;
            case 20: l.last.y = num(x); break;
            case 30: l.last.z = num(x); break;
            case 11: l.dogleg.x = num(x); break;
            case 21: l.dogleg.y = num(x); break;
            case 40: l.doglength = num(x); break;
            case 291: l.hasdogleg = whole(x) != 0; break;
            default: break;
            }
            continue;
        }
        // The context's own groups, and its text's.
        if (x.code == 290) {
            intext = hastext = whole(x) != 0;
            continue;
        }
        if (x.code == 296) intext = false;
        if (intext) {
            switch (x.code) {
            case 304: text += std::string(x.value); break;
            case 12: textat.x = num(x); break;
            case 22: textat.y = num(x); break;
            case 32: textat.z = num(x); break;
            case 13: textdir.x = num(x); textdirgiven = true; break;
            case 23: textdir.y = num(x); break;
            case 42: rotation = num(x); break;
            case 43: width = num(x); break;
            case 45: spacing = num(x); break;
            case 171: attachment = whole(x); break;
            default: break;
            }
            continue;
        }
        if (x.code == 41) charheight = num(x);
        else if (x.code == 140) arrowsize = num(x);
    }
    // The entity's own groups after the context.
    for (; i < g.size(); ++i) {
        const Group& x = g[i];
        switch (x.code) {
        case 170: leaderline = whole(x) != 0; break;
        case 291: dogleg = whole(x) != 0; break;
        case 41: doglength = num(x); break;
        case 42: mainarrow = num(x); break;
        default: break;
        }
    }
    // The context's sizes, else the entity's own.
    if (!(arrowsize > 0) && mainarrow > 0) arrowsize = mainarrow;
    if (leaderline)
        for (const Leader& l : leaders) {
            const double doglen = l.doglength > 0 ? l.doglength : doglength;
            const bool withdogleg = dogleg && doglen > 0;
            const double dl = std::hypot(l.dogleg.x, l.dogleg.y);
            const Point3 dogdir = dl > 0 ? Point3{l.dogleg.x / dl, l.dogleg.y / dl, 0} : Point3{1, 0, 0};
            for (const auto& line : l.lines) {
                std::vector<Point3> path = line;
                path.push_back(l.last);
                if (withdogleg) path.push_back({l.last.x + dogdir.x * doglen, l.last.y + dogdir.y * doglen, l.last.z});
                if (path.size() < 2) continue;
                // A closed filled arrow at the first point, along the first segment.
                const Point3 tip = path[0], next = path[1];
                const double sl = dist(tip, next);
                if (arrowsize > 0 && sl > 0) {
                    const Point3 u{(tip.x - next.x) / sl, (tip.y - next.y) / sl, 0};
                    const Point3 back{tip.x - u.x * arrowsize, tip.y - u.y * arrowsize, tip.z};
                    const double w = arrowsize / 6;
                    out.fills.push_back({tip, {back.x - u.y * w, back.y + u.x * w, tip.z},
                                         {back.x + u.y * w, back.y - u.x * w, tip.z}, tip});
                }
                out.paths.push_back(std::move(path));
            }
        }
    if (hastext && !text.empty() && charheight > 0) {
        Entity& t = out.texts.emplace_back();
        t.kind = EntityKind::MText;
        t.text = text;
        t.p1 = textat;
        t.height = charheight;
        t.radius = width;
        t.rotation = textdirgiven ? std::atan2(textdir.y, textdir.x) : rotation;
        // Its attachment and line spacing, where the engine reads a
        // multi-line text's own.
        auto& raw = t.raw();
        raw.emplace_back(-1, "");
        raw.emplace_back(-1, "");
        raw.emplace_back(71, std::to_string(std::clamp(attachment, 1, 9)));
        if (spacing > 0) raw.emplace_back(44, std::to_string(spacing));
        raw.emplace_back(-1, "");
    }
}

// An attribute definition standing in the drawing: its default value as
// a text, as readers show one (none where it is flagged invisible). Its
// text's groups end at its own subclass (an older file's have none).
void addattdef(std::span<const Group> g, Keptdrawing& out) {
    Entity t;
    t.kind = EntityKind::Text;
    bool aligned = false, text = false;
    Point3 n{0, 0, 1};
    double degrees = 0;
    bool own = false;  // in its own subclass: its flags and vertical alignment
    for (std::size_t i = 1; i < g.size() && g[i].code != 1001 && g[i].code != 101; ++i) {
        const Group& x = g[i];
        if (x.code == 100) own = trimmed(x.value) == "AcDbAttributeDefinition";
        if (own && x.code != 70 && x.code != 74) continue;
        switch (x.code) {
        case 1: t.text = std::string(x.value); text = true; break;
        case 7: t.style = std::string(trimmed(x.value)); break;
        case 10: t.p1.x = num(x); break;
        case 20: t.p1.y = num(x); break;
        case 30: t.p1.z = num(x); break;
        case 11: t.p2.x = num(x); aligned = true; break;
        case 21: t.p2.y = num(x); break;
        case 31: t.p2.z = num(x); break;
        case 40: t.height = num(x); break;
        case 41: t.widthfactor = num(x); break;
        case 50: degrees = num(x); break;
        case 70: if (whole(x) & 1) return; break;
        case 72: t.halign = whole(x); break;
        case 74: t.valign = whole(x); break;
        case 210: n.x = num(x); break;
        case 220: n.y = num(x); break;
        case 230: n.z = num(x); break;
        default: break;
        }
    }
    if (!text || t.text.empty() || !(t.height > 0)) return;
    if (!aligned || (t.halign == 0 && t.valign == 0)) t.p2 = t.p1;
    t.normal = n;
    t.p1 = ocs::toworld(t.p1, n);
    t.p2 = ocs::toworld(t.p2, n);
    t.rotation = (frombehind(n) ? 180 - degrees : degrees) * pi / 180;
    out.texts.push_back(std::move(t));
}

}  // namespace

void Keptdrawing::clear() {
    paths.clear();
    fills.clear();
    texts.clear();
    block.clear();
    blockat = {};
    colour = 256;
    visible = true;
}

bool endless(const Entity& e) {
    if (e.kind != EntityKind::Unknown || e.raw().empty()) return false;
    const std::string_view type = trimmed(e.raw().front().value);
    return e.raw().front().code == 0 && (type == "RAY" || type == "XLINE");
}

int textmirror(const Entity& e) {
    if (e.kind != EntityKind::Text) return 0;
    for (const Group& g : textkeptgroups(e)) {
        if (g.code == 101) break;
        if (g.code == 71) return whole(g) & 6;
    }
    return 0;
}

bool keptdrawing(const Document& doc, const Entity& e, double upp, Keptdrawing& out, Steady* steady, bool outline) {
    out.clear();
    if (e.kind != EntityKind::Unknown) return false;
    const std::span<const Group> g(e.raw());
    if (g.empty() || g.front().code != 0) return false;
    const std::string_view type = trimmed(g.front().value);
    for (const Group& x : g) {
        if (x.code == 100 && trimmed(x.value) != "AcDbEntity") break;
        if (x.code == 62) out.colour = whole(x);
        if (x.code == 60) out.visible = whole(x) == 0;
    }
    if (type == "DIMENSION" || type == "ARC_DIMENSION" || type == "LARGE_RADIAL_DIMENSION") {
        // Its picture is the block it names, moved by its insertion point
        // (in its plane).
        Point3 normal{0, 0, 1};
        for (const Group& x : g) {
            if (x.code == 1001) break;
            if (x.code == 2 && out.block.empty()) out.block = std::string(trimmed(x.value));
            else if (x.code == 12) out.blockat.x = num(x);
            else if (x.code == 22) out.blockat.y = num(x);
            else if (x.code == 32) out.blockat.z = num(x);
            else if (x.code == 210) normal.x = num(x);
            else if (x.code == 220) normal.y = num(x);
            else if (x.code == 230) normal.z = num(x);
        }
        out.blockat = ocs::toworld(out.blockat, normal);
        return !out.block.empty() && doc.block(out.block) != nullptr;
    }
    if (type == "HATCH") {
        addhatch(g, upp, out, steady, outline);
        intoworld(g, out);
    }
    else if (type == "SPLINE") addspline(g, upp, out, steady, outline);
    else if (type == "SOLID" || type == "TRACE") {
        addsolid(g, out);
        intoworld(g, out);
    }
    else if (type == "RAY" || type == "XLINE") addendless(g, upp, out, steady);
    else if (type == "MULTILEADER" || type == "MLEADER") addmultileader(g, out);
    else if (type == "ATTDEF") addattdef(g, out);
    else if (type == "3DFACE") addface(g, out);
    else return false;
    return true;
}

}  // namespace platform
