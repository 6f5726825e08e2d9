// The DXF writer's entities: each kind's groups from the engine's fields,
// with what was kept of them from the file they were read from.
#include <cmath>
#include <numbers>

#include "platform/drawing/dxfwriter.h"

namespace platform::dxfdetail {

namespace {

constexpr double pi = std::numbers::pi;

// Angles are kept in radians, while most DXF angle groups take degrees. The result is not brought
// into 0 to 360: -pi/2 gives -90.
double degrees(double r) {
    double d = r * 180 / pi;
    return d;
}

Point3 crossp(Point3 a, Point3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A vector without length becomes the Z axis, which avoids a division by zero and lets toocs()
// treat a missing normal as the world's.
Point3 unitv(Point3 v) {
    double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l == 0 ? Point3{0, 0, 1} : Point3{v.x / l, v.y / l, v.z / l};
}
// The length does not matter, so (0, 0, 2) counts as well. For (0, 0, -1) it is false, and the
// centre must then be converted and the normal written.
bool plusz(Point3 n) { return n.x == 0 && n.y == 0 && n.z > 0; }

// World point to the object coordinates of a normal (the arbitrary axis rule).
Point3 toocs(Point3 p, Point3 normal) {
    // Builds the two plane axes from the normal and projects the point on them. For the normal (0,
    // 0, -1) the X axis becomes (-1, 0, 0) and the Y axis (0, 1, 0), so (3, 4, 5) turns into (-3,
    // 4, -5).
    Point3 n = unitv(normal);
    // Close to the Z axis a cross product with Z would almost vanish, so Y is used there. The
    // limit of 1/64 belongs to the DXF rule: readers rebuild the axes with it, and another value
    // would move the points.
    Point3 ax = (std::abs(n.x) < 1.0 / 64 && std::abs(n.y) < 1.0 / 64) ? crossp({0, 1, 0}, n) : crossp({0, 0, 1}, n);
    ax = unitv(ax);
    Point3 ay = unitv(crossp(n, ax));
    return {p.x * ax.x + p.y * ax.y + p.z * ax.z, p.x * ay.x + p.y * ay.y + p.z * ay.z,
            p.x * n.x + p.y * n.y + p.z * n.z};
}

}  // namespace

// Writes the extended data, which DXF wants after an entity's other groups; the callers therefore
// call it last, before sub-objects that follow as entities of their own. Codes holding strings go
// through text(), numbers as they are.
void Writer::xdata(const Entity& e) {
    for (const auto& x : e.xdata) {
        o.text(1001, x.app);
        for (const auto& g : x.groups) {
            if (g.code == 1000 || g.code == 1002 || g.code == 1003 || g.code == 1005) o.text(g.code, g.value);
            else o.raw(g.code, g.value);
        }
    }
}

void Writer::vertex(const Entity& e, const Vertex& v, std::uint64_t owner, bool three) {
    o.raw(0, "VERTEX");
    o.handle(5, subhandle());
    o.handle(330, owner);
    o.raw(100, "AcDbEntity");
    o.text(8, e.layer);
    o.raw(100, "AcDbVertex");
    o.raw(100, three ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
    o.point(10, {v.x, v.y, three ? v.z : 0});
    // Widths and bulge are left out when 0, the value readers assume without them. A 3D vertex has
    // neither.
    if (!three) {
        if (v.startwidth != 0) o.num(40, v.startwidth);
        if (v.endwidth != 0) o.num(41, v.endwidth);
        if (v.bulge != 0) o.num(42, v.bulge);
    }
    o.integer(70, three ? 32 : 0);
}

// Closes the list of vertices or attributes. It takes a handle from subhandle() too, so it must
// come after the last of them to get the one that belongs to it.
void Writer::seqend(const Entity& e, std::uint64_t owner) {
    o.raw(0, "SEQEND");
    o.handle(5, subhandle());
    o.handle(330, owner);
    o.raw(100, "AcDbEntity");
    o.text(8, e.layer);
}

void Writer::lwpolyline(const Entity& e, std::uint64_t h, std::uint64_t owner) {
    common(e, "LWPOLYLINE", h, owner, "AcDbPolyline");
    o.integer(90, static_cast<long long>(e.vertices.size()));
    o.integer(70, e.closed ? 1 : 0);
    // The constant width is kept beside the vertices' own widths, which
    // readers take over it.
    bool widths = false;
    // One vertex with a width makes them all write theirs, zeros included. With a constant width
    // of 2, a vertex of width 0 that wrote nothing would be drawn 2 wide.
    for (const auto& v : e.vertices) widths = widths || v.startwidth != 0 || v.endwidth != 0;
    if (e.constwidth != 0) o.num(43, e.constwidth);
    for (const auto& v : e.vertices) {
        o.num(10, v.x);
        o.num(20, v.y);
        if (widths) {
            o.num(40, v.startwidth);
            o.num(41, v.endwidth);
        }
        if (v.bulge != 0) o.num(42, v.bulge);
    }
    own(e);
    xdata(e);
}

// The groups a text and an insert's attribute share, from the
// insertion point to the alignment point.
void Writer::textgroups(const Entity& t) {
    o.point(10, t.p1);
    o.num(40, t.height);
    o.text(1, t.text);
    if (t.rotation != 0) o.num(50, degrees(t.rotation));
    if (t.widthfactor != 1) o.num(41, t.widthfactor);
    o.text(7, t.style);
    if (t.halign != 0) o.integer(72, t.halign);
    // The alignment point counts when the text is aligned in either direction. The vertical
    // alignment is left to the callers, since its code and place differ: 73 in a TEXT, 74 in an
    // attribute.
    if (t.halign != 0 || t.valign != 0) o.point(11, t.p2);
}

// An insert's attribute: a text, then its own groups (tag, flags and
// what else it was read with) after its subclass.
void Writer::attribute(const Entity& a, std::uint64_t owner) {
    common(a, "ATTRIB", subhandle(), owner, "AcDbText", false);
    textgroups(a);
    o.raw(100, "AcDbAttribute");
    // True once group 74 is written or not needed. It has to come before a group 101, which opens
    // an embedded object: groups after it would be read as that object's. So 2, 70, 101 becomes 2,
    // 70, 74, 101; without a 101 it goes to the end.
    bool valign = a.valign == 0;
    for (const auto& g : a.raw()) {
        if (g.code == 101 && !valign) {
            o.integer(74, a.valign);
            valign = true;
        }
        if (g.code == 1 || g.code == 2 || g.code == 3) o.text(g.code, g.value);
        else o.raw(g.code, g.value);
    }
    if (!valign) o.integer(74, a.valign);
    xdata(a);
}

// Writes one entity with the given record as owner. The kinds share an order: common groups, the
// engine's fields, the kept groups through own(), then extended data. Vertices, faces and
// attributes follow as entities owned by h, closed by a SEQEND.
void Writer::entity(const Entity& e, std::uint64_t owner) {
    std::uint64_t h = e.handlenumber();
    switch (e.kind) {
    case EntityKind::Line:
        common(e, "LINE", h, owner, "AcDbLine");
        o.point(10, e.p1);
        o.point(11, e.p2);
        own(e);
        xdata(e);
        break;
    case EntityKind::LwPolyline:
    // A region shares the polyline's form, so it goes out as an LWPOLYLINE made from its vertices.
    case EntityKind::Region:
        lwpolyline(e, h, owner);
        break;
    case EntityKind::Polyline2d:
    case EntityKind::Polyline3d: {
        bool three = e.kind == EntityKind::Polyline3d;
        common(e, "POLYLINE", h, owner, three ? "AcDb3dPolyline" : "AcDb2dPolyline");
        o.integer(66, 1);
        o.point(10, {0, 0, 0});
        // The flags add up: a closed 3D polyline gets 1 + 8 = 9.
        o.integer(70, (e.closed ? 1 : 0) | (three ? 8 : 0));
        own(e);
        xdata(e);
        // Must come before the first subhandle() call for this entity, so that the handles handed
        // out are its own.
        startsubobjects(e);
        for (const auto& v : e.vertices) vertex(e, v, h, three);
        seqend(e, h);
        break;
    }
    case EntityKind::Solid3d: {
        // A solid is written as a polyface mesh: the vertices first, then the faces, which refer
        // to them by number. Groups 71 and 72 announce how many of each follow.
        common(e, "POLYLINE", h, owner, "AcDbPolyFaceMesh");
        o.integer(66, 1);
        o.point(10, {0, 0, 0});
        o.integer(70, 64);
        o.integer(71, static_cast<long long>(e.vertices.size()));
        o.integer(72, static_cast<long long>(e.faces().size()));
        own(e);
        xdata(e);
        startsubobjects(e);
        for (const auto& v : e.vertices) {
            o.raw(0, "VERTEX");
            o.handle(5, subhandle());
            o.handle(330, h);
            o.raw(100, "AcDbEntity");
            o.text(8, e.layer);
            o.raw(100, "AcDbVertex");
            o.raw(100, "AcDbPolyFaceMeshVertex");
            o.point(10, {v.x, v.y, v.z});
            // The flags 64 + 128 mark a mesh vertex; a face record below has 128 alone.
            o.integer(70, 192);
        }
        for (const auto& f : e.faces()) {
            o.raw(0, "VERTEX");
            o.handle(5, subhandle());
            o.handle(330, h);
            o.raw(100, "AcDbEntity");
            o.text(8, e.layer);
            o.raw(100, "AcDbFaceRecord");
            o.point(10, {0, 0, 0});
            o.integer(70, 128);
            // Faces count vertices from 0, DXF from 1. The triangle 0, 1, 2 is written as 71 1, 72
            // 2, 73 3, without a 74.
            for (std::size_t i = 0; i < f.size() && i < 4; ++i) o.integer(71 + static_cast<int>(i), f[i] + 1);
        }
        seqend(e, h);
        break;
    }
    case EntityKind::Circle:
    case EntityKind::Arc: {
        bool arc = e.kind == EntityKind::Arc;
        common(e, arc ? "ARC" : "CIRCLE", h, owner, "AcDbCircle");
        // DXF gives the centre of a circle or arc in the coordinates of its normal, which equal
        // the world's when the normal points along +Z.
        o.point(10, plusz(e.normal) ? e.p1 : toocs(e.p1, e.normal));
        o.num(40, e.radius);
        if (!plusz(e.normal)) o.point(210, e.normal);
        if (arc) {
            o.raw(100, "AcDbArc");
            o.num(50, degrees(e.startangle));
            o.num(51, degrees(e.endangle));
        }
        own(e);
        xdata(e);
        break;
    }
    case EntityKind::Ellipse:
        common(e, "ELLIPSE", h, owner, "AcDbEllipse");
        o.point(10, e.p1);
        o.point(11, e.p2);
        o.point(210, e.normal);
        o.num(40, e.ratio);
        // Unlike an arc's angles, an ellipse's parameters are in radians in DXF, so they are not
        // converted.
        o.num(41, e.startangle);
        o.num(42, e.endangle);
        own(e);
        xdata(e);
        break;
    case EntityKind::Text:
        common(e, "TEXT", h, owner, "AcDbText");
        textgroups(e);
        own(e);
        // A TEXT carries its subclass marker twice, and the vertical alignment belongs behind the
        // second one.
        o.raw(100, "AcDbText");
        if (e.valign != 0) o.integer(73, e.valign);
        xdata(e);
        break;
    case EntityKind::MText: {
        common(e, "MTEXT", h, owner, "AcDbMText");
        o.point(10, e.p1);
        o.num(40, e.height);
        // For this kind the radius field holds the width of the text frame.
        o.num(41, e.radius);
        placed(e, 71);
        std::string_view t = e.text;
        // Long text is split: pieces of 250 go to group 3, the rest to group 1. A text of 600
        // gives 250, 250 and 100; one of exactly 250 goes to group 1 whole.
        while (t.size() > 250) {
            o.text(3, t.substr(0, 250));
            t.remove_prefix(250);
        }
        o.text(1, t);
        o.text(7, e.style);
        if (e.rotation != 0) o.num(50, degrees(e.rotation));
        own(e, {71});
        xdata(e);
        break;
    }
    case EntityKind::Leader: {
        common(e, "LEADER", h, owner, "AcDbLeader");
        placed(e, 3);
        o.integer(71, e.arrow ? 1 : 0);
        o.integer(72, e.spline ? 1 : 0);
        // One whose annotation is gone has none.
        const auto kept = keptgroups(e, 2);
        if (std::any_of(kept.begin(), kept.end(), [&](const Group& g) { return g.code == 340 && dangling(g); }))
            o.raw(73, writtendefault(e.kind, 73));
        else
            placed(e, 73);
        placed(e, 74);
        placed(e, 75);
        placed(e, 40);
        placed(e, 41);
        o.integer(76, static_cast<long long>(e.vertices.size()));
        for (const auto& v : e.vertices) o.point(10, {v.x, v.y, v.z});
        // The codes listed were written above at their places, so they are named here to keep them
        // from coming out twice.
        own(e, {3, 73, 74, 75, 40, 41});
        // The arrow size travels as a dimension-style override.
        bool own = false;
        for (const auto& x : e.xdata) own = own || samefold1252(x.app, "ACAD");
        // Data already there under ACAD is written by xdata() as it is, since an application may
        // appear just once. Otherwise an override is made: 1070 names the style's group 41, the
        // arrow size, and 1040 gives its value.
        if (!own) {
            o.raw(1001, "ACAD");
            o.raw(1000, "DSTYLE");
            o.raw(1002, "{");
            o.integer(1070, 41);
            o.num(1040, e.arrowsize);
            o.raw(1002, "}");
        }
        xdata(e);
        break;
    }
    case EntityKind::Point:
        common(e, "POINT", h, owner, "AcDbPoint");
        o.point(10, e.p1);
        own(e);
        xdata(e);
        break;
    case EntityKind::Insert: {
        common(e, "INSERT", h, owner, "AcDbBlockReference");
        const bool attributed = !e.attributes().empty();
        if (attributed) o.integer(66, 1);
        o.text(2, e.block());
        o.point(10, e.p1);
        if (e.scale.x != 1) o.num(41, e.scale.x);
        if (e.scale.y != 1) o.num(42, e.scale.y);
        if (e.scale.z != 1) o.num(43, e.scale.z);
        if (e.rotation != 0) o.num(50, degrees(e.rotation));
        own(e);
        xdata(e);
        // Without attributes no 66 was written, so a SEQEND must not follow either.
        if (!attributed) break;
        startsubobjects(e);
        for (const Entity& a : e.attributes()) attribute(a, h);
        seqend(e, h);
        break;
    }
    case EntityKind::Unknown: {
        o.raw(0, e.EntityType());
        o.handle(5, h);
        o.handle(330, owner);
        std::span<const Group> gs = e.raw();
        // The type has just been written; a second group 0 would start another entity.
        if (!gs.empty() && gs.front().code == 0) gs = gs.subspan(1);
        const std::string type = e.EntityType();
        linked(gs, type == "HATCH" || type == "MPOLYGON");
        xdata(e);
        break;
    }
    }
}

}  // namespace platform::dxfdetail
