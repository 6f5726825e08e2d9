// Moving, turning, scaling and mirroring entities: one plane transform
// applied to every kind's points, angles and sizes.
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "platform/drawing/drawing.h"
#include "platform/drawing/drawingedits.h"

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
    transform(*this, movexform(from, to));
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
