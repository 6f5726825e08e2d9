// Moving, turning, scaling and mirroring entities: one transform of the
// drawing's space (a turn or mirror about the Z axis, an even scale and a
// move) applied to every modelled kind's points, angles and sizes, to the
// groups it keeps from its file and to its extended data; the kinds kept
// as read are turned in kepttransforms.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

#include "platform/drawing/drawing.h"
#include "platform/drawing/drawingedits.h"
#include "platform/drawing/entitytransformsdetail.h"
#include "platform/drawing/ocs.h"
#include "platform/files/textcodec.h"

namespace platform::transformdetail {

Placement transformplacement(const Placement& old, const Xform& t) {
    const ocs::Axes axes(old.normal);
    const Point3 ux = t.vector(axes.x), uy = t.vector(axes.y), uz = t.vector(axes.z);
    Placement out;
    out.scale = {length(ux) * old.scale.x, length(uy) * old.scale.y, length(uz) * old.scale.z};
    out.normal = ocs::unit(uz);
    if (dot(ocs::cross(out.normal, ocs::unit(ux)), ocs::unit(uy)) < 0) out.scale.y = -out.scale.y;
    out.rotation = Planes{t, old.normal, out.normal}.angle(old.rotation);
    return out;
}

void transformembeddedmtext(Keptgroups& raw, std::size_t from, const Xform& t) {
    Groups g{raw};
    std::size_t end = from;
    while (end < raw.size() && raw[end].code != -1 && raw[end].code != 1001) ++end;
    Point3 normal{0, 0, 1};
    std::size_t planeat = 0;
    for (std::size_t i = from; i < end; ++i)
        if (raw[i].code == 210) {
            normal = g.get(i);
            planeat = i;
        }
    const Point3 plane = t.plane(normal);
    const Planes p{t, normal, plane};
    bool turned = false;  // its direction or its angle given
    for (std::size_t i = from; i < end; ++i) {
        const int c = raw[i].code;
        if (c == 10) g.put(i, t.point(g.get(i)), false);
        else if (c == 11) g.put(i, ocs::unit(t.turned(g.get(i))), false);
        else if (c == 40 || c == 41 || c == 42 || c == 43 || c == 46) g.scale(i, t.s);
        else if (c == 50) g.setdegrees(i, p.angle(g.degrees(i)));
        turned = turned || c == 11 || c == 50;
    }
    auto add = [&](int code, Point3 v) {
        Keptgroups point(raw.get_allocator());
        for (auto [c, x] : {std::pair{code, v.x}, {code + 10, v.y}, {code + 20, v.z}})
            setnumber(point.emplace_back(c, "0"), x);
        raw.insert(raw.begin() + static_cast<std::ptrdiff_t>(end), point.begin(), point.end());
    };
    // One with neither runs along the X axis: turned, it is given its
    // direction.
    if (!turned && !t.moveonly()) add(11, ocs::unit(t.turned({1, 0, 0})));
    if (planeat) g.put(planeat, plane, false);
    else if (!ocs::plusz(plane)) add(210, plane);
}

namespace {

// A multi-line text's columns as 2013 writers keep them in its extended
// data (width 48, gutter 49, each column's height after 50 and their
// count, the set height 46): scaled with it.
void scalemtextcolumns(Entity& e, double s) {
    if (s == 1) return;
    for (Xdata& x : e.xdata) {
        if (!samefold1252(x.app, "ACAD")) continue;
        auto& gs = x.groups;
        bool in = false;
        for (std::size_t i = 0; i + 1 < gs.size(); ++i) {
            if (gs[i].code == 1000) {
                const std::string_view v = trimmed(gs[i].value);
                in = v.starts_with("ACAD_MTEXT_") && v.ends_with("_BEGIN");
                continue;
            }
            if (!in || gs[i].code != 1070) continue;
            const int what = groupinteger(gs[i]);
            if ((what == 46 || what == 48 || what == 49) && gs[i + 1].code == 1040) {
                setnumber(gs[i + 1], groupnumber(gs[i + 1]) * s);
                ++i;
            } else if (what == 50 && gs[i + 1].code == 1070) {
                i += 2;
                for (; i < gs.size() && gs[i].code == 1040; ++i) setnumber(gs[i], groupnumber(gs[i]) * s);
                --i;
            }
        }
    }
}

double normangle(double a) {
    a = std::fmod(a, 2 * pi);
    if (a < 0) a += 2 * pi;
    return a;
}

// A modelled entity in a plane other than the drawing's own (or seen from
// behind): its points are the drawing's, its angles its plane's.
bool tilted(Point3 n) { return !ocs::plusz(n) && !frombehind(n); }

// The groups a modelled kind keeps from its file that the transform
// changes: a leader's plane, horizontal direction and offsets, a
// multi-line text's set height and columns, an insert's spacing.
void transformkeptgroups(Entity& e, const Xform& t) {
    // A leader's hook line runs along its horizontal direction, (1, 0, 0)
    // when left out: turned, it is written.
    if (e.kind == EntityKind::Leader && !t.moveonly()) {
        const Keptgroups& kept = std::as_const(e).raw();
        int run = 0;
        bool given = false;
        for (const Group& g : kept) {
            run += g.code == -1;
            given = given || (run == 2 && g.code == 211);
        }
        if (!given) {
            Keptgroups& raw = e.raw();
            while (std::count_if(raw.begin(), raw.end(), [](const Group& g) { return g.code == -1; }) < 3)
                raw.emplace_back(-1, "");
            auto end = raw.begin();
            for (int seen = 0; seen < 3; ++end) seen += end->code == -1;
            const std::ptrdiff_t at = std::prev(end) - raw.begin();
            for (int k = 2; k >= 0; --k) raw.insert(raw.begin() + at, Group(211 + 10 * k, k == 0 ? "1" : "0"));
        }
    }
    if (std::as_const(e).raw().empty()) return;
    Keptgroups& raw = e.raw();
    int run = 0;
    Groups g{raw};
    // A multi-line text's embedded object (a newer writer's, after 101):
    // its direction and place, as the text's own, and its sizes.
    bool embedded = false;
    std::size_t embeddeddirection = 0, embeddedplace = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const int c = raw[i].code;
        if (c == -1) {
            ++run;
            continue;
        }
        if (run != 2) continue;
        if (e.kind == EntityKind::MText && (embedded || c == 101)) {
            embedded = true;
            if (c == 10 && !embeddeddirection) embeddeddirection = i;
            else if (c == 11 && !embeddedplace) embeddedplace = i;
            else if (c >= 40 && c <= 46) g.scale(i, t.s);
            continue;
        }
        switch (e.kind) {
        case EntityKind::Leader:
            // Its annotation's height and width (40, 41) with it.
            if (c == 40 || c == 41) g.scale(i, t.s);
            else if (c == 210) g.put(i, t.plane(g.get(i)), true);
            else if (c == 211) g.put(i, ocs::unit(t.turned(g.get(i))), true);
            else if (c == 212 || c == 213) g.put(i, t.vector(g.get(i)), true);
            break;
        case EntityKind::MText:
            if (c == 46 || c == 48 || c == 49) g.scale(i, t.s);
            break;
        case EntityKind::Insert:
            // A multiple insert's spacing; mirrored, its X scale turns
            // negative, and its columns run the other way along its X axis.
            if (c == 44) g.scale(i, t.reflect && !tilted(e.normal) ? -t.s : t.s);
            else if (c == 45) g.scale(i, t.s);
            break;
        default: break;
        }
    }
    // An attribute's embedded multi-line text.
    if (e.kind == EntityKind::Text)
        for (std::size_t i = 0; i < raw.size(); ++i)
            if (raw[i].code == 101) {
                transformembeddedmtext(raw, i + 1, t);
                break;
            }
    if (embeddeddirection) {
        const Point3 along{std::cos(e.rotation), std::sin(e.rotation), 0};
        g.put(embeddeddirection, tilted(e.normal) ? ocs::toworld(along, e.normal) : along, true);
    }
    if (embeddedplace) g.put(embeddedplace, e.p1, true);
}

// Extended data's points (1011), displacements (1012), directions
// (1013), distances (1041) and scale factors (1042), as the reference
// says a transform changes them.
void transformxdata(Entity& e, const Xform& t) {
    for (Xdata& x : e.xdata) {
        auto& gs = x.groups;
        for (std::size_t i = 0; i < gs.size(); ++i) {
            const int c = gs[i].code;
            if (c != 1011 && c != 1012 && c != 1013 && c != 1041 && c != 1042) continue;
            if (c == 1041 || c == 1042) {
                setnumber(gs[i], groupnumber(gs[i]) * t.s);
                continue;
            }
            Point3 p{groupnumber(gs[i]), 0, 0};
            const bool hy = i + 1 < gs.size() && gs[i + 1].code == c + 10;
            const bool hz = hy && i + 2 < gs.size() && gs[i + 2].code == c + 20;
            if (hy) p.y = groupnumber(gs[i + 1]);
            if (hz) p.z = groupnumber(gs[i + 2]);
            Point3 q = c == 1011 ? t.point(p) : c == 1012 ? t.vector(p) : t.turned(p);
            setnumber(gs[i], q.x);
            if (hy) setnumber(gs[i + 1], q.y);
            if (hz) setnumber(gs[i + 2], q.z);
        }
    }
}

Xform movexform(Point3 from, Point3 to) {
    Xform t;
    t.tx = to.x - from.x;
    t.ty = to.y - from.y;
    t.tz = to.z - from.z;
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

Xform scalexform(Point3 base, double factor) {
    Xform t;
    t.a = t.d = t.s = factor;
    t.tx = base.x - factor * base.x;
    t.ty = base.y - factor * base.y;
    t.tz = base.z - factor * base.z;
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

void transform(Entity& e, const Xform& t, Document* doc) {
    if (e.kind == EntityKind::Unknown) {
        transformkept(e, t, doc);
        transformxdata(e, t);
        return;
    }
    const Point3 n = e.normal;
    const bool flat = !tilted(n);
    const Point3 plane = t.plane(n);
    const Planes p{t, n, plane};
    e.p1 = t.point(e.p1);
    switch (e.kind) {
    case EntityKind::Line:
        e.p2 = t.point(e.p2);
        break;
    case EntityKind::Text:
    case EntityKind::MText:
        if (e.kind == EntityKind::Text) e.p2 = t.point(e.p2);
        if (flat) {
            e.rotation = normangle(t.angle(e.rotation));
            // Mirrored, it is seen from the plane's other side: its
            // letters read mirrored, as the mirror shows them.
            if (t.reflect) e.normal = {0, 0, -n.z};
        } else {
            e.rotation = normangle(p.angle(e.rotation));
            e.normal = plane;
        }
        e.height *= t.s;
        if (e.kind == EntityKind::MText) e.radius *= t.s;  // reference width
        break;
    case EntityKind::Circle:
        e.radius *= t.s;
        if (!flat) e.normal = plane;
        break;
    case EntityKind::Arc: {
        if (flat) {
            double s0 = t.angle(e.startangle), s1 = t.angle(e.endangle);
            if (t.reflect) std::swap(s0, s1);
            e.startangle = normangle(s0);
            e.endangle = normangle(s1);
        } else {
            e.startangle = normangle(p.angle(e.startangle));
            e.endangle = normangle(p.angle(e.endangle));
            e.normal = plane;
        }
        e.radius *= t.s;
        break;
    }
    case EntityKind::Ellipse: {
        e.p2 = t.vector(e.p2);
        e.normal = ocs::unit(t.turned(n));
        // A whole one, however its angles were written (-90 to 270, say),
        // is written 0 to 360 as readers take a whole one: mirrored, those
        // angles would otherwise meet.
        if (std::abs(e.endangle - e.startangle) >= 2 * pi - 1e-9) {
            e.startangle = 0;
            e.endangle = 2 * pi;
        } else if (t.reflect) {
            double s0 = -e.endangle, s1 = -e.startangle;
            e.startangle = normangle(s0);
            e.endangle = s1 <= 0 ? normangle(s1) + (normangle(s1) == 0 ? 2 * pi : 0) : s1;
        }
        break;
    }
    case EntityKind::Insert: {
        if (flat) {
            if (t.reflect) {
                Point3 v = t.vector({-std::cos(e.rotation), -std::sin(e.rotation), 0});
                e.rotation = normangle(std::atan2(v.y, v.x));
                e.scale.x = -e.scale.x;
            } else {
                e.rotation = normangle(t.angle(e.rotation));
            }
            e.scale = {e.scale.x * t.s, e.scale.y * t.s, e.scale.z * t.s};
        } else {
            const Placement q = transformplacement({n, e.rotation, e.scale}, t);
            e.normal = q.normal;
            e.rotation = normangle(q.rotation);
            e.scale = q.scale;
        }
        // Its attributes stand in the drawing, not in the block.
        for (Entity& a : e.attributes()) transform(a, t, doc);
        break;
    }
    case EntityKind::LwPolyline:
    case EntityKind::Polyline2d:
    case EntityKind::Region:
    case EntityKind::Point:
        if (!flat) e.normal = plane;
        break;
    default:
        break;
    }
    const bool bulgeturns = t.reflect && flat;
    for (auto& v : e.vertices) {
        Point3 q = t.point({v.x, v.y, v.z});
        v.x = q.x;
        v.y = q.y;
        v.z = q.z;
        v.startwidth *= t.s;
        v.endwidth *= t.s;
        if (bulgeturns) v.bulge = -v.bulge;
    }
    e.constwidth *= t.s;
    if (e.kind == EntityKind::Leader) e.arrowsize *= t.s;
    if (e.kind == EntityKind::MText) scalemtextcolumns(e, t.s);
    transformkeptgroups(e, t);
    transformxdata(e, t);
}

}  // namespace platform::transformdetail

namespace platform {

using namespace transformdetail;

void Entity::Move(Point3 from, Point3 to) {
    transform(*this, movexform(from, to), doc_);
    updated_ = true;
    if (doc_) noteedit(*this);
}

void Entity::Rotate(Point3 base, double radians) {
    transform(*this, rotatexform(base, radians), doc_);
    updated_ = true;
    if (doc_) noteedit(*this);
}

void Entity::ScaleEntity(Point3 base, double factor) {
    if (!(factor > 0) || !std::isfinite(factor))
        throw Error(errInvalidCall, "The scale factor must be above 0");
    transform(*this, scalexform(base, factor), doc_);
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
        // Adopted first: a dimension's block is its own once it is in.
        Entity* added = doc_->adopt(std::move(e));
        doc_->kept.copies[handle_] = added->handle_;
        transform(*added, t, doc_);
        noteedit(*added);
        return added;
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
    transform(turned, rotatexform(p1, rot - rotation), doc_);
    Box3 nb = turned.boundingbox();
    Point3 nowcentre{(nb.min.x + nb.max.x) / 2, (nb.min.y + nb.max.y) / 2, p1.z};
    transform(turned, movexform(nowcentre, newcentre), doc_);
    *e = turned;
    e->handle_ = 0;
    droplinks(*e);
    Entity* added = doc_->adopt(std::move(e));
    doc_->kept.copies[handle_] = added->handle_;
    return added;
}

}  // namespace platform
