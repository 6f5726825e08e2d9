// Bounding boxes of drawing entities of every kind: outlines, ellipses,
// texts, inserts (turned blocks kept by their maps), entities kept as read,
// and the boxes of a block's entities the view culls by.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/drawing/drawing.h"
#include "platform/drawing/drawingboxes.h"
#include "platform/drawing/drawingedits.h"
#include "platform/drawing/drawinggeometrydetail.h"
#include "platform/drawing/insertgrid.h"
#include "platform/drawing/keptdrawing.h"
#include "platform/drawing/ocs.h"

namespace platform {

using namespace geometrydetail;

namespace {

void growpiece(Box3& b, const Piece& p) {
    grow(b, p.a);
    grow(b, p.b);
    if (!p.arc) return;
    for (int k = 0; k < 4; ++k) {
        double ang = k * pi / 2;
        if (onarc(p, ang)) grow(b, {p.c.x + p.r * std::cos(ang), p.c.y + p.r * std::sin(ang), p.c.z});
    }
}

// The ellipse's minor axis: the normal crossed with the major axis, times the ratio.
Point3 minoraxis(const Entity& e) {
    Point3 m = ocs::cross(ocs::unit(e.normal), e.p2);
    return {m.x * e.ratio, m.y * e.ratio, m.z * e.ratio};
}

double component(Point3 p, int i) { return i == 0 ? p.x : i == 1 ? p.y : p.z; }

Box3 ellipsebox(const Entity& e) {
    Point3 M = e.p2, m = minoraxis(e);
    double t0 = e.startangle, t1 = e.endangle;
    if (t1 <= t0) t1 += 2 * pi;
    auto at = [&](double t) {
        return Point3{e.p1.x + M.x * std::cos(t) + m.x * std::sin(t),
                      e.p1.y + M.y * std::cos(t) + m.y * std::sin(t),
                      e.p1.z + M.z * std::cos(t) + m.z * std::sin(t)};
    };
    Box3 b = emptybox();
    grow(b, at(t0));
    grow(b, at(t1));
    for (int i = 0; i < 3; ++i) {
        double base = std::atan2(component(m, i), component(M, i));
        for (int k = -2; k <= 4; ++k) {
            double t = base + k * pi;
            if (t >= t0 - 1e-12 && t <= t1 + 1e-12) grow(b, at(t));
        }
    }
    return b;
}

// Whether an extrusion tilts its entity's plane: the engine holds its
// points in the drawing's coordinates, its angles and arcs in that plane.
bool tilted(Point3 n) { return !ocs::plusz(n) && !frombehind(n); }

// The corners of a text's letters' box (of each line a multi-line text
// shows), each given to take.
template <class Take>
void textcorners(const Entity& e, const Document& doc, Take&& take) {
    const TextStyleRecord* style = doc.textstyle(e.style);
    static const std::string nofont;
    const std::string& font = style ? style->fontfile : nofont;
    if (e.kind == EntityKind::MText) {
        // Every line it shows, hung by its attachment point, one at a time.
        MTextLayout(e, font).each([&](const MTextLine& line, std::size_t) {
            const double w = line.extent.width, low = std::min(line.extent.bottom, 0.0), high = line.extent.top;
            for (auto [lx, ly] : {std::pair{0.0, low}, {w, low}, {w, high}, {0.0, high}}) take(line.point(lx, ly));
        });
        return;
    }
    TextExtent x = showsasis(e.text) ? measuretext(e.text, font, e.height, e.widthfactor)
                                     : measuretext(displaytext(e.text), font, e.height, e.widthfactor);
    double w = x.width;
    auto [anchor, ox, oy] = textanchor(e, w, x.bottom);
    double rotation = e.rotation;
    const int mirror = textmirror(e);
    const double mx = mirror & 2 ? -1 : 1;
    const double my = (mirror & 4 ? -1 : 1) * (frombehind(e.normal) ? -1 : 1);
    // In a tilted plane its letters stand in that plane, turned there.
    const bool tilt = tilted(e.normal);
    const Point3 from = tilt ? ocs::toobject(e.p1, e.normal) : e.p1, to = tilt ? ocs::toobject(e.p2, e.normal) : e.p2;
    if (tilt) anchor = ocs::toobject(anchor, e.normal);
    if (TextFit fit; textfit(e, from, to, w, fit)) {
        // Between its two points, from the far one when backwards.
        rotation = fit.rotation;
        w *= fit.scale;
        if (fit.aligned) {
            x.top *= fit.scale;
            x.bottom *= fit.scale;
        }
        if (mx < 0) anchor = to;
    }
    double c = std::cos(rotation), s = std::sin(rotation);
    for (auto [lx, ly] : {std::pair{0.0, x.bottom}, {w, x.bottom}, {w, x.top}, {0.0, x.top}}) {
        double px = (lx + ox) * mx, py = (ly + oy) * my;
        const Point3 p{anchor.x + px * c - py * s, anchor.y + px * s + py * c, anchor.z};
        take(tilt ? ocs::toworld(p, e.normal) : p);
    }
}

Box3 textbox(const Entity& e, const Document& doc) {
    Box3 b = emptybox();
    textcorners(e, doc, [&b](Point3 p) { grow(b, p); });
    return b;
}

Box3 keptbox(const Entity& e);

// A linear map of the drawing's space, row by row.
struct Linear {
    std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
    Point3 operator()(Point3 p) const {
        return {m[0] * p.x + m[1] * p.y + m[2] * p.z, m[3] * p.x + m[4] * p.y + m[5] * p.z,
                m[6] * p.x + m[7] * p.y + m[8] * p.z};
    }
    Linear operator*(const Linear& o) const {
        Linear r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i * 3 + j] = m[i * 3] * o.m[j] + m[i * 3 + 1] * o.m[3 + j] + m[i * 3 + 2] * o.m[6 + j];
        return r;
    }
};

Point3 plus(Point3 a, Point3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The blocks' boxes kept (BlockRecord::kept) are worked out on the view's threads
// side by side: this guards each block's as it is set and its turned
// boxes. Those set for the edit number are read without it (by their
// number, set last): they change only with an edit, which no view's
// thread makes.
std::mutex& boxesmutex() {
    static std::mutex mutex;
    return mutex;
}

// An insert's placement of its block, from the block's base point: its
// scales, its turn, and the axes of its extrusion where its plane is
// tilted (one seen from behind was read into the drawing's plane).
Linear insertlinear(const Entity& e) {
    const double c = std::cos(e.rotation), s = std::sin(e.rotation);
    Linear l;
    l.m = {c * e.scale.x, -s * e.scale.y, 0, s * e.scale.x, c * e.scale.y, 0, 0, 0, e.scale.z};
    if (ocs::plusz(e.normal) || frombehind(e.normal)) return l;
    const ocs::Axes a(e.normal);
    Linear axes;
    axes.m = {a.x.x, a.y.x, a.z.x, a.x.y, a.y.y, a.z.y, a.x.z, a.y.z, a.z.z};
    return axes * l;
}

// Grows b by the box of a multiple insert's first copy (mapped by l, as
// the copy's offsets are) at each corner of its grid: the copies between
// lie inside.
template <class Map>
void growgrid(Box3& b, const Box3& first, const Entity& e, const Map& l) {
    if (isempty(first)) return;
    const InsertGrid g = insertgrid(e);
    for (int k = 0; k < 4; ++k) {
        const Point3 d = l(gridoffset(e, g, k & 1 ? g.columns - 1 : 0, k & 2 ? g.rows - 1 : 0));
        grow(b, plus(first.min, d));
        grow(b, plus(first.max, d));
    }
}

// Whether the map keeps boxes square to the axes (turns by right angles,
// scales, mirrors): a box's corners then bound what it holds exactly.
bool rightangled(const Linear& l) {
    for (int i = 0; i < 3; ++i) {
        const double a = std::abs(l.m[i * 3]), b = std::abs(l.m[i * 3 + 1]), c = std::abs(l.m[i * 3 + 2]);
        const double tiny = 1e-12 * std::max({a, b, c});
        if ((a > tiny) + (b > tiny) + (c > tiny) > 1) return false;
    }
    return true;
}

// Grows b by the corners of box mapped (a side at infinity stays there,
// nothing times it where the map has nothing).
void growcorners(Box3& b, const Box3& box, const Linear& l, Point3 t) {
    if (isempty(box)) return;
    for (int k = 0; k < 8; ++k) {
        const double p[3] = {k & 1 ? box.max.x : box.min.x, k & 2 ? box.max.y : box.min.y,
                             k & 4 ? box.max.z : box.min.z};
        double q[3] = {t.x, t.y, t.z};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (l.m[i * 3 + j] != 0) q[i] += l.m[i * 3 + j] * p[j];
        grow(b, {q[0], q[1], q[2]});
    }
}

// Grows b's range along axis i to take v.
void growaxis(Box3& b, int i, double v) {
    double& lo = i == 0 ? b.min.x : i == 1 ? b.min.y : b.min.z;
    double& hi = i == 0 ? b.max.x : i == 1 ? b.max.y : b.max.z;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
}

// Grows b by the arc c + A cos t + B sin t, t from t0 turning by sweep,
// mapped: the map of a circle's arc is an ellipse's, boxed by its ends and
// where each coordinate turns (c_i +- |(A_i, B_i)| at t = atan2(B_i, A_i)
// and half a turn on).
void growconic(Box3& b, Point3 c, Point3 A, Point3 B, double t0, double sweep, const Linear& l, Point3 t) {
    if (sweep < 0) {
        t0 += sweep;
        sweep = -sweep;
    }
    const Point3 mc = plus(l(c), t), ma = l(A), mb = l(B);
    const bool whole = sweep >= 2 * pi;
    if (!whole) {
        for (const double u : {t0, t0 + sweep}) {
            const double cu = std::cos(u), su = std::sin(u);
            grow(b, {mc.x + ma.x * cu + mb.x * su, mc.y + ma.y * cu + mb.y * su, mc.z + ma.z * cu + mb.z * su});
        }
    }
    for (int i = 0; i < 3; ++i) {
        const double a = component(ma, i), bb = component(mb, i), ci = component(mc, i);
        const double h = std::hypot(a, bb);
        if (whole) {
            growaxis(b, i, ci - h);
            growaxis(b, i, ci + h);
            continue;
        }
        if (h == 0) continue;
        const double base = std::atan2(bb, a);
        // The turning points base + k pi within the sweep: highest at even k.
        for (double k = std::ceil((t0 - base) / pi - 1e-12); base + k * pi <= t0 + sweep + 1e-12; k += 1)
            growaxis(b, i, std::fmod(std::abs(k), 2.0) == 0 ? ci + h : ci - h);
    }
}

// The axes of a circle's or arc's plane as the engine holds it: the
// drawing's own where its extrusion is the drawing's or seen from behind
// (read into the drawing's plane), else its extrusion's.
void circleaxes(const Entity& e, Point3& A, Point3& B) {
    if (!tilted(e.normal)) {
        A = {e.radius, 0, 0};
        B = {0, e.radius, 0};
        return;
    }
    const ocs::Axes a(e.normal);
    A = {a.x.x * e.radius, a.x.y * e.radius, a.x.z * e.radius};
    B = {a.y.x * e.radius, a.y.y * e.radius, a.y.z * e.radius};
}

Box3 turnedblockbox(const BlockRecord& blk, const Document& doc, const Linear& l, int depth);

// How far a hatch, solid or trace stands off its plane's origin along its
// extrusion: its elevation (its first point's height in its plane), which
// its drawing in the plane leaves out; none for other kinds.
Point3 elevation(const Entity& e) {
    const auto& g = e.raw();
    if (g.empty() || g.front().code != 0) return {};
    const std::string_view type = g.front().value;
    if (type != "HATCH" && type != "SOLID" && type != "TRACE") return {};
    Point3 normal{0, 0, 1};
    double z = 0;
    // Its own groups: past its subclass marker (an older file's have none).
    bool own = std::none_of(g.begin(), g.end(), [](const Group& x) { return x.code == 100; }), found = false;
    for (const Group& x : g) {
        const double v = std::strtod(std::string(x.value).c_str(), nullptr);
        if (x.code == 100 && x.value.find("AcDbEntity") == std::string::npos) own = true;
        else if (x.code == 30 && own && !found) {
            z = std::isfinite(v) ? v : 0;
            found = true;
        } else if (x.code == 210) normal.x = v;
        else if (x.code == 220) normal.y = v;
        else if (x.code == 230) normal.z = v;
    }
    if (z == 0) return {};
    const Point3 n = ocs::unit(normal);
    return {n.x * z, n.y * z, n.z * z};
}

// The axes of an extrusion's plane, as a map from it.
Linear axeslinear(Point3 normal) {
    const ocs::Axes a(normal);
    Linear l;
    l.m = {a.x.x, a.y.x, a.z.x, a.x.y, a.y.y, a.z.y, a.x.z, a.y.z, a.z.z};
    return l;
}

// Grows b by a polyline's outline (without its widths) mapped: its arcs
// worked out in its plane, a tilted one's in the plane's axes.
void growpolyline(Box3& b, const Entity& e, const Linear& l, Point3 t) {
    const auto& vs = e.vertices;
    if (vs.size() == 1) grow(b, plus(l({vs[0].x, vs[0].y, vs[0].z}), t));
    const std::size_t n = vs.size() < 2 ? 0 : e.closed ? vs.size() : vs.size() - 1;
    const bool tilt = tilted(e.normal);
    const Linear m = tilt ? l * axeslinear(e.normal) : l;
    auto plane = [&](const Vertex& v) {
        if (!tilt) return v;
        Vertex o = v;
        const Point3 p = ocs::toobject({v.x, v.y, v.z}, e.normal);
        o.x = p.x;
        o.y = p.y;
        o.z = p.z;
        return o;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Piece p = segmentpiece(plane(vs[i]), plane(vs[(i + 1) % vs.size()]));
        grow(b, plus(m(p.a), t));
        grow(b, plus(m(p.b), t));
        if (p.arc) growconic(b, p.c, {p.r, 0, 0}, {0, p.r, 0}, p.a0, p.sweep, m, t);
    }
}

// Grows b by the entity's box as the map places it (p to l p + t): its
// outline mapped, not its box's corners, so that a turned block is boxed
// as tightly as its entities are.
void growmapped(Box3& b, const Entity& e, const Linear& l, Point3 t, int depth) {
    auto point = [&](Point3 p) { grow(b, plus(l(p), t)); };
    switch (e.kind) {
    case EntityKind::Line:
        point(e.p1);
        point(e.p2);
        return;
    case EntityKind::LwPolyline:
    case EntityKind::Polyline2d:
    case EntityKind::Region: {
        bool widths = e.constwidth != 0;
        for (const auto& v : e.vertices) widths = widths || v.startwidth != 0 || v.endwidth != 0;
        if (widths) {  // widened along each segment: its box's corners
            growcorners(b, entitybox(e), l, t);
            return;
        }
        growpolyline(b, e, l, t);
        return;
    }
    case EntityKind::Polyline3d:
    case EntityKind::Leader:
    case EntityKind::Solid3d:
        for (const auto& v : e.vertices) point({v.x, v.y, v.z});
        return;
    case EntityKind::Circle:
    case EntityKind::Arc: {
        Point3 A, B;
        circleaxes(e, A, B);
        double t0 = 0, sweep = 2 * pi;
        if (e.kind == EntityKind::Arc) {
            t0 = e.startangle;
            sweep = e.endangle - e.startangle;
            if (sweep <= 0) sweep += 2 * pi;
        }
        growconic(b, e.p1, A, B, t0, sweep, l, t);
        return;
    }
    case EntityKind::Ellipse: {
        double t1 = e.endangle;
        if (t1 <= e.startangle) t1 += 2 * pi;
        growconic(b, e.p1, e.p2, minoraxis(e), e.startangle, t1 - e.startangle, l, t);
        return;
    }
    case EntityKind::Text:
    case EntityKind::MText:
        textcorners(e, e.document(), point);
        return;
    case EntityKind::Point:
        point(e.p1);
        return;
    case EntityKind::Insert: {
        const Document& doc = e.document();
        Box3 mine = emptybox();
        if (const BlockRecord* blk = doc.block(e.block())) {
            const Box3 tb = turnedblockbox(*blk, doc, l * insertlinear(e), depth + 1);
            if (!isempty(tb)) {
                const Point3 at = plus(l(e.p1), t);
                grow(mine, plus(tb.min, at));
                grow(mine, plus(tb.max, at));
            }
        }
        for (const Entity& a : e.attributes()) textcorners(a, doc, [&](Point3 p) { grow(mine, plus(l(p), t)); });
        if (isempty(mine)) grow(mine, plus(l(e.p1), t));
        growgrid(b, mine, e, l);
        return;
    }
    case EntityKind::Unknown: {
        const Document& doc = e.document();
        Keptdrawing kept;
        if (endless(e) || !keptdrawing(doc, e, 0, kept, nullptr, true)) {
            growcorners(b, keptbox(e), l, t);
            return;
        }
        const Point3 up = elevation(e);
        for (const auto& list : {&kept.paths, &kept.fills})
            for (const auto& pts : *list)
                for (const Point3& p : pts)
                    if (!std::isnan(p.x)) point(plus(p, up));
        for (const Entity& x : kept.texts) textcorners(x, doc, point);
        if (const BlockRecord* blk = kept.block.empty() ? nullptr : doc.block(kept.block)) {
            const Box3 tb = turnedblockbox(*blk, doc, l, depth + 1);
            if (!isempty(tb)) {
                const Point3 at = plus(l(kept.blockat), t);
                grow(b, plus(tb.min, at));
                grow(b, plus(tb.max, at));
            }
        }
        return;
    }
    }
}

// The box of a block's entities placed by the map from its base point;
// kept for each map its inserts use. Blocks nested past a depth no
// drawing reaches are boxed by their entities' boxes' corners.
Box3 turnedblockbox(const BlockRecord& blk, const Document& doc, const Linear& l, int depth) {
    const std::vector<Box3>& boxes = blockboxes(blk, doc);
    const Point3 t = l({-blk.base.x, -blk.base.y, -blk.base.z});
    Box3 b = emptybox();
    if (rightangled(l) || depth > 64) {
        for (const Box3& box : boxes) growcorners(b, box, l, t);
        return b;
    }
    {
        const std::lock_guard<std::mutex> lock(boxesmutex());
        Keptboxes& kept = blk.kept;
        if (kept.turnedat != kept.at) {
            kept.turned.clear();
            kept.turnedat = kept.at;
        }
        if (const auto it = kept.turned.find(l.m); it != kept.turned.end()) return it->second;
    }
    for (const auto& sub : blk.entities) growmapped(b, *sub, l, t, depth);
    const std::lock_guard<std::mutex> lock(boxesmutex());
    Keptboxes& kept = blk.kept;
    // Bounded: a drawing of inserts each turned its own way starts again.
    if (kept.turned.size() >= 16384) kept.turned.clear();
    kept.turned.emplace(l.m, b);
    return b;
}

// An insert's box: its block's entities placed as it places them (their
// boxes' corners where that is exact), and its attributes.
Box3 insertbox(const Entity& e, const BlockRecord* blk, const std::vector<Box3>* boxes) {
    Box3 b = emptybox();
    if (!blk || !boxes) {
        grow(b, e.p1);
        return b;
    }
    const Linear l = insertlinear(e);
    if (rightangled(l)) {
        const Point3 t = plus(e.p1, l({-blk->base.x, -blk->base.y, -blk->base.z}));
        for (const Box3& sb : *boxes) growcorners(b, sb, l, t);
    } else {
        const Box3 tb = turnedblockbox(*blk, e.document(), l, 0);
        if (!isempty(tb)) {
            grow(b, plus(tb.min, e.p1));
            grow(b, plus(tb.max, e.p1));
        }
    }
    // Attributes stand in the drawing itself.
    for (const Entity& a : e.attributes()) {
        const Box3 ab = textbox(a, e.document());
        grow(b, ab.min);
        grow(b, ab.max);
    }
    if (isempty(b)) grow(b, e.p1);
    Box3 all = emptybox();
    growgrid(all, b, e, [](Point3 p) { return p; });
    return all;
}

Box3 insertbox(const Entity& e) {
    const BlockRecord* blk = e.document().block(e.block());
    return insertbox(e, blk, blk ? &blockboxes(*blk, e.document()) : nullptr);
}

// An image's (or wipeout's) frame: from its insertion point along its
// pixels' U and V vectors by its size in pixels, or its clipping
// boundary's pixels (from the image's top left) where it is clipped.
Box3 imagebox(const Entity& e) {
    Box3 b = emptybox();
    Point3 at, u, v, size;
    bool clipped = false;
    std::vector<std::pair<double, double>> clip;
    for (const Group& g : e.raw()) {
        const double x = std::strtod(std::string(g.value).c_str(), nullptr);
        if (!std::isfinite(x)) return b;
        switch (g.code) {
        case 10: at.x = x; break;
        case 20: at.y = x; break;
        case 30: at.z = x; break;
        case 11: u.x = x; break;
        case 21: u.y = x; break;
        case 31: u.z = x; break;
        case 12: v.x = x; break;
        case 22: v.y = x; break;
        case 32: v.z = x; break;
        case 13: size.x = x; break;
        case 23: size.y = x; break;
        case 280: clipped = x != 0; break;
        case 14: clip.emplace_back(x, 0); break;
        case 24: if (!clip.empty()) clip.back().second = x; break;
        default: break;
        }
    }
    auto pixel = [&](double px, double py) {  // from the top left, by pixel centres
        const double s = px + 0.5, t = size.y - py - 0.5;
        return Point3{at.x + u.x * s + v.x * t, at.y + u.y * s + v.y * t, at.z + u.z * s + v.z * t};
    };
    if (clipped && clip.size() >= 2) {
        if (clip.size() == 2) {
            clip = {clip[0], {clip[1].first, clip[0].second}, clip[1], {clip[0].first, clip[1].second}};
        }
        for (auto [px, py] : clip) grow(b, pixel(px, py));
        return b;
    }
    const double right = size.x - 0.5, top = size.y - 0.5;
    for (auto [px, py] : {std::pair{-0.5, -0.5}, {right, -0.5}, {-0.5, top}, {right, top}}) grow(b, pixel(px, py));
    return b;
}

// What the engine draws of an entity kept as read (none when it draws
// nothing of it, but for an image's frame and a 3D face's corners); an
// endless line's reaches to infinity where it runs.
Box3 keptbox(const Entity& e) {
    Box3 b = emptybox();
    if (!e.raw().empty() && e.raw().front().code == 0) {
        const std::string_view type = e.raw().front().value;
        if (type == "IMAGE" || type == "WIPEOUT") return imagebox(e);
        if (type == "3DFACE") {
            // Its corners, in the drawing's coordinates.
            Point3 c[4];
            for (const Group& g : e.raw()) {
                if (g.code < 10 || g.code > 33 || g.code % 10 > 3) continue;
                const double x = std::strtod(std::string(g.value).c_str(), nullptr);
                if (!std::isfinite(x)) return b;
                Point3& p = c[g.code % 10];
                (g.code < 20 ? p.x : g.code < 30 ? p.y : p.z) = x;
            }
            for (const Point3& p : c) grow(b, p);
            return b;
        }
    }
    Keptdrawing kept;
    const Document& doc = e.document();
    if (endless(e)) {
        if (!keptdrawing(doc, e, 0, kept, nullptr) || kept.paths.empty()) return b;
        constexpr double inf = std::numeric_limits<double>::infinity();
        const Point3 a = kept.paths[0].front(), z = kept.paths[0].back();
        const bool ray = e.raw().front().value.find("RAY") != std::string::npos;
        const Point3 start = ray ? a : Point3{(a.x + z.x) / 2, (a.y + z.y) / 2, 0};
        grow(b, start);
        for (const Point3 p : ray ? std::vector<Point3>{z} : std::vector<Point3>{a, z}) {
            if (p.x > start.x) b.max.x = inf;
            if (p.x < start.x) b.min.x = -inf;
            if (p.y > start.y) b.max.y = inf;
            if (p.y < start.y) b.min.y = -inf;
        }
        return b;
    }
    if (!keptdrawing(doc, e, 0, kept, nullptr, true)) return b;
    const Point3 up = elevation(e);
    for (const auto& list : {&kept.paths, &kept.fills})
        for (const auto& pts : *list)
            for (const Point3& p : pts)
                if (!std::isnan(p.x)) grow(b, plus(p, up));
    for (const Entity& t : kept.texts) {
        const Box3 tb = textbox(t, doc);
        if (isempty(tb)) continue;
        grow(b, tb.min);
        grow(b, tb.max);
    }
    if (!kept.block.empty()) {
        Entity insert;
        insert.kind = EntityKind::Insert;
        insert.block() = kept.block;
        insert.p1 = kept.blockat;
        if (const BlockRecord* blk = doc.block(kept.block)) {
            const std::vector<Box3>& boxes = blockboxes(*blk, doc);
            const Box3 ib = insertbox(insert, blk, &boxes);
            if (!isempty(ib) && !boxes.empty()) {
                grow(b, ib.min);
                grow(b, ib.max);
            }
        }
    }
    return b;
}

}  // namespace

Box3 geometrydetail::entitybox(const Entity& e) {
    Box3 b = emptybox();
    switch (e.kind) {
    case EntityKind::Line:
        grow(b, e.p1);
        grow(b, e.p2);
        break;
    case EntityKind::LwPolyline:
    case EntityKind::Polyline2d:
    case EntityKind::Region: {
        double half = e.constwidth / 2;
        for (const auto& v : e.vertices) half = std::max({half, v.startwidth / 2, v.endwidth / 2});
        if (tilted(e.normal)) {
            growpolyline(b, e, Linear{}, {});
            break;
        }
        const auto& vs = e.vertices;
        const std::size_t n = vs.size() < 2 ? 0 : e.closed ? vs.size() : vs.size() - 1;
        for (std::size_t i = 0; i < n; ++i) growpiece(b, segmentpiece(vs[i], vs[(i + 1) % vs.size()]));
        if (e.vertices.size() == 1) grow(b, {e.vertices[0].x, e.vertices[0].y, e.vertices[0].z});
        if (!isempty(b) && half > 0) {
            b.min.x -= half;
            b.min.y -= half;
            b.max.x += half;
            b.max.y += half;
        }
        break;
    }
    case EntityKind::Polyline3d:
    case EntityKind::Leader:
    case EntityKind::Solid3d:
        for (const auto& v : e.vertices) grow(b, {v.x, v.y, v.z});
        break;
    case EntityKind::Circle: {
        Point3 n = ocs::unit(e.normal);
        double ex = e.radius * std::sqrt(std::max(0.0, 1 - n.x * n.x));
        double ey = e.radius * std::sqrt(std::max(0.0, 1 - n.y * n.y));
        double ez = e.radius * std::sqrt(std::max(0.0, 1 - n.z * n.z));
        grow(b, {e.p1.x - ex, e.p1.y - ey, e.p1.z - ez});
        grow(b, {e.p1.x + ex, e.p1.y + ey, e.p1.z + ez});
        break;
    }
    case EntityKind::Arc:
        if (tilted(e.normal)) {
            growmapped(b, e, Linear{}, {}, 0);
            break;
        }
        for (const auto& p : pieces(e)) growpiece(b, p);
        break;
    case EntityKind::Ellipse:
        b = ellipsebox(e);
        break;
    case EntityKind::Text:
    case EntityKind::MText:
        b = textbox(e, e.document());
        break;
    case EntityKind::Point:
        grow(b, e.p1);
        break;
    case EntityKind::Insert:
        b = insertbox(e);
        break;
    case EntityKind::Unknown:
        b = keptbox(e);
        break;
    }
    return b;
}

const std::vector<Box3>& blockboxes(const BlockRecord& top, const Document& doc) {
    const std::uint64_t now = editnumber(doc);
    // A block's boxes once worked out, or none.
    const auto done = [&](const BlockRecord& b) -> const Keptboxes* {
        Keptboxes& kept = b.kept;
        return std::atomic_ref<std::uint64_t>(kept.at).load(std::memory_order_acquire) == now ? &kept : nullptr;
    };
    if (const Keptboxes* kept = done(top)) return kept->boxes;
    // Each entity's box, an insert's from its block's boxes where they
    // are worked out; set unless another thread set them meanwhile.
    const auto fill = [&](const BlockRecord& b) {
        std::vector<Box3> boxes;
        boxes.reserve(b.entities.size());
        for (const auto& sub : b.entities) {
            if (sub->kind != EntityKind::Insert) {
                boxes.push_back(entitybox(*sub));
                continue;
            }
            // A block inserting itself (the reader refuses them) stands at
            // its insertion point.
            const BlockRecord* inner = doc.block(sub->block());
            const Keptboxes* innerboxes = inner ? done(*inner) : nullptr;
            boxes.push_back(insertbox(*sub, inner, innerboxes ? &innerboxes->boxes : nullptr));
        }
        const std::lock_guard<std::mutex> lock(boxesmutex());
        Keptboxes& kept = b.kept;
        const std::atomic_ref<std::uint64_t> at(kept.at);
        if (at.load(std::memory_order_relaxed) == now) return;
        kept.boxes = std::move(boxes);
        at.store(now, std::memory_order_release);
    };
    // Most blocks insert none whose boxes are still to be worked out (a
    // dimension's picture, its arrowheads'): worked out at once, without
    // the walk below, whose memory thousands of them took longer to get
    // than their boxes.
    if (std::all_of(top.entities.begin(), top.entities.end(), [&](const auto& sub) {
            if (sub->kind != EntityKind::Insert) return true;
            const BlockRecord* inner = doc.block(sub->block());
            return !inner || inner == &top || done(*inner);
        })) {
        fill(top);
        return done(top)->boxes;
    }
    // Blocks nested thousands deep are worked out from the innermost on,
    // with a stack of their own rather than the program's.
    std::vector<const BlockRecord*> stack{&top};
    std::unordered_set<const BlockRecord*> open;  // begun, not done: an insert of one is a loop
    while (!stack.empty()) {
        const BlockRecord* b = stack.back();
        if (done(*b)) {
            stack.pop_back();
            continue;
        }
        bool ready = true;
        if (open.insert(b).second) {
            for (const auto& sub : b->entities) {
                if (sub->kind != EntityKind::Insert) continue;
                const BlockRecord* inner = doc.block(sub->block());
                if (!inner || open.contains(inner)) continue;
                if (!done(*inner)) {
                    stack.push_back(inner);
                    ready = false;
                }
            }
        }
        if (!ready) continue;
        fill(*b);
        open.erase(b);
        stack.pop_back();
    }
    return done(top)->boxes;
}

bool meetsbox(const Entity& e, const Box3& view) {
    auto meets = [&view](const Box3& b) {
        return b.min.x <= view.max.x && view.min.x <= b.max.x && b.min.y <= view.max.y && view.min.y <= b.max.y;
    };
    if (e.kind == EntityKind::LwPolyline || e.kind == EntityKind::Polyline2d || e.kind == EntityKind::Region) {
        // An arc of a bulge up to 1 stays within its sagitta (bulge x half
        // the chord) of the chord; a longer one within its circle's
        // diameter of either end. Widths widen it by half. Polylines clear
        // of the view by that much need no arcs worked out.
        const auto& vs = e.vertices;
        Box3 rough = emptybox();
        double margin = e.constwidth / 2;
        for (std::size_t i = 0; i < vs.size(); ++i) {
            planedetail::grow(rough, {vs[i].x, vs[i].y, vs[i].z});
            margin = std::max({margin, vs[i].startwidth / 2, vs[i].endwidth / 2});
        }
        double sagitta = 0;
        for (std::size_t i = 0; i < vs.size(); ++i) {
            if (vs[i].bulge == 0) continue;
            const Vertex& w = vs[(i + 1) % vs.size()];
            const double b = std::abs(vs[i].bulge), chord = std::hypot(w.x - vs[i].x, w.y - vs[i].y);
            sagitta = std::max(sagitta, b <= 1 ? b * chord / 2 : chord * (1 + b * b) / (2 * b));
        }
        const double out = margin + sagitta;
        if (!isempty(rough) && std::isfinite(out)) {
            rough.min.x -= out;
            rough.min.y -= out;
            rough.max.x += out;
            rough.max.y += out;
            if (!meets(rough)) return false;
            // Wholly inside: so is its outline, whatever its arcs.
            if (rough.min.x >= view.min.x && rough.max.x <= view.max.x && rough.min.y >= view.min.y &&
                rough.max.y <= view.max.y)
                return true;
        }
    }
    const Box3 b = entitybox(e);
    return !isempty(b) && meets(b);
}

Box3 Entity::boundingbox() const {
    Box3 b = entitybox(*this);
    if (isempty(b)) throw Error(errInvalidCall, "The entity has no extents");
    return b;
}

void Entity::GetBoundingBox(Point3& lower, Point3& upper) const {
    Box3 b = boundingbox();
    lower = b.min;
    upper = b.max;
}
}  // namespace platform
