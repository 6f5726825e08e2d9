// What the files of the kept entities' line work share: their groups
// read in order, and arcs and splines cut at a zoom or boxed by hulls.
#pragma once

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "platform/drawing/keptdrawing.h"

namespace platform::keptdetail {

using namespace planedetail;

inline constexpr double pi = 3.14159265358979323846;
inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// A hatch's pattern past this many dashes, or this many steps of working
// them out, is left at that: a pattern far too fine for its area would
// otherwise take the memory and time of millions.
inline constexpr std::size_t mostdashes = 50'000;
inline constexpr std::size_t moststeps = 4'000'000;
// Points a spline's knot span is cut into.
inline constexpr int spanpoints = 24;
// Past this many control points a spline is boxed by them; past this
// many groups a hatch's arcs and spline edges are boxed by their hulls.
inline constexpr std::size_t boxedspans = 4096;
inline constexpr std::size_t boxedgroups = 65536;

inline double num(const Group& g) {
    char* end = nullptr;
    const double v = std::strtod(g.value.c_str(), &end);
    return std::isfinite(v) ? v : 0;
}

inline int whole(const Group& g) { return static_cast<int>(std::strtol(g.value.c_str(), nullptr, 10)); }

inline std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Reads a kept entity's groups in order.
struct Groups {
    std::span<const Group> g;
    std::size_t at = 0;
    bool more() const { return at < g.size(); }
    const Group& peek() const { return g[at]; }
    bool is(int code) const { return more() && g[at].code == code; }
    // The value of the next group when it has that code; else none read.
    double take(int code, double otherwise = 0) {
        if (!is(code)) return otherwise;
        return num(g[at++]);
    }
    // Passes over groups to the next of that code, stopping at any of stops.
    bool seek(int code, std::initializer_list<int> stops = {}) {
        while (more()) {
            if (g[at].code == code) return true;
            for (int s : stops)
                if (g[at].code == s) return false;
            ++at;
        }
        return false;
    }
};

// The points of an arc, at most half a pixel off.
void arcpoints(std::vector<Point3>& pts, Point3 c, double r, double a0, double sweep, double upp, Steady* steady,
               double ratio = 1, double axisangle = 0);

// Points whose hull holds an arc, for its box alone: its ends and, past
// each quarter turn or less, where the tangents at its ends meet.
void archull(std::vector<Point3>& pts, Point3 c, double r, double a0, double sweep, double ratio = 1,
             double axisangle = 0);

// A B-spline's points from its control points, knots (clamped and uniform
// when they do not fit) and weights.
// At a zoom (upp > 0) a span is cut into chords of about two pixels along
// its control polygon, at most spanpoints: a spline of a million points
// drawn whole took 24 million at any zoom.
std::vector<Point3> bspline(const std::vector<Point3>& cp, std::vector<double> knots, std::vector<double> weights,
                            int degree, double upp = 0, Steady* steady = nullptr);

// The cubic through fit points, by chord length, its end tangents given or
// estimated from five points, as CAD programs make a spline of fit points.
// At a zoom its pieces are cut as a B-spline's spans are, and boxed (hull)
// a piece stands in its four Bezier points, whose hull holds it.
std::vector<Point3> fitspline(const std::vector<Point3>& f, Point3 starttangent, Point3 endtangent, bool tangents,
                              double upp = 0, Steady* steady = nullptr, bool hull = false);

// Past the kind's own subclass marker, where its groups begin.
std::size_t ownstart(std::span<const Group> g, std::string_view marker);

// A HATCH: its boundary's loops, then its fill or its pattern's lines.
void addhatch(std::span<const Group> g, double upp, Keptdrawing& out, Steady* steady, bool outline);

// A hatch, solid or trace is worked out in the plane of its extrusion:
// its points into the drawing's coordinates.
void intoworld(std::span<const Group> g, Keptdrawing& out);

}  // namespace platform::keptdetail
