// The DXF writer's entities: each kind's groups from the engine's fields,
// with what was kept of them from the file they were read from.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/drawing/dxf/dxfwriter.h"
#include "platform/drawing/ocs.h"

namespace platform::dxfdetail {

namespace {

constexpr double pi = std::numbers::pi;

double degrees(double r) {
    double d = r * 180 / pi;
    return d;
}

bool plusz(Point3 n) { return ocs::plusz(n); }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Degrees mirrored back, without the last digit's noise of the way
// there: 30, not 29.99999999999997.
double tidy(double d) {
    const double r = std::round(d * 1e9) / 1e9;
    return std::abs(r - d) < 1e-9 ? r : d;
}

// An angle of the drawing's plane in degrees of the entity's own: seen
// from behind, mirrored (the inverse of the reader's).
double ocsdegrees(double r, Point3 normal) { return frombehind(normal) ? tidy(180 - degrees(r)) : degrees(r); }

// A vertex in its polyline's plane, its arc turning as it turns there.
Vertex ocsvertex(const Vertex& v, Point3 normal) {
    Vertex w = v;
    const Point3 p = ocs::toobject({v.x, v.y, v.z}, normal);
    w.x = p.x;
    w.y = p.y;
    w.z = p.z;
    if (frombehind(normal)) w.bulge = -v.bulge;
    return w;
}

// The groups of an entity kept as read that lacks subclass markers, with
// them: its links first, then the entity's marker and its common groups,
// then its kind's marker (where it has one of its own) and the rest.
std::vector<Group> withmarkers(std::span<const Group> gs, std::string_view type) {
    static constexpr std::pair<std::string_view, std::string_view> kinds[] = {
        {"SPLINE", "AcDbSpline"}, {"SOLID", "AcDbTrace"},  {"TRACE", "AcDbTrace"}, {"3DFACE", "AcDbFace"},
        {"RAY", "AcDbRay"},       {"XLINE", "AcDbXline"},  {"HATCH", "AcDbHatch"}, {"SHAPE", "AcDbShape"},
    };
    auto commongroup = [](int code) {
        switch (code) {
        case 6: case 8: case 48: case 60: case 62: case 67: case 92: case 160: case 284: case 310: case 347:
        case 348: case 370: case 380: case 390: case 410: case 420: case 430: case 440: return true;
        default: return false;
        }
    };
    std::vector<Group> out;
    out.reserve(gs.size() + 2);
    std::size_t i = 0;
    for (bool inlinks = false; i < gs.size() && (inlinks || gs[i].code == 102); ++i) {
        if (gs[i].code == 102) inlinks = !gs[i].value.empty() && gs[i].value[0] == '{';
        out.push_back(gs[i]);
    }
    out.emplace_back(100, "AcDbEntity");
    for (; i < gs.size() && commongroup(gs[i].code); ++i) out.push_back(gs[i]);
    for (auto [kind, marker] : kinds)
        if (type == kind) out.emplace_back(100, std::string(marker));
    if (type != "DIMENSION") {
        out.insert(out.end(), gs.begin() + static_cast<std::ptrdiff_t>(i), gs.end());
        return out;
    }
    // A dimension's common groups, then those of its kind (by the low bits
    // of its type) under that kind's marker.
    static constexpr std::string_view dimkinds[] = {"AcDbAlignedDimension",      "AcDbAlignedDimension",
                                                    "AcDb2LineAngularDimension", "AcDbDiametricDimension",
                                                    "AcDbRadialDimension",       "AcDb3PointAngularDimension",
                                                    "AcDbOrdinateDimension",     "AcDbAlignedDimension"};
    int dimtype = 0;
    for (std::size_t k = i; k < gs.size(); ++k)
        if (gs[k].code == 70) dimtype = static_cast<int>(std::strtol(gs[k].value.c_str(), nullptr, 10)) & 7;
    auto ownkind = [](int code) { return (code >= 13 && code <= 16) || (code >= 23 && code <= 26) || (code >= 33 && code <= 36) || code == 40; };
    out.emplace_back(100, "AcDbDimension");
    std::vector<Group> own, xdata;
    for (std::size_t k = i; k < gs.size(); ++k) {
        const int code = gs[k].code;
        if (code >= 1000) xdata.push_back(gs[k]);  // extended data stays last
        else if (ownkind(code) || code == 50 || code == 52) own.push_back(gs[k]);
        else out.push_back(gs[k]);
    }
    out.emplace_back(100, std::string(dimkinds[dimtype]));
    out.insert(out.end(), own.begin(), own.end());
    // Readers take a turned one's angle before its empty marker, as
    // other programs write it.
    if (dimtype == 0) out.emplace_back(100, "AcDbRotatedDimension");
    out.insert(out.end(), xdata.begin(), xdata.end());
    return out;
}

}  // namespace

void Writer::xdata(const Entity& e) {
    for (const auto& x : e.xdata) {
        o.text(1001, x.app);
        for (const auto& g : x.groups) {
            if (g.code == 1000 || g.code == 1002 || g.code == 1003 || g.code == 1005) o.text(g.code, g.value);
            else o.raw(g.code, g.value);
        }
    }
}

// A leader's arrow size travels as its own dimension-style override
// (DIMASZ, 41): its override list is written as read, the size in it
// where it has one, and added where the size is not its style's.
void Writer::leaderxdata(const Entity& e) {
    auto near = [](double a, double b) { return std::abs(a - b) <= 1e-12 * std::max({1.0, std::abs(a), std::abs(b)}); };
    const bool own = !near(e.arrowsize, leaderstylearrow(doc, e));
    auto override = [&] {
        o.integer(1070, 41);
        o.num(1040, e.arrowsize);
    };
    bool written = false;  // the size, in a list read
    for (const auto& x : e.xdata) {
        o.text(1001, x.app);
        const bool acad = samefold1252(x.app, "ACAD");
        int depth = 0;
        bool dstyle = false;  // in the override list
        const auto& gs = x.groups;
        for (std::size_t i = 0; i < gs.size(); ++i) {
            const Group& g = gs[i];
            if (acad && g.code == 1000 && depth == 0) dstyle = trimmed(g.value) == "DSTYLE";
            if (g.code == 1002) depth += trimmed(g.value) == "{" ? 1 : -1;
            if (dstyle && depth == 0 && g.code == 1002) {
                if (!written && own) override();
                written = true;
                dstyle = false;
            }
            if (dstyle && depth == 1 && g.code == 1070 && trimmed(g.value) == "41" && i + 1 < gs.size() &&
                gs[i + 1].code == 1040) {
                o.raw(1070, g.value);
                const Group& size = gs[++i];
                if (near(std::strtod(std::string(size.value).c_str(), nullptr), e.arrowsize)) o.raw(1040, size.value);
                else o.num(1040, e.arrowsize);
                written = true;
                continue;
            }
            if (g.code == 1000 || g.code == 1002 || g.code == 1003 || g.code == 1005) o.text(g.code, g.value);
            else o.raw(g.code, g.value);
        }
        if (acad && !written && own) {
            o.raw(1000, "DSTYLE");
            o.raw(1002, "{");
            override();
            o.raw(1002, "}");
            written = true;
        }
    }
    if (written || !own) return;
    o.raw(1001, "ACAD");
    o.raw(1000, "DSTYLE");
    o.raw(1002, "{");
    override();
    o.raw(1002, "}");
}

void Writer::vertex(const Entity& e, const Vertex& drawn, std::uint64_t owner, bool three) {
    const Vertex v = three ? drawn : ocsvertex(drawn, e.normal);
    o.raw(0, "VERTEX");
    o.handle(5, subhandle());
    o.handle(330, owner);
    o.raw(100, "AcDbEntity");
    o.text(8, e.layer);
    o.raw(100, "AcDbVertex");
    o.raw(100, three ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
    o.point(10, {v.x, v.y, three ? v.z : 0});
    if (!three) {
        if (v.startwidth != 0) o.num(40, v.startwidth);
        if (v.endwidth != 0) o.num(41, v.endwidth);
        if (v.bulge != 0) o.num(42, v.bulge);
    }
    o.integer(70, three ? 32 : 0);
}

void Writer::seqend(const Entity& e, std::uint64_t owner, std::uint64_t handle) {
    o.raw(0, "SEQEND");
    o.handle(5, handle != 0 ? handle : subhandle());
    o.handle(330, owner);
    o.raw(100, "AcDbEntity");
    o.text(8, e.layer);
}

void Writer::lwpolyline(const Entity& e, std::uint64_t h, std::uint64_t owner) {
    common(e, "LWPOLYLINE", h, owner, "AcDbPolyline");
    o.integer(90, static_cast<long long>(e.vertices.size()));
    o.integer(70, e.closed ? 1 : 0);
    const double elevation = e.vertices.empty() ? 0 : ocs::toobject({e.vertices[0].x, e.vertices[0].y, e.vertices[0].z}, e.normal).z;
    if (elevation != 0) o.num(38, elevation);
    // The constant width is kept beside the vertices' own widths, which
    // readers take over it.
    bool widths = false;
    for (const auto& v : e.vertices) widths = widths || v.startwidth != 0 || v.endwidth != 0;
    if (e.constwidth != 0) o.num(43, e.constwidth);
    for (const auto& drawn : e.vertices) {
        const Vertex v = ocsvertex(drawn, e.normal);
        o.num(10, v.x);
        o.num(20, v.y);
        if (widths) {
            o.num(40, v.startwidth);
            o.num(41, v.endwidth);
        }
        if (v.bulge != 0) o.num(42, v.bulge);
    }
    if (!plusz(e.normal)) o.point(210, e.normal);
    own(e);
    xdata(e);
}

// The groups a text and an insert's attribute share, from the
// insertion point to the alignment point.
void Writer::textgroups(const Entity& t) {
    o.point(10, ocs::toobject(t.p1, t.normal));
    o.num(40, t.height);
    o.text(1, t.text);
    const double rotation = ocsdegrees(t.rotation, t.normal);
    if (rotation != 0) o.num(50, rotation);
    if (t.widthfactor != 1) o.num(41, t.widthfactor);
    o.text(7, t.style);
    if (t.halign != 0) o.integer(72, t.halign);
    if (t.halign != 0 || t.valign != 0) o.point(11, ocs::toobject(t.p2, t.normal));
    if (!plusz(t.normal)) o.point(210, t.normal);
}

// An insert's attribute: a text, then its own groups (tag, flags and
// what else it was read with) after its subclass.
void Writer::attribute(const Entity& a, std::uint64_t owner, std::uint64_t handle) {
    common(a, "ATTRIB", handle != 0 ? handle : subhandle(), owner, "AcDbText", false);
    textgroups(a);
    const std::span<const Group> raw(a.raw());
    const std::size_t links = attributelinks(a).size();
    const auto own = raw.subspan(links == 0 ? 0 : std::min(raw.size(), links + 1));
    // Its text's groups kept as read stand with its text's.
    const auto embedded = std::find_if(own.begin(), own.end(), [](const Group& g) { return g.code == 101; });
    for (auto g = own.begin(); g != embedded; ++g)
        if (attributetextgroup(g->code)) o.raw(g->code, g->value);
    o.raw(100, "AcDbAttribute");
    bool valign = a.valign == 0;
    for (auto g = own.begin(); g != own.end(); ++g) {
        if (g < embedded && attributetextgroup(g->code)) continue;
        if (g->code == 101 && !valign) {
            o.integer(74, a.valign);
            valign = true;
        }
        if (g->code == 1 || g->code == 2 || g->code == 3) o.text(g->code, g->value);
        else o.raw(g->code, g->value);
    }
    if (!valign) o.integer(74, a.valign);
    xdata(a);
}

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
    case EntityKind::Region:
        lwpolyline(e, h, owner);
        break;
    case EntityKind::Polyline2d:
    case EntityKind::Polyline3d: {
        bool three = e.kind == EntityKind::Polyline3d;
        common(e, "POLYLINE", h, owner, three ? "AcDb3dPolyline" : "AcDb2dPolyline");
        o.integer(66, 1);
        // A 2D polyline's elevation is its vertices' height in its plane.
        const double elevation = three || e.vertices.empty() ? 0 : ocsvertex(e.vertices[0], e.normal).z;
        o.point(10, {0, 0, elevation});
        o.integer(70, (e.closed ? 1 : 0) | (three ? 8 : 0));
        if (!three && !plusz(e.normal)) o.point(210, e.normal);
        own(e);
        xdata(e);
        startsubobjects(e);
        for (const auto& v : e.vertices) vertex(e, v, h, three);
        seqend(e, h);
        break;
    }
    case EntityKind::Solid3d: {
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
            for (std::size_t i = 0; i < f.size() && i < 4; ++i) o.integer(71 + static_cast<int>(i), f[i] + 1);
        }
        seqend(e, h);
        break;
    }
    case EntityKind::Circle:
    case EntityKind::Arc: {
        bool arc = e.kind == EntityKind::Arc;
        common(e, arc ? "ARC" : "CIRCLE", h, owner, "AcDbCircle");
        o.point(10, ocs::toobject(e.p1, e.normal));
        o.num(40, e.radius);
        if (!plusz(e.normal)) o.point(210, e.normal);
        if (arc) {
            // Seen from behind, the arc runs from its end's mirror image.
            o.raw(100, "AcDbArc");
            const bool behind = frombehind(e.normal);
            o.num(50, ocsdegrees(behind ? e.endangle : e.startangle, e.normal));
            o.num(51, ocsdegrees(behind ? e.startangle : e.endangle, e.normal));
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
        o.num(41, e.startangle);
        o.num(42, e.endangle);
        own(e);
        xdata(e);
        break;
    case EntityKind::Text:
        common(e, "TEXT", h, owner, "AcDbText");
        textgroups(e);
        own(e);
        o.raw(100, "AcDbText");
        if (e.valign != 0) o.integer(73, e.valign);
        xdata(e);
        break;
    case EntityKind::MText: {
        common(e, "MTEXT", h, owner, "AcDbMText");
        o.point(10, e.p1);
        o.num(40, e.height);
        o.num(41, e.radius);
        placed(e, 71);
        std::string_view t = e.text;
        while (t.size() > 250) {
            o.text(3, t.substr(0, 250));
            t.remove_prefix(250);
        }
        o.text(1, t);
        o.text(7, e.style);
        if (plusz(e.normal)) {
            if (e.rotation != 0) o.num(50, degrees(e.rotation));
        } else {
            // Its direction in the drawing's coordinates: readers differ on
            // the plane an angle of a text in another plane is in.
            o.point(11, {std::cos(e.rotation), std::sin(e.rotation), 0});
            o.point(210, e.normal);
        }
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
        own(e, {3, 73, 74, 75, 40, 41});
        leaderxdata(e);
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
        o.point(10, ocs::toobject(e.p1, e.normal));
        // Seen from behind, the block's X and Z scales are the other way
        // round and its angle turns the other way (the reader's inverse).
        const bool behind = frombehind(e.normal);
        const Point3 scale = behind ? Point3{-e.scale.x, e.scale.y, -e.scale.z} : e.scale;
        double rotation = degrees(e.rotation);
        if (behind) rotation = tidy(rotation > 180 ? 360 - rotation : -rotation);
        if (scale.x != 1) o.num(41, scale.x);
        if (scale.y != 1) o.num(42, scale.y);
        if (scale.z != 1) o.num(43, scale.z);
        if (rotation != 0) o.num(50, rotation);
        if (!plusz(e.normal)) o.point(210, e.normal);
        own(e);
        xdata(e);
        if (!attributed) break;
        startsubobjects(e);
        for (const Entity& a : e.attributes()) attribute(a, h, keptattributehandle(e, a));
        seqend(e, h, keepsseqend(e) ? e.filesubhandle() : 0);
        break;
    }
    case EntityKind::Unknown: {
        o.raw(0, e.EntityType());
        o.handle(5, h);
        o.handle(330, owner);
        std::span<const Group> gs = e.raw();
        if (!gs.empty() && gs.front().code == 0) gs = gs.subspan(1);
        const std::string type = e.EntityType();
        // One written tersely, without subclass markers (as R12 has it),
        // gets those a 2000 file requires: the entity's, and its kind's
        // where it has one.
        std::vector<Group> marked;
        if (std::none_of(gs.begin(), gs.end(), [](const Group& g) { return g.code == 100; })) {
            marked = withmarkers(gs, type);
            gs = marked;
        }
        const bool hatch = type == "HATCH" || type == "MPOLYGON";
        // Its layer as the engine holds it (one given here, an inserted
        // drawing's, replaces the one read).
        const auto layer = std::find_if(gs.begin(), gs.end(), [](const Group& g) { return g.code == 8; });
        if (layer == gs.end()) {
            linked(gs, hatch);
        } else {
            const std::size_t at = static_cast<std::size_t>(layer - gs.begin());
            linked(gs.first(at), hatch);
            o.text(8, e.layer);
            linked(gs.subspan(at + 1), hatch);
        }
        xdata(e);
        break;
    }
    }
}

}  // namespace platform::dxfdetail
