// Moving, turning, scaling and mirroring entities: one plane transform
// applied to every kind's points, angles and sizes.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string_view>
#include <utility>

#include "platform/drawing/drawing.h"
#include "platform/drawing/drawingedits.h"
#include "platform/drawing/ocs.h"

namespace platform {

namespace {

constexpr double pi = std::numbers::pi;

// A plane transform: x' = a x + b y + tx, y' = c x + d y + ty; z scaled by s.
struct Xform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    double s = 1, zbase = 0;
    bool reflect = false;
    Point3 point(Point3 p) const {
        return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, zbase + (p.z - zbase) * s};
    }
    Point3 vector(Point3 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y, v.z * s}; }
    double angle(double ang) const {
        Point3 v = vector({std::cos(ang), std::sin(ang), 0});
        return std::atan2(v.y, v.x);
    }
};

double normangle(double a) {
    a = std::fmod(a, 2 * pi);
    if (a < 0) a += 2 * pi;
    return a;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

double groupnumber(const Group& g) {
    const double v = std::strtod(std::string(g.value).c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

// A kept coordinate moved by d, written as the writer writes a number.
void shift(Group& g, double d) {
    if (d == 0) return;
    double v = groupnumber(g) + d;
    if (v == 0) v = 0;  // no "-0"
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    g.value.assign(buf, r.ptr);
}

// Moves the coordinate group g (an x, y or z of a point) by the vector.
void shiftpoint(Group& g, Point3 v) {
    const int axis = g.code / 10 % 10;
    shift(g, axis == 1 || axis == 4 ? v.x : axis == 2 ? v.y : v.z);
}

// A hatch's points in its boundary's loops (not the axes and tangents of
// its edges), its pattern lines' base points, its seed points, and its
// elevation, in the plane of its extrusion.
void movehatch(std::vector<Group>& g, std::size_t from, Point3 v) {
    enum { elevation, paths, pattern, seeds } at = elevation;
    bool polyline = false;
    int edge = 0;
    for (std::size_t i = from; i < g.size(); ++i) {
        Group& x = g[i];
        const int c = x.code;
        if (c == 1001) break;
        if (at == elevation) {
            if (c == 30) shiftpoint(x, v);
            else if (c == 91) at = paths;
        } else if (at == paths) {
            if (c == 92) {
                polyline = std::atoi(std::string(x.value).c_str()) & 2;
                edge = 0;
            } else if (c == 72 && !polyline) {
                edge = std::atoi(std::string(x.value).c_str());
            } else if (c == 10 || c == 20 || ((c == 11 || c == 21) && (edge == 1 || edge == 4))) {
                shiftpoint(x, v);
            } else if (c == 75) {
                at = pattern;
            }
        } else if (at == pattern) {
            if (c == 43) shift(x, v.x);
            else if (c == 44) shift(x, v.y);
            else if (c == 98) at = seeds;
        } else if (c == 10 || c == 20) {
            shiftpoint(x, v);
        }
    }
}

// A multileader's points: in its context, the content's base point, the
// text's and the block's places and the plane's origin; in each leader,
// its last point and its breaks; in each leader line, its points and
// breaks (not the directions, normals and scales beside them).
void movemultileader(std::vector<Group>& g, std::size_t from, Point3 v) {
    int depth = 0;  // 1 in the context, 2 in a leader, 3 in a leader's line
    for (std::size_t i = from; i < g.size(); ++i) {
        Group& x = g[i];
        const int c = x.code;
        if (c == 1001) break;
        const std::string_view value = trimmed(x.value);
        if (c == 300 && value == "CONTEXT_DATA{") depth = 1;
        else if (c == 302 && value == "LEADER{") depth = 2;
        else if (c == 304 && value == "LEADER_LINE{") depth = 3;
        else if (c == 305) depth = 2;
        else if (c == 303) depth = 1;
        else if (c == 301) depth = 0;
        const int x10 = c >= 10 && c < 40 ? 10 + c % 10 : c >= 110 && c < 140 ? 110 : 0;
        const bool point = depth == 1   ? x10 == 10 || x10 == 12 || x10 == 15 || x10 == 110
                           : depth == 2 ? x10 == 10 || x10 == 12 || x10 == 13
                           : depth == 3 ? x10 == 10 || x10 == 11 || x10 == 12
                                        : false;
        if (point && (c < 110 || c % 10 == 0)) shiftpoint(x, v);
    }
}

// Moves an entity the engine keeps as read by the vector: the points its
// groups hold, each in its frame (the drawing's, or its extrusion's plane),
// where its kind is known; one of another kind stays where it is.
void movekept(Entity& e, Point3 v) {
    std::vector<Group>& g = e.raw();
    if (g.empty() || g.front().code != 0) return;
    const std::string_view type = trimmed(g.front().value);
    Point3 normal{0, 0, 1};
    for (const Group& x : g) {
        if (x.code == 1001) break;
        if (x.code == 210) normal.x = groupnumber(x);
        else if (x.code == 220) normal.y = groupnumber(x);
        else if (x.code == 230) normal.z = groupnumber(x);
    }
    const Point3 o = ocs::toobject(v, normal);
    // Past the common groups (the first subclass marker after AcDbEntity;
    // an older file's entities have none, their groups all their own).
    std::size_t own = 1;
    for (std::size_t i = 0; i < g.size(); ++i)
        if (g[i].code == 100 && trimmed(g[i].value) != "AcDbEntity") {
            own = i;
            break;
        }
    if (type == "HATCH") {
        movehatch(g, own, o);
        return;
    }
    if (type == "MULTILEADER" || type == "MLEADER") {
        movemultileader(g, own, v);
        return;
    }
    // The point groups (by the code of their x) of each kind, and whether
    // they lie in the extrusion's plane.
    struct Points {
        std::string_view type;
        std::initializer_list<int> world, object;
    };
    static const Points kinds[] = {
        {"SPLINE", {10, 11}, {}},
        {"SOLID", {}, {10, 11, 12, 13}},
        {"TRACE", {}, {10, 11, 12, 13}},
        {"3DFACE", {10, 11, 12, 13}, {}},
        {"IMAGE", {10}, {}},
        {"WIPEOUT", {10}, {}},
        {"RAY", {10}, {}},
        {"XLINE", {10}, {}},
        {"SHAPE", {}, {10}},
        {"TOLERANCE", {10}, {}},
        {"MLINE", {10, 11}, {}},
        {"DIMENSION", {10, 13, 14, 15}, {11, 12, 16}},
        {"ARC_DIMENSION", {10, 13, 14, 15}, {11, 12, 16}},
        {"LARGE_RADIAL_DIMENSION", {10, 13, 14, 15}, {11, 12, 16}},
    };
    const Points* kind = nullptr;
    for (const Points& k : kinds)
        if (k.type == type) kind = &k;
    if (!kind) return;
    bool clone = false;  // a dimension's picture is placed by its group 12
    std::size_t textpoint = 0;
    for (std::size_t i = own; i < g.size() && g[i].code != 1001; ++i) {
        const int c = g[i].code, x = c < 40 ? 10 + c % 10 : 0;
        if (!(c >= 10 && c < 40)) continue;
        if (x == 12) clone = true;
        if (x == 11) textpoint = i;
        for (int w : kind->world)
            if (w == x) shiftpoint(g[i], v);
        for (int b : kind->object)
            if (b == x) shiftpoint(g[i], o);
    }
    // A dimension drawn where its block stands: without a group 12 its
    // block's own place, which the move gives one.
    if (type.ends_with("DIMENSION") && !clone && textpoint > 0) {
        const std::pmr::polymorphic_allocator<> a = g[textpoint].value.get_allocator();
        std::vector<Group> point;
        for (auto [c, d] : {std::pair{12, o.x}, {22, o.y}, {32, o.z}}) {
            Group p(c, "0", a);
            shift(p, d);
            point.push_back(std::move(p));
        }
        g.insert(g.begin() + static_cast<std::ptrdiff_t>(textpoint) + 1, point.begin(), point.end());
    }
}

void transform(Entity& e, const Xform& t) {
    e.p1 = t.point(e.p1);
    switch (e.kind) {
    case EntityKind::Line:
    case EntityKind::Text:
    case EntityKind::MText:
        e.p2 = e.kind == EntityKind::Line || e.kind == EntityKind::Text ? t.point(e.p2) : e.p2;
        if (e.kind != EntityKind::Line) {
            e.rotation = normangle(t.angle(e.rotation));
            e.height *= t.s;
            if (e.kind == EntityKind::MText) e.radius *= t.s;  // reference width
        }
        break;
    case EntityKind::Circle:
        e.radius *= t.s;
        break;
    case EntityKind::Arc: {
        double s0 = t.angle(e.startangle), s1 = t.angle(e.endangle);
        if (t.reflect) std::swap(s0, s1);
        e.startangle = normangle(s0);
        e.endangle = normangle(s1);
        e.radius *= t.s;
        break;
    }
    case EntityKind::Ellipse: {
        e.p2 = t.vector(e.p2);
        if (t.reflect) {
            double s0 = -e.endangle, s1 = -e.startangle;
            e.startangle = normangle(s0);
            e.endangle = s1 <= 0 ? normangle(s1) + (normangle(s1) == 0 ? 2 * pi : 0) : s1;
        }
        break;
    }
    case EntityKind::Insert: {
        if (t.reflect) {
            Point3 v = t.vector({-std::cos(e.rotation), -std::sin(e.rotation), 0});
            e.rotation = normangle(std::atan2(v.y, v.x));
            e.scale.x = -e.scale.x;
        } else {
            e.rotation = normangle(t.angle(e.rotation));
        }
        e.scale = {e.scale.x * t.s, e.scale.y * t.s, e.scale.z * t.s};
        // Its attributes stand in the drawing, not in the block.
        for (Entity& a : e.attributes()) transform(a, t);
        break;
    }
    default:
        break;
    }
    for (auto& v : e.vertices) {
        Point3 p = t.point({v.x, v.y, v.z});
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
        v.startwidth *= t.s;
        v.endwidth *= t.s;
        if (t.reflect) v.bulge = -v.bulge;
    }
    e.constwidth *= t.s;
    if (e.kind == EntityKind::Leader) e.arrowsize *= t.s;
}

Xform movexform(Point3 from, Point3 to) {
    Xform t;
    t.tx = to.x - from.x;
    t.ty = to.y - from.y;
    return t;
}

Xform rotatexform(Point3 base, double r) {
    Xform t;
    t.a = std::cos(r);
    t.b = -std::sin(r);
    t.c = std::sin(r);
    t.d = std::cos(r);
    t.tx = base.x - t.a * base.x - t.b * base.y;
    t.ty = base.y - t.c * base.x - t.d * base.y;
    return t;
}

Xform mirrorxform(Point3 p, Point3 q) {
    double dx = q.x - p.x, dy = q.y - p.y;
    double len2 = dx * dx + dy * dy;
    if (len2 == 0) throw Error(errInvalidCall, "The mirror line needs two different points");
    Xform t;
    t.a = (dx * dx - dy * dy) / len2;
    t.b = 2 * dx * dy / len2;
    t.c = t.b;
    t.d = -t.a;
    t.tx = p.x - t.a * p.x - t.b * p.y;
    t.ty = p.y - t.c * p.x - t.d * p.y;
    t.reflect = true;
    return t;
}

}  // namespace

void Entity::Move(Point3 from, Point3 to) {
    const Xform t = movexform(from, to);
    transform(*this, t);
    if (kind == EntityKind::Unknown) movekept(*this, {t.tx, t.ty, 0});
    updated_ = true;
    if (doc_) noteedit(*this);
}

void Entity::Rotate(Point3 base, double radians) {
    transform(*this, rotatexform(base, radians));
    updated_ = true;
    if (doc_) noteedit(*this);
}

void Entity::ScaleEntity(Point3 base, double factor) {
    if (!(factor > 0) || !std::isfinite(factor))
        throw Error(errInvalidCall, "The scale factor must be above 0");
    Xform t;
    t.a = t.d = t.s = factor;
    t.tx = base.x - factor * base.x;
    t.ty = base.y - factor * base.y;
    t.zbase = base.z;
    transform(*this, t);
    updated_ = true;
    if (doc_) noteedit(*this);
}

Entity* Entity::Mirror(Point3 a, Point3 b) const {
    Xform t = mirrorxform(a, b);
    auto e = std::make_unique<Entity>(*this);
    e->deleted_ = false;
    droplinks(*e);
    bool plaintext = (kind == EntityKind::Text || kind == EntityKind::MText) &&
                     doc_->GetVariable("MIRRTEXT") == 0;
    if (!plaintext) {
        transform(*e, t);
        return doc_->adopt(std::move(e));
    }
    // Text stays readable: it runs along the mirrored direction (turned
    // half round when that points left) and its box's centre lands on the
    // mirror image of the old centre.
    Box3 old = boundingbox();
    Point3 centre{(old.min.x + old.max.x) / 2, (old.min.y + old.max.y) / 2, p1.z};
    Point3 newcentre = t.point(centre);
    double rot = t.angle(rotation);
    if (std::cos(rot) < -1e-9) rot += pi;
    rot = normangle(rot);
    Entity turned(*this);
    turned.doc_ = doc_;
    transform(turned, rotatexform(p1, rot - rotation));
    Box3 nb = turned.boundingbox();
    Point3 nowcentre{(nb.min.x + nb.max.x) / 2, (nb.min.y + nb.max.y) / 2, p1.z};
    transform(turned, movexform(nowcentre, newcentre));
    *e = turned;
    e->handle_ = 0;
    droplinks(*e);
    return doc_->adopt(std::move(e));
}

}  // namespace platform
