// Moving, turning, scaling and mirroring the entities kept as read:
// each known kind's groups turned by their class (points, vectors,
// lengths and angles), a hatch's loops and pattern, a multileader's
// context, and a dimension with its picture's block.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drawing/drawing.h"
#include "platform/drawing/drawingedits.h"
#include "platform/drawing/entitytransformsdetail.h"
#include "platform/drawing/ocs.h"

namespace platform::transformdetail {

namespace {

// How a group of a kept kind changes.
enum class Role : std::uint8_t {
    World,      // a point in the drawing's coordinates
    Object,     // a point in the plane of its extrusion
    Vector,     // a direction with a length, turned and scaled
    Direction,  // a direction of length 1
    Degrees,    // an angle in its plane, in degrees
    Length,     // scaled
    Thickness,  // along the extrusion
    Plane,      // the extrusion of an entity in its plane
    Axis,       // an extrusion that only turns
};

// A class of a kind's groups that change alike: the codes (in one
// subclass, "" any) of its points, its vectors, or its lengths or angles.
// An older file's entity has no subclass markers: its groups are each
// kind's own.
struct GroupClass {
    std::string_view subclass;
    Role role;
    std::array<int, 4> codes;  // 0 past the last
    bool holds(int code, std::string_view in) const {
        return code != 0 && (subclass.empty() || in.empty() || subclass == in) &&
               std::find(codes.begin(), codes.end(), code) != codes.end();
    }
};

// What other programs (and the DXF reference) say each group of a kind
// holds.
constexpr GroupClass splinegroups[] = {
    {"AcDbSpline", Role::World, {10, 11}},  {"AcDbSpline", Role::Vector, {12, 13}},
    {"AcDbSpline", Role::Axis, {210}},      {"AcDbHelix", Role::World, {10, 11}},
    {"AcDbHelix", Role::Vector, {12}},      {"AcDbHelix", Role::Length, {40, 42}},
};
constexpr GroupClass solidgroups[] = {
    {"", Role::Object, {10, 11, 12, 13}}, {"", Role::Thickness, {39}}, {"", Role::Plane, {210}}};
constexpr GroupClass facegroups[] = {{"", Role::World, {10, 11, 12, 13}}};
constexpr GroupClass meshgroups[] = {{"AcDbSubDMesh", Role::World, {10}}};
constexpr GroupClass imagegroups[] = {{"", Role::World, {10}}, {"", Role::Vector, {11, 12}}};
constexpr GroupClass endlessgroups[] = {{"", Role::World, {10}}, {"", Role::Direction, {11}}};
// A shape's 41 is its width relative to its size (40): not a length.
constexpr GroupClass shapegroups[] = {{"", Role::World, {10}},   {"", Role::Length, {40}},
                                      {"", Role::Degrees, {50}}, {"", Role::Thickness, {39}},
                                      {"", Role::Plane, {210}}};
constexpr GroupClass tolerancegroups[] = {{"", Role::World, {10}}, {"", Role::Vector, {11}}, {"", Role::Plane, {210}}};
// An attribute definition's text (not its embedded multi-line text's).
// A newer writer repeats its alignment point in its own subclass.
constexpr GroupClass attdefgroups[] = {
    {"AcDbText", Role::Object, {10, 11}}, {"AcDbText", Role::Length, {40}},   {"AcDbText", Role::Degrees, {50}},
    {"AcDbText", Role::Thickness, {39}},  {"AcDbText", Role::Plane, {210}},
    {"AcDbAttributeDefinition", Role::Object, {11}}};
constexpr GroupClass multilinegroups[] = {{"", Role::World, {10, 11}},
                                          {"", Role::Direction, {12, 13}},
                                          {"", Role::Length, {40, 41, 42}},
                                          {"", Role::Axis, {210}}};
// A dimension's points: its definition points in the drawing's
// coordinates, its text's and its clones' places in its plane; then each
// kind's own.
constexpr GroupClass dimensiongroups[] = {
    {"AcDbDimension", Role::World, {10}},      {"AcDbDimension", Role::Object, {11, 12}},
    {"AcDbDimension", Role::Degrees, {51, 53}}, {"AcDbDimension", Role::Plane, {210}},
    {"", Role::World, {13, 14, 15}},
};
// A linear dimension's angle is written before its AcDbRotatedDimension
// marker by every writer seen, after it by a few: either.
constexpr GroupClass lineardimensiongroups[] = {
    {"", Role::Object, {16}}, {"", Role::Degrees, {50}}, {"", Role::Length, {40}}};
constexpr GroupClass arcdimensiongroups[] = {{"", Role::World, {16, 17}}};
constexpr GroupClass radialdimensiongroups[] = {{"", Role::Length, {40}}};

struct KeptKind {
    std::string_view type;
    std::span<const GroupClass> groups;
    std::span<const GroupClass> own = {};  // after those, a dimension kind's
};

constexpr KeptKind keptkinds[] = {
    {"SPLINE", splinegroups},
    {"HELIX", splinegroups},
    {"SOLID", solidgroups},
    {"TRACE", solidgroups},
    {"3DFACE", facegroups},
    {"MESH", meshgroups},
    {"IMAGE", imagegroups},
    {"WIPEOUT", imagegroups},
    {"RAY", endlessgroups},
    {"XLINE", endlessgroups},
    {"SHAPE", shapegroups},
    {"TOLERANCE", tolerancegroups},
    {"MLINE", multilinegroups},
    {"ATTDEF", attdefgroups},
    {"DIMENSION", dimensiongroups, lineardimensiongroups},
    {"ARC_DIMENSION", dimensiongroups, arcdimensiongroups},
    {"LARGE_RADIAL_DIMENSION", dimensiongroups, radialdimensiongroups},
};

// The extrusion an entity's groups name (up to its extended data).
Point3 keptnormal(const Keptgroups& g, std::size_t from = 0) {
    Point3 n{0, 0, 1};
    for (std::size_t i = from; i < g.size() && g[i].code != 1001; ++i) {
        if (g[i].code == 210) n.x = groupnumber(g[i]);
        else if (g[i].code == 220) n.y = groupnumber(g[i]);
        else if (g[i].code == 230) n.z = groupnumber(g[i]);
    }
    return n;
}

// Past the common groups (the first subclass marker after AcDbEntity;
// an older file's entities have none, their groups all their own).
std::size_t owngroups(const Keptgroups& g) {
    for (std::size_t i = 0; i < g.size(); ++i)
        if (g[i].code == 100 && trimmed(g[i].value) != "AcDbEntity") return i;
    return 1;
}

// Puts a point's three groups in at the place.
void insertpoint(Keptgroups& raw, std::size_t at, int code, Point3 p) {
    Keptgroups point(raw.get_allocator());
    for (auto [c, v] : {std::pair{code, p.x}, {code + 10, p.y}, {code + 20, p.z}}) {
        Group& q = point.emplace_back(c, "0");
        setnumber(q, v);
    }
    raw.insert(raw.begin() + static_cast<std::ptrdiff_t>(std::min(at, raw.size())), point.begin(), point.end());
}

// Applies the transform to each class of the kind's groups from the
// first (where two classes hold a group, the later); the extrusion's
// groups are written last, the others read it as it was.
void applyclasses(Keptgroups& raw, std::size_t from, const KeptKind& kind, const Xform& t, Point3 normal,
                  Point3 plane) {
    Groups g{raw};
    const Planes p{t, normal, plane};
    // The last of the kind's classes that pass.
    auto last = [&kind](auto&& passes) {
        const GroupClass* found = nullptr;
        for (auto classes : {kind.groups, kind.own})
            for (const GroupClass& k : classes)
                if (passes(k)) found = &k;
        return found;
    };
    std::string_view subclass;
    bool planeseen = false;
    // An embedded object (from its 101) is its own.
    for (std::size_t i = from; i < raw.size() && raw[i].code != 1001 && raw[i].code != 101; ++i) {
        const int c = raw[i].code;
        if (c == 100) {
            subclass = trimmed(raw[i].value);
            continue;
        }
        const GroupClass* k = last([&](const GroupClass& x) { return x.holds(c, subclass); });
        if (!k) continue;
        switch (k->role) {
        case Role::World: g.put(i, t.point(g.get(i)), true); break;
        case Role::Object: g.put(i, p.point(g.get(i)), false); break;
        case Role::Vector: g.put(i, t.vector(g.get(i)), true); break;
        case Role::Direction: {
            const Point3 v = t.vector(g.get(i));
            g.put(i, length(v) > 0 ? (1 / length(v)) * v : v, true);
            break;
        }
        case Role::Degrees: g.setdegrees(i, p.angle(g.degrees(i))); break;
        case Role::Length: g.scale(i, t.s); break;
        case Role::Thickness: g.set(i, p.along(g.num(i))); break;
        case Role::Plane:
            g.put(i, plane, true);
            planeseen = true;
            break;
        case Role::Axis: g.put(i, ocs::unit(t.turned(g.get(i))), true); break;
        }
    }
    // One in the drawing's plane may have left its extrusion out: a
    // mirror gives it one (in its subclass, at the end).
    const GroupClass* planeclass = last([](const GroupClass& x) { return x.role == Role::Plane; });
    if (!planeclass || planeseen || ocs::plusz(plane)) return;
    std::size_t at = from;
    bool in = planeclass->subclass.empty();
    for (; at < raw.size() && raw[at].code != 1001; ++at) {
        if (raw[at].code != 100) continue;
        if (in && !planeclass->subclass.empty()) break;
        in = in || trimmed(raw[at].value) == planeclass->subclass;
    }
    insertpoint(raw, at, 210, plane);
}

// A dimension's type: the low bits of its flags.
int dimensiontype(const Keptgroups& raw, std::size_t from) {
    std::string_view subclass;
    for (std::size_t i = from; i < raw.size() && raw[i].code != 1001; ++i) {
        if (raw[i].code == 100) subclass = trimmed(raw[i].value);
        if (raw[i].code == 70 && (subclass.empty() || subclass == "AcDbDimension")) return groupinteger(raw[i]) & 7;
    }
    return 0;
}

// A linear dimension's angle left out is 0: one is given, to be turned,
// before its rotated marker as other programs write it (else after its
// last point).
void givelinearangle(Keptgroups& raw, std::size_t from) {
    std::size_t at = 0;
    for (std::size_t i = from; i < raw.size() && raw[i].code != 1001; ++i) {
        if (raw[i].code == 50) return;
        if (raw[i].code == 100 && trimmed(raw[i].value) == "AcDbRotatedDimension") at = i;
        else if (!at && (raw[i].code == 14 || raw[i].code == 24 || raw[i].code == 34)) at = i + 1;
    }
    if (at) raw.insert(raw.begin() + static_cast<std::ptrdiff_t>(at), Group(50, "0"));
}

// A mirrored angular dimension measures from its other line: an angle
// runs anticlockwise from its first line to its second, and a mirror
// turns it the other way round.
void swapangularlines(Keptgroups& raw, std::size_t from, std::string_view type, int dimtype) {
    const bool twolines = type == "DIMENSION" && dimtype == 2;
    if (!(twolines || (type == "DIMENSION" && dimtype == 5) || type == "ARC_DIMENSION")) return;
    Groups g{raw};
    std::size_t at[4] = {0, 0, 0, 0};  // 13, 14, 15, 10
    for (std::size_t i = from; i < raw.size() && raw[i].code != 1001; ++i) {
        const int c = raw[i].code;
        if (c == 13 && !at[0]) at[0] = i;
        else if (c == 14 && !at[1]) at[1] = i;
        else if (c == 15 && !at[2]) at[2] = i;
        else if (c == 10 && !at[3]) at[3] = i;
    }
    // Points swapped as they were written (none gains a group).
    auto swap = [&](std::size_t a, std::size_t b) {
        if (!a || !b) return;
        const Point3 p = g.get(a), q = g.get(b);
        g.put(a, q, false);
        g.put(b, p, false);
    };
    if (!twolines) {
        swap(at[0], at[1]);
        return;
    }
    // Its first line 13 to 14, its second 15 to 10.
    swap(at[0], at[2]);
    swap(at[1], at[3]);
}

// A hatch in its plane: the elevation, the boundary's loops (points,
// arcs' and ellipses' centres, axes and angles, splines' points and
// tangents), the pattern's lines (angle, base, offset, dashes) and scale,
// the seed points and the gradient's angle.
void transformhatch(Keptgroups& raw, std::size_t from, const Xform& t) {
    Groups g{raw};
    const Point3 normal = keptnormal(raw, from), plane = t.plane(normal);
    const Planes p{t, normal, plane};
    double elevation = 0;
    std::size_t i = from;
    // The elevation point, then the extrusion, to the count of loops.
    bool planeseen = false;
    std::size_t afterelevation = from;
    for (; i < raw.size() && raw[i].code != 91 && raw[i].code != 1001; ++i) {
        if (raw[i].code == 10) {
            const Point3 e = g.get(i);
            elevation = e.z;
            g.put(i, {0, 0, p.point({0, 0, elevation}).z}, false);
            afterelevation = i + (g.has(i + 1, 20) ? g.has(i + 2, 30) ? 3 : 2 : 1);
        } else if (raw[i].code == 210) {
            g.put(i, plane, true);
            planeseen = true;
        }
    }
    if (!planeseen && !ocs::plusz(plane)) {
        insertpoint(raw, afterelevation, 210, plane);
        i += 3;
    }
    auto point2 = [&](std::size_t k) {  // a point of the plane at the elevation
        const Point3 q = g.get(k);
        const Point3 n = p.point({q.x, q.y, elevation});
        g.set(k, n.x);
        if (g.has(k + 1, raw[k].code + 10)) g.set(k + 1, n.y);
    };
    auto vector2 = [&](std::size_t k) {
        const Point3 q = g.get(k);
        const Point3 n = p.vector({q.x, q.y, 0});
        g.set(k, n.x);
        if (g.has(k + 1, raw[k].code + 10)) g.set(k + 1, n.y);
    };
    enum { paths, pattern, seeds } at = paths;
    bool polyline = false;
    int edge = 0;
    std::size_t arcstart = 0;  // an arc edge's start angle, till its flag
    std::size_t arcend = 0;
    for (; i < raw.size() && raw[i].code != 1001; ++i) {
        const int c = raw[i].code;
        if (at == paths) {
            if (c == 92) {
                polyline = groupinteger(raw[i]) & 2;
                edge = 0;
            } else if (c == 72 && !polyline) {
                edge = groupinteger(raw[i]);
                arcstart = arcend = 0;
            } else if (c == 10 || (c == 11 && (edge == 1 || edge == 4))) {
                point2(i);
            } else if (c == 11 && edge == 3) {
                vector2(i);
            } else if ((c == 12 || c == 13) && edge == 4) {
                vector2(i);
            } else if (c == 40 && edge == 2) {
                g.scale(i, t.s);
            } else if (c == 50 && edge == 2) {
                arcstart = i;
            } else if (c == 51 && edge == 2) {
                arcend = i;
            } else if (c == 73 && edge == 2 && arcstart && arcend) {
                // Angles run the way the edge turns: a clockwise edge's
                // stand mirrored.
                const bool ccw = groupinteger(raw[i]) != 0;
                const double a0 = g.degrees(arcstart), a1 = g.degrees(arcend);
                const bool whole = std::abs(std::abs(a1 - a0) - 2 * pi) < 1e-9;
                double b0 = ccw ? p.angle(a0) : -p.angle(-a0);
                double b1 = ccw ? p.angle(a1) : -p.angle(-a1);
                g.setdegrees(arcstart, b0);
                if (whole) g.set(arcend, g.num(arcstart) + 360);
                else g.setdegrees(arcend, b1);
                arcstart = arcend = 0;
            } else if (c == 75) {
                at = pattern;
            }
        } else if (at == pattern) {
            if (c == 52 || c == 53) g.setdegrees(i, p.angle(g.degrees(i)));
            else if (c == 41 || c == 49) g.scale(i, t.s);
            else if (c == 43) {
                const Point3 q{g.num(i), g.has(i + 1, 44) ? g.num(i + 1) : 0, elevation};
                const Point3 n = p.point(q);
                g.set(i, n.x);
                if (g.has(i + 1, 44)) g.set(i + 1, n.y);
            } else if (c == 45) {
                const Point3 n = p.vector({g.num(i), g.has(i + 1, 46) ? g.num(i + 1) : 0, 0});
                g.set(i, n.x);
                if (g.has(i + 1, 46)) g.set(i + 1, n.y);
            } else if (c == 98) {
                at = seeds;
            }
        } else if (c == 10) {
            point2(i);
        } else if (c == 460) {
            g.set(i, p.angle(g.num(i)));
        }
    }
}

// A multileader: its context's sizes, base point and plane; its text's
// place, direction, angle and widths; its block's place, extrusion,
// scales, turn and matrix; each leader's last point, dogleg and breaks;
// each leader line's points and breaks; the entity's own copies of them.
void transformmultileader(Keptgroups& raw, std::size_t from, const Xform& t) {
    Groups g{raw};
    int depth = 0;     // 1 in the context, 2 in a leader, 3 in a leader's line
    int content = 0;   // in the context: 1 its text's groups, 2 its block's
    Point3 textnormal{0, 0, 1};
    Placement block;
    bool hasblock = false;
    double blockrotation = 0;
    Point3 blockscale{1, 1, 1};
    std::size_t leaderdir = 0;  // a leader's dogleg direction, till its length
    std::array<std::size_t, 16> matrix{};
    std::size_t matrixcount = 0;
    // The extrusions first: the text's and the block's angles are in them.
    for (std::size_t i = from; i < raw.size() && raw[i].code != 1001; ++i) {
        const int c = raw[i].code;
        const std::string_view v = trimmed(raw[i].value);
        if (c == 300 && v == "CONTEXT_DATA{") depth = 1;
        else if (c == 301) break;
        else if (c == 302 && v == "LEADER{") depth = 2;
        else if (c == 303) depth = 1;
        else if (depth == 1 && c == 290) content = groupinteger(raw[i]) ? 1 : 0;
        else if (depth == 1 && c == 296) content = groupinteger(raw[i]) ? 2 : 0;
        else if (depth == 1 && content == 1 && c == 11) textnormal = g.get(i);
        else if (depth == 1 && content == 2 && c == 14) block.normal = g.get(i);
        else if (depth == 1 && content == 2 && c == 16) block.scale = g.get(i);
        else if (depth == 1 && content == 2 && c == 46) block.rotation = g.num(i);
    }
    const Placement newblock = transformplacement(block, t);
    const Point3 textplane = t.plane(textnormal);
    depth = 0;
    content = 0;
    for (std::size_t i = from; i < raw.size() && raw[i].code != 1001; ++i) {
        const int c = raw[i].code;
        const std::string_view v = trimmed(raw[i].value);
        if (c == 300 && v == "CONTEXT_DATA{") {
            depth = 1;
            continue;
        }
        if (c == 302 && v == "LEADER{") {
            depth = 2;
            continue;
        }
        if (c == 304 && v == "LEADER_LINE{") {
            depth = 3;
            continue;
        }
        if (c == 305) {
            depth = 2;
            continue;
        }
        if (c == 303) {
            depth = 1;
            continue;
        }
        if (c == 301) {
            depth = 4;  // the entity's own groups
            continue;
        }
        switch (depth) {
        case 1:
            if (c == 290) content = groupinteger(raw[i]) ? 1 : 0;
            else if (c == 296) {
                content = groupinteger(raw[i]) ? 2 : 0;
                hasblock = hasblock || content == 2;
            } else if (c == 110) content = 0;  // the plane, past text and block
            if (content == 1) {
                if (c == 11) g.put(i, textplane, true);
                else if (c == 12) g.put(i, t.point(g.get(i)), true);
                else if (c == 13) g.put(i, ocs::unit(t.turned(g.get(i))), true);
                else if (c == 42) g.set(i, Planes{t, textnormal, textplane}.angle(g.num(i)));
                else if (c == 43 || c == 44 || c == 142 || c == 143 || c == 144) g.scale(i, t.s);
            } else if (content == 2) {
                if (c == 14) g.put(i, newblock.normal, true);
                else if (c == 15) g.put(i, t.point(g.get(i)), true);
                else if (c == 16) g.put(i, newblock.scale, true);
                else if (c == 46) g.set(i, newblock.rotation);
                else if (c == 47 && matrixcount < 16) matrix[matrixcount++] = i;
            } else {
                if (c == 10 || c == 110) g.put(i, t.point(g.get(i)), true);
                else if (c == 111 || c == 112) g.put(i, ocs::unit(t.turned(g.get(i))), true);
                else if (c == 40 || c == 41 || c == 140 || c == 145) g.scale(i, t.s);
                else if (c == 297) g.set(i, t.vector({0, 0, 1}).z < 0 ? 1 : 0);
            }
            break;
        case 2:
            if (c == 10 || c == 12 || c == 13) g.put(i, t.point(g.get(i)), true);
            else if (c == 11) leaderdir = i;
            else if (c == 40) {
                // The dogleg: its direction and length as one vector.
                const double len = g.num(i);
                Point3 dir = leaderdir ? g.get(leaderdir) : Point3{1, 0, 0};
                if (!(length(dir) > 0)) dir = {1, 0, 0};
                const Point3 dl = t.vector((len / length(dir)) * dir);
                if (leaderdir) g.put(leaderdir, length(dl) > 0 ? (1 / length(dl)) * dl : dl, true);
                g.set(i, length(dl));
                leaderdir = 0;
            }
            break;
        case 3:
            if (c == 10 || c == 11 || c == 12) g.put(i, t.point(g.get(i)), true);
            break;
        case 4:
            if (c == 41 || c == 42 || c == 45) g.scale(i, t.s);
            else if (c == 10 && hasblock) g.put(i, newblock.scale, true);
            else if (c == 43 && hasblock) g.set(i, newblock.rotation);
            break;
        default: break;
        }
    }
    (void)blockrotation;
    (void)blockscale;
    // The block's matrix (rows of four, the move last in each) after the
    // transform: its turn and scale, then its move.
    if (matrixcount == 16) {
        double m[16];
        for (int k = 0; k < 16; ++k) m[k] = g.num(matrix[static_cast<std::size_t>(k)]);
        const double l[3][4] = {{t.a, t.b, 0, t.tx}, {t.c, t.d, 0, t.ty}, {0, 0, t.s, t.tz}};
        double r[16];
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) {
                double v = 0;
                for (int k = 0; k < 3; ++k) v += l[row][k] * m[k * 4 + col];
                v += l[row][3] * m[12 + col];
                r[row * 4 + col] = v;
            }
        for (int col = 0; col < 4; ++col) r[12 + col] = m[12 + col];
        for (int k = 0; k < 16; ++k) g.set(matrix[static_cast<std::size_t>(k)], r[k]);
    }
}

// Whether anything but the entity names the block: another entity of
// the drawing or of a block, or what it keeps of its paper layouts.
bool sharedblock(const Document& doc, const Entity& self, std::string_view name) {
    FoldedNameEqual same;
    auto names = [&](const Entity& x) {
        if (&x == &self || x.deleted()) return false;
        if (x.kind == EntityKind::Insert) return same(x.block(), name);
        // Of the kinds kept as read only a dimension names its block.
        if (x.kind != EntityKind::Unknown || x.raw().empty() || !trimmed(x.raw().front().value).ends_with("DIMENSION"))
            return false;
        for (const Group& g : x.raw())
            if (g.code == 2) return same(trimmed(g.value), name);
        return false;
    };
    for (const Entity* x : doc.drawingorder())
        if (x && names(*x)) return true;
    for (const auto& b : doc.blocks())
        for (const auto& x : b->entities)
            if (names(*x)) return true;
    auto ingroups = [&](const std::vector<Group>& gs) {
        return std::any_of(gs.begin(), gs.end(),
                           [&](const Group& g) { return g.code == 2 && same(trimmed(g.value), name); });
    };
    if (ingroups(doc.kept.paperentities)) return true;
    for (const auto& l : doc.kept.layouts)
        if (ingroups(l.block)) return true;
    return false;
}

// A dimension's picture (the block it names, placed by its clones'
// point, shift) after a transform other than a move: the block's entities
// transformed where they stand in the drawing, the point then 0, so that
// the picture measures what the dimension now does. A block that another
// names too is copied under a name of its own first.
void transformdimensionblock(Entity& e, const Xform& t, Document& doc, Point3 shift) {
    Keptgroups& raw = e.raw();
    Groups g{raw};
    std::size_t name = 0;
    std::string_view subclass;
    for (std::size_t i = 1; i < raw.size() && raw[i].code != 1001; ++i) {
        if (raw[i].code == 100) subclass = trimmed(raw[i].value);
        if (raw[i].code == 2 && !name) name = i;
        if (raw[i].code == 12 && (subclass.empty() || subclass == "AcDbDimension")) {
            g.set(i, 0);
            if (g.has(i + 1, 22)) g.set(i + 1, 0);
            if (g.has(i + 1, 22) && g.has(i + 2, 32)) g.set(i + 2, 0);
        }
    }
    if (!name) return;
    BlockRecord* blk = doc.block(trimmed(raw[name].value));
    if (!blk) return;
    if (sharedblock(doc, e, blk->name)) {
        // A name of its own, as its kind's: *D and the first number free.
        const std::string prefix = blk->name.size() > 1 && blk->name[0] == '*' ? blk->name.substr(0, 2) : "*D";
        std::string fresh;
        for (std::size_t k = doc.blocks().size();; ++k) {
            fresh = prefix + std::to_string(k);
            if (!doc.block(fresh)) break;
        }
        std::vector<std::unique_ptr<Entity>> entities;
        for (const auto& x : blk->entities) entities.push_back(std::make_unique<Entity>(*x));
        const Point3 base = blk->base;
        BlockRecord& copy = doc.addblock(fresh);
        copy.base = base;
        for (auto& x : entities) {
            droplinks(*x);
            doc.addtoblock(copy, std::move(x));
        }
        raw[name].value.assign(fresh);
        blk = &copy;
    }
    // A dimension in a dimension's block (a damaged file's, naming its own
    // block) is transformed no deeper than a real drawing nests them.
    static thread_local int depth = 0;
    if (depth >= 4) return;
    struct Deeper {
        Deeper() { ++depth; }
        ~Deeper() { --depth; }
    } deeper;
    const Xform placed = t.after(shift);
    for (auto& x : blk->entities) transform(*x, placed, &doc);
    noteedit(doc);
}

}  // namespace

// Transforms an entity the engine keeps as read: the groups its kind's
// points, directions, angles and sizes are in, where its kind is known;
// one of another kind (a 3D solid's body, a table, an underlay, a proxy)
// stays as it is, as other programs leave it.
void transformkept(Entity& e, const Xform& t, Document* doc) {
    Keptgroups& raw = e.raw();
    if (raw.empty() || raw.front().code != 0) return;
    const std::string_view type = trimmed(raw.front().value);
    const std::size_t own = owngroups(raw);
    const Point3 normal = keptnormal(raw, own);
    bool known = true;
    if (type == "HATCH" || type == "MPOLYGON") {
        transformhatch(raw, own, t);
    } else if (type == "MULTILEADER" || type == "MLEADER") {
        transformmultileader(raw, own, t);
    } else {
        const KeptKind* kind = nullptr;
        for (const KeptKind& k : keptkinds)
            if (k.type == type) kind = &k;
        known = kind != nullptr;
        if (!kind) return;
        const bool dimension = type.ends_with("DIMENSION");
        // A dimension moved keeps its block where it is, placed by its
        // clones' point (given one where it had none).
        std::size_t textpoint = 0;
        bool clone = false;
        if (dimension)
            for (std::size_t i = own; i < raw.size() && raw[i].code != 1001; ++i) {
                if (raw[i].code == 11 && !textpoint) textpoint = i;
                if (raw[i].code == 12) clone = true;
            }
        Point3 shift;  // where the clones' point puts the block
        if (dimension && clone) {
            std::string_view subclass;
            for (std::size_t i = own; i < raw.size() && raw[i].code != 1001; ++i) {
                if (raw[i].code == 100) subclass = trimmed(raw[i].value);
                if (raw[i].code == 12 && (subclass.empty() || subclass == "AcDbDimension")) {
                    shift = ocs::toworld(Groups{raw}.get(i), normal);
                    break;
                }
            }
        }
        // A text's angle left out is 0: one is given, to be turned.
        if (type == "ATTDEF") {
            std::size_t at = raw.size();
            bool angle = false;
            std::string_view subclass;
            for (std::size_t i = own; i < raw.size() && raw[i].code != 1001; ++i) {
                if (raw[i].code == 100) subclass = trimmed(raw[i].value);
                if (subclass == "AcDbAttributeDefinition" || raw[i].code == 101) break;
                if (raw[i].code == 50) angle = true;
                if (raw[i].code == 40) at = i + 1;
            }
            if (!angle && at < raw.size()) raw.insert(raw.begin() + static_cast<std::ptrdiff_t>(at), Group(50, "0"));
        }
        // A dimension stays in the plane seen from above at a mirror, as
        // 2D CAD programs mirror one: its points and angles mirrored in
        // it, so that a reader taking its angle in the drawing's axes
        // measures what it did.
        Point3 plane = t.plane(normal);
        const bool mirroredflat = dimension && t.reflect && ocs::plusz(ocs::unit(t.turned(normal)));
        if (mirroredflat) plane = {0, 0, 1};
        const int dimtype = dimension ? dimensiontype(raw, own) : -1;
        if (type == "DIMENSION" && dimtype == 0 && !t.moveonly()) givelinearangle(raw, own);
        applyclasses(raw, own, *kind, t, normal, plane);
        if (mirroredflat) swapangularlines(raw, own, type, dimtype);
        if (type == "ATTDEF")
            for (std::size_t i = own; i < raw.size() && raw[i].code != 1001; ++i)
                if (raw[i].code == 101) {
                    transformembeddedmtext(raw, i + 1, t);
                    break;
                }
        if (dimension && !t.moveonly() && doc) transformdimensionblock(e, t, *doc, shift);
        if (dimension && t.moveonly() && !clone && textpoint > 0) {
            std::size_t after = textpoint + 1;
            while (after < raw.size() && (raw[after].code == 21 || raw[after].code == 31)) ++after;
            insertpoint(raw, after, 12, ocs::toobject({t.tx, t.ty, t.tz}, normal));
        }
    }
    // The picture another program saved for readers that lack the kind
    // shows where it was: it goes.
    // Only its common groups: a mesh's own 92 is its count of vertices.
    if (known) {
        std::size_t end = owngroups(raw);
        for (std::size_t i = 1; i < end && i < raw.size();) {
            const int c = raw[i].code;
            if (c == 92 || c == 160 || c == 310) {
                raw.erase(raw.begin() + static_cast<std::ptrdiff_t>(i));
                --end;
            } else {
                ++i;
            }
        }
    }
}

}  // namespace platform::transformdetail

namespace platform {

bool staysinplace(const Entity& e) {
    if (e.kind != EntityKind::Unknown) return false;
    const Keptgroups& raw = e.raw();
    if (raw.empty() || raw.front().code != 0) return false;
    const std::string_view type = transformdetail::trimmed(raw.front().value);
    if (type == "HATCH" || type == "MPOLYGON" || type == "MULTILEADER" || type == "MLEADER") return false;
    return std::none_of(std::begin(transformdetail::keptkinds), std::end(transformdetail::keptkinds),
                        [&](const transformdetail::KeptKind& k) { return k.type == type; });
}

std::string stayedinplace(std::size_t count) {
    if (count == 0) return {};
    return std::to_string(count) + (count == 1 ? " entity" : " entities") +
           " of the drawing (3D solids, regions, surfaces, bodies, tables, underlays, OLE objects, proxy "
           "entities) could not be moved, turned or scaled and stay where that drawing has them.";
}

}  // namespace platform
