#pragma once
// What the transforms of the modelled entities and of the kinds kept as
// read share: the transform, a plane's object coordinates, and a kept
// entity's groups read and written a point at a time.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/drawing/drawing.h"
#include "platform/drawing/ocs.h"

namespace platform::transformdetail {


inline constexpr double pi = std::numbers::pi;

inline Point3 operator*(double s, Point3 a) { return {s * a.x, s * a.y, s * a.z}; }
inline double dot(Point3 a, Point3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double length(Point3 a) { return std::sqrt(dot(a, a)); }

// x' = a x + b y + tx, y' = c x + d y + ty, z' = s z + tz, where the
// plane part is s times a turn or a mirror: every transform the engine
// applies keeps the Z axis and scales evenly.
struct Xform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    double s = 1, tz = 0;
    bool reflect = false;
    Point3 point(Point3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, s * p.z + tz}; }
    Point3 vector(Point3 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y, v.z * s}; }
    double angle(double ang) const {
        Point3 v = vector({std::cos(ang), std::sin(ang), 0});
        return std::atan2(v.y, v.x);
    }
    bool moveonly() const { return a == 1 && b == 0 && c == 0 && d == 1 && s == 1; }
    // A direction turned (and mirrored), its length kept.
    Point3 turned(Point3 v) const { return (1 / s) * vector(v); }
    // The extrusion of a plane's entity after it: turned, and reversed by
    // a mirror, so that what lies in the plane keeps turning the same way
    // round it (as other programs transform them).
    Point3 plane(Point3 n) const {
        const Point3 t = ocs::unit(turned(n));
        return reflect ? -1 * t : t;
    }
    // The transform after a move by v first.
    Xform after(Point3 v) const {
        Xform t = *this;
        const Point3 m = vector(v);
        t.tx += m.x;
        t.ty += m.y;
        t.tz += m.z;
        return t;
    }
};

// Points, directions and angles in one plane's object coordinates into
// another's.
struct Planes {
    const Xform& t;
    Point3 from, to;
    Point3 point(Point3 p) const { return ocs::toobject(t.point(ocs::toworld(p, from)), to); }
    Point3 vector(Point3 v) const { return ocs::toobject(t.vector(ocs::toworld(v, from)), to); }
    double angle(double r) const {
        const Point3 v = vector({std::cos(r), std::sin(r), 0});
        return std::atan2(v.y, v.x);
    }
    // A height along the extrusion (a thickness).
    double along(double h) const { return vector({0, 0, h}).z; }
};

inline std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

inline double groupnumber(const Group& g) {
    const double v = std::strtod(std::string(g.value).c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

inline int groupinteger(const Group& g) { return static_cast<int>(std::strtol(std::string(g.value).c_str(), nullptr, 10)); }

// A number written as the writer writes one, with no "-0".
inline void setnumber(Group& g, double v) {
    if (v == 0 || !std::isfinite(v)) v = 0;
    if (std::abs(v - std::round(v)) < 1e-12 * std::max(1.0, std::abs(v))) v = std::round(v);
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    g.value.assign(buf, r.ptr);
}

// The groups of a kept entity, read and written a point at a time: a
// point's x at its code, y and z at that code plus 10 and 20 just after
// (z may be missing: a point in its plane).
struct Groups {
    Keptgroups& g;
    double num(std::size_t i) const { return groupnumber(g[i]); }
    void set(std::size_t i, double v) { setnumber(g[i], v); }
    void scale(std::size_t i, double s) {
        if (s != 1) set(i, num(i) * s);
    }
    bool has(std::size_t i, int code) const { return i < g.size() && g[i].code == code; }
    Point3 get(std::size_t i) const {
        const int c = g[i].code;
        Point3 p{num(i), 0, 0};
        if (has(i + 1, c + 10)) p.y = num(i + 1);
        if (has(i + 1, c + 10) && has(i + 2, c + 20)) p.z = num(i + 2);
        return p;
    }
    // Writes the point; a z the file left out is written where it is
    // not 0 and the point is a whole one (three), else left out.
    void put(std::size_t i, Point3 p, bool three) {
        const int c = g[i].code;
        set(i, p.x);
        if (!has(i + 1, c + 10)) return;
        set(i + 1, p.y);
        if (has(i + 2, c + 20)) {
            set(i + 2, p.z);
        } else if (three && p.z != 0) {
            Group z(c + 20, "0", g[i].value.get_allocator());
            setnumber(z, p.z);
            g.insert(g.begin() + static_cast<std::ptrdiff_t>(i) + 2, std::move(z));
        }
    }
    double degrees(std::size_t i) const { return num(i) * pi / 180; }
    // An angle written in degrees from 0 up to 360.
    void setdegrees(std::size_t i, double r) {
        double d = std::fmod(r * 180 / pi, 360.0);
        if (d < 0) d += 360;
        if (std::abs(d - 360) < 1e-10) d = 0;
        set(i, d);
    }
};

// A placement of a block in a plane (an extrusion, a turn and three
// scales) after the transform, as an insert's: the turn of its extrusion
// and, where the transform mirrors, its Y scale reversed.
struct Placement {
    Point3 normal{0, 0, 1};
    double rotation = 0;
    Point3 scale{1, 1, 1};
};
Placement transformplacement(const Placement& old, const Xform& t);

// An attribute's or attribute definition's embedded multi-line text (its
// groups from its 101 on, to the end of the run it stands in): its place,
// direction, plane, angle and sizes, as the text it stands in.
void transformembeddedmtext(Keptgroups& raw, std::size_t from, const Xform& t);

// Transforms an entity and what it carries; doc, where it has one, holds
// the blocks a dimension's picture is in.
void transform(Entity& e, const Xform& t, Document* doc);

// Transforms an entity the engine keeps as read, through its groups.
void transformkept(Entity& e, const Xform& t, Document* doc);

}  // namespace platform::transformdetail
