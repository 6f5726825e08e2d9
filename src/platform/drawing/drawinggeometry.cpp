// Crossings, areas and lengths of drawing entities, and the selections
// built on their outlines and boxes.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/drawing/drawing.h"
#include "platform/drawing/drawinggeometrydetail.h"

namespace platform {

using namespace geometrydetail;

namespace geometrydetail {

// Joins each vertex to the next through segmentpiece. A closed polyline gets one more piece, the
// modulo leading from the last vertex back to the first: four vertices give four pieces closed,
// three open. Fewer than two vertices give none.
std::vector<Piece> polylinepieces(const Entity& e) {
    std::vector<Piece> out;
    const auto& vs = e.vertices;
    if (vs.size() < 2) return out;
    std::size_t n = e.closed ? vs.size() : vs.size() - 1;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(segmentpiece(vs[i], vs[(i + 1) % vs.size()]));
    return out;
}

// Breaks an entity into the straight and arc pieces that the crossings, lengths and outline tests
// here work on. An empty result also carries meaning: outlinepoints then falls back on vertices
// and box, and Select lets the box alone decide, so giving a new kind pieces changes how it is
// selected.
std::vector<Piece> pieces(const Entity& e) {
    switch (e.kind) {
    case EntityKind::Line: {
        Piece p;
        p.a = e.p1;
        p.b = e.p2;
        return {p};
    }
    case EntityKind::LwPolyline:
    case EntityKind::Polyline2d:
    case EntityKind::Region:
        return polylinepieces(e);
    case EntityKind::Leader: {
        // A leader counts as straight and open whatever its vertices hold; the changes go to a
        // copy, so the entity itself keeps its bulges.
        Entity open = e;
        for (auto& v : open.vertices) v.bulge = 0;
        open.closed = false;
        return polylinepieces(open);
    }
    case EntityKind::Circle:
    case EntityKind::Arc: {
        Piece p;
        p.arc = true;
        p.c = e.p1;
        p.r = e.radius;
        p.a0 = e.kind == EntityKind::Circle ? 0 : e.startangle;
        double sweep = e.kind == EntityKind::Circle ? 2 * pi : e.endangle - e.startangle;
        // Arcs run counterclockwise, so an end angle at or below the start means passing through
        // zero: from 3π/2 to π/2 the difference is -π, and the sweep becomes π.
        if (sweep <= 0) sweep += 2 * pi;
        p.sweep = sweep;
        p.a = {p.c.x + p.r * std::cos(p.a0), p.c.y + p.r * std::sin(p.a0), p.c.z};
        p.b = {p.c.x + p.r * std::cos(p.a0 + sweep), p.c.y + p.r * std::sin(p.a0 + sweep), p.c.z};
        return {p};
    }
    default:
        return {};
    }
}

}  // namespace geometrydetail

namespace {

// Position along an arc (0 at its start, growing along it).
double arcposition(const Piece& p, Point3 q) {
    // The angle is measured in the direction of the sweep, so positions grow from start to end on
    // clockwise pieces too.
    double ang = std::atan2(q.y - p.c.y, q.x - p.c.x);
    double rel = p.sweep >= 0 ? ang - p.a0 : p.a0 - ang;
    rel = std::fmod(rel, 2 * pi);
    if (rel < 0) rel += 2 * pi;
    // Rounding can put a crossing at the arc's start just short of a full turn; it is brought back
    // to 0, or it would sort last instead of first.
    if (rel > 2 * pi - 1e-9) rel = 0;
    return rel;
}

// Crossings of two pieces; a line piece counts as endless where `infinite`.
void crossings(const Piece& p, bool pinf, const Piece& q, bool qinf, std::vector<Point3>& out) {
    if (p.arc && q.arc) return;
    // Puts the straight piece in p, each flag moving with its piece, so the code below needs only
    // one line-against-arc case.
    if (p.arc) {
        crossings(q, qinf, p, pinf, out);
        return;
    }
    double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y;
    double plen = std::hypot(dx, dy);
    double tol = 1e-9 * std::max(1.0, plen);
    if (!q.arc) {
        double ex = q.b.x - q.a.x, ey = q.b.y - q.a.y;
        // Solves for t along p and u along q, both 0 to 1 within the pieces. For p from (0,0) to
        // (4,0) and q from (1,-1) to (1,1), den is 8, t is 0.25 and u is 0.5, which gives (1,0).
        // Parallel pieces, overlapping ones included, and pieces of no length have a den near zero
        // and give no point.
        double den = dx * ey - dy * ex;
        if (std::abs(den) < 1e-14 * std::max(1.0, plen * std::hypot(ex, ey))) return;
        double fx = q.a.x - p.a.x, fy = q.a.y - p.a.y;
        double t = (fx * ey - fy * ex) / den;
        double u = (fx * dy - fy * dx) / den;
        double qlen = std::hypot(ex, ey);
        // t and u are fractions of a length, so the distance tolerance is divided by that length;
        // the 1e-300 floor avoids dividing by zero.
        double ptol = tol / std::max(plen, 1e-300), qtol = 1e-9 * std::max(1.0, qlen) / std::max(qlen, 1e-300);
        if (!pinf && (t < -ptol || t > 1 + ptol)) return;
        if (!qinf && (u < -qtol || u > 1 + qtol)) return;
        out.push_back({p.a.x + t * dx, p.a.y + t * dy, p.a.z});
        return;
    }
    // Line piece p against arc q: solve |a + t d - c| = r.
    if (plen == 0) return;
    double fx = p.a.x - q.c.x, fy = p.a.y - q.c.y;
    // With p from (-2,0) to (2,0) and a unit circle at the origin, A is 16, B is -16 and C is 3;
    // disc is 64, so t is 0.25 and 0.75, the points (-1,0) and (1,0).
    double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy), C = fx * fx + fy * fy - q.r * q.r;
    double disc = B * B - 4 * A * C;
    double scale = std::max(1.0, q.r * q.r) * A;
    // A line that just touches the circle can come out slightly negative by rounding. That much is
    // taken as zero and gives one point, not none or two.
    if (disc < -1e-12 * scale * 4) return;
    disc = std::max(0.0, disc);
    double sq = std::sqrt(disc);
    double ts[2] = {(-B - sq) / (2 * A), (-B + sq) / (2 * A)};
    int n = sq < 1e-12 * std::sqrt(scale) ? 1 : 2;
    double ptol = tol / plen;
    for (int i = 0; i < n; ++i) {
        double t = ts[i];
        if (!pinf && (t < -ptol || t > 1 + ptol)) continue;
        Point3 x{p.a.x + t * dx, p.a.y + t * dy, p.a.z};
        // The quadratic knows only the full circle; this drops the points outside the arc's own
        // sweep.
        if (!onarc(q, std::atan2(x.y - q.c.y, x.x - q.c.x))) continue;
        out.push_back(x);
    }
}

// Compares in plan only, z being ignored. The tolerance grows with the coordinates of a: 1e-7 near
// the origin, 0.1 at x = 1,000,000.
bool samepoint(Point3 a, Point3 b) {
    double tol = 1e-7 * std::max({1.0, std::abs(a.x), std::abs(a.y)});
    return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol;
}

bool intersectable(EntityKind k) {
    return k == EntityKind::Line || k == EntityKind::LwPolyline || k == EntityKind::Polyline2d ||
           k == EntityKind::Circle || k == EntityKind::Arc;
}

// Sums the signed area under the chords, then adds or takes away the circular segment between each
// arc and its chord. Signs must stay until the end, where the absolute value makes the direction
// of drawing irrelevant. A closed pair of half circles of radius 1 has chord area 0 and two
// segments of π/2, so π in all.
double polylinearea(const Entity& e) {
    double twice = 0;
    const auto& vs = e.vertices;
    for (std::size_t i = 0; i < vs.size(); ++i) {
        const auto& a = vs[i];
        const auto& b = vs[(i + 1) % vs.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    double area = twice / 2;
    for (const auto& p : polylinepieces(e)) {
        if (!p.arc) continue;
        double th = std::abs(p.sweep);
        double seg = p.r * p.r * (th - std::sin(th)) / 2;
        area += p.sweep > 0 ? seg : -seg;
    }
    return std::abs(area);
}

double piecelength(const Piece& p) {
    if (p.arc) return p.r * std::abs(p.sweep);
    return std::hypot(p.b.x - p.a.x, p.b.y - p.a.y, p.b.z - p.a.z);
}

// Counts the edges crossed by a ray going right from p; an odd count is inside. The strict
// comparison on one end of each edge makes a vertex at the ray's height count once, and skips
// level edges, so the division never meets a zero height.
bool pointinpolygon(Point3 p, const std::vector<Point3>& poly) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > p.y) != (poly[j].y > p.y)) {
            double x = (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x;
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

// Points that stand for an entity's outline when tested against a polygon.
std::vector<Point3> outlinepoints(const Entity& e) {
    std::vector<Point3> pts;
    auto ps = pieces(e);
    if (!ps.empty()) {
        for (const auto& p : ps) {
            pts.push_back(p.a);
            if (p.arc)
                for (int k = 1; k <= 8; ++k) {
                    // Arcs are stood for by eight chords, each 45 degrees on a full circle.
                    double ang = p.a0 + p.sweep * k / 8;
                    pts.push_back({p.c.x + p.r * std::cos(ang), p.c.y + p.r * std::sin(ang), 0});
                }
            pts.push_back(p.b);
        }
        return pts;
    }
    for (const auto& v : e.vertices) pts.push_back({v.x, v.y, v.z});
    Box3 b = e.boundingbox();
    if (!isempty(b)) {
        pts.push_back(b.min);
        pts.push_back({b.max.x, b.min.y, 0});
        pts.push_back(b.max);
        pts.push_back({b.min.x, b.max.y, 0});
    }
    return pts;
}

// Each segment's ends must lie on opposite sides of the other, or on it. The extent checks settle
// segments on one line, where every orientation is 0: (0,0)-(1,0) and (2,0)-(3,0) pass the side
// tests but do not meet.
bool segmentscross(Point3 a, Point3 b, Point3 c, Point3 d) {
    auto orient = [](Point3 p, Point3 q, Point3 r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    double d1 = orient(c, d, a), d2 = orient(c, d, b), d3 = orient(a, b, c), d4 = orient(a, b, d);
    return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0) &&
           std::min(a.x, b.x) <= std::max(c.x, d.x) && std::min(c.x, d.x) <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= std::max(c.y, d.y) && std::min(c.y, d.y) <= std::max(a.y, b.y);
}

// Tries an outline point inside the polygon, then crossing edges, which catches an outline passing
// right through with no point inside, then the polygon lying within the outline. An entity that
// yields no points touches nothing.
bool touchespolygon(const Entity& e, const std::vector<Point3>& poly) {
    auto pts = outlinepoints(e);
    for (const auto& p : pts)
        if (pointinpolygon(p, poly)) return true;
    for (std::size_t i = 1; i < pts.size(); ++i)
        for (std::size_t j = 0; j < poly.size(); ++j)
            if (segmentscross(pts[i - 1], pts[i], poly[j], poly[(j + 1) % poly.size()])) return true;
    // A closed outline around the whole polygon.
    if (!poly.empty() && pts.size() > 2 && pointinpolygon(poly[0], pts)) return true;
    return false;
}

// An empty name lets every entity through; otherwise it must carry extended data of that
// application.
bool hasapp(const Entity& e, const std::string& app) { return app.empty() || e.GetXData(app); }

}  // namespace

std::vector<Point3> Entity::IntersectWith(const Entity& other, int extend) const {
    if (!intersectable(kind) || !intersectable(other.kind))
        throw Error(errInvalidCall, "Crossings of a " + EntityType() + " and a " + other.EntityType() +
                                        " are not supported");
    if (extend < 0 || extend > 3) throw Error(errInvalidCall, "Invalid extend option");
    // Bit 1 of extend lengthens this entity and bit 2 the other, 3 being both; the bits affect
    // lines alone.
    bool thisinf = (extend & 1) && kind == EntityKind::Line;
    bool otherinf = (extend & 2) && other.kind == EntityKind::Line;
    // Points follow the segments of the polyline or circle, the line's
    // direction when both are lines; a circle's points go along the line.
    const Entity* ordered = this;
    bool orderedinf = thisinf;
    const Entity* by = &other;
    bool byinf = otherinf;
    if (kind == EntityKind::Line && other.kind != EntityKind::Line) {
        std::swap(ordered, by);
        std::swap(orderedinf, byinf);
    }
    // A line against a circle is swapped twice and so leads again, while a polyline leads over
    // either. The infinite flags must be swapped with the pointers, or the wrong entity would be
    // extended.
    if (ordered->kind == EntityKind::Circle || ordered->kind == EntityKind::Arc) {
        std::swap(ordered, by);
        std::swap(orderedinf, byinf);
    }
    std::vector<Point3> out;
    auto mine = pieces(*ordered);
    auto theirs = pieces(*by);
    std::vector<Point3> found;
    for (const auto& p : mine) {
        found.clear();
        for (const auto& q : theirs) crossings(p, orderedinf, q, byinf, found);
        // Arc pieces here are mainly the bulged segments of a polyline, whose crossings are put in
        // order along the curve.
        if (p.arc) {
            std::sort(found.begin(), found.end(),
                      [&](Point3 a, Point3 b) { return arcposition(p, a) < arcposition(p, b); });
        } else {
            double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y;
            // Sorts by projection on the line's direction; crossings before the start of an
            // extended line come out negative and so first.
            std::sort(found.begin(), found.end(), [&](Point3 a, Point3 b) {
                return (a.x - p.a.x) * dx + (a.y - p.a.y) * dy < (b.x - p.a.x) * dx + (b.y - p.a.y) * dy;
            });
        }
        for (const auto& x : found) {
            bool seen = false;
            // A crossing at a vertex is found on both segments that share it, and is kept once.
            for (const auto& y : out) seen = seen || samepoint(x, y);
            if (!seen) out.push_back(x);
        }
    }
    return out;
}

double Entity::Area() const {
    switch (kind) {
    case EntityKind::LwPolyline:
    case EntityKind::Polyline2d:
    case EntityKind::Region:
        // An open polyline falls through to the error below; a region needs no closed flag.
        if (closed || kind == EntityKind::Region) return polylinearea(*this);
        break;
    case EntityKind::Circle:
        return pi * radius * radius;
    case EntityKind::Ellipse: {
        Point3 M = p2;
        // p2 is the half major axis as a vector and ratio gives the minor one: (3,4,0) with ratio
        // 0.5 has a = 5 and area 12.5π.
        double a = std::sqrt(M.x * M.x + M.y * M.y + M.z * M.z);
        return pi * a * a * ratio;
    }
    default:
        break;
    }
    throw Error(errInvalidCall, "A " + EntityType() + " has no area");
}

double Entity::Length() const {
    switch (kind) {
    case EntityKind::Line:
    case EntityKind::LwPolyline:
    case EntityKind::Polyline2d: {
        double len = 0;
        for (const auto& p : pieces(*this)) len += piecelength(p);
        return len;
    }
    case EntityKind::Polyline3d: {
        double len = 0;
        std::size_t n = vertices.size();
        // Three vertices give two segments open and three closed, the last wrapping to the first;
        // the n > 1 test leaves a lone vertex at length 0.
        for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0) && n > 1; ++i) {
            const auto& a = vertices[i];
            const auto& b = vertices[(i + 1) % n];
            len += std::hypot(b.x - a.x, b.y - a.y, b.z - a.z);
        }
        return len;
    }
    default:
        break;
    }
    throw Error(errInvalidCall, "A " + EntityType() + " has no length");
}

double Entity::ArcLength() const {
    if (kind != EntityKind::Arc) throw Error(errInvalidCall, "A " + EntityType() + " has no arc length");
    // An arc always yields exactly one piece, with its sweep already made positive, so front() is
    // valid.
    return piecelength(pieces(*this).front());
}

double Entity::Circumference() const {
    if (kind != EntityKind::Circle) throw Error(errInvalidCall, "A " + EntityType() + " has no circumference");
    return 2 * pi * radius;
}

void SelectionSet::Select(Mode mode, Point3 p1, Point3 p2, const std::string& xdataapp) {
    // The corners may be given in any order. Poly below lists them around the window, as
    // touchespolygon needs its edges in sequence.
    Box3 win{{std::min(p1.x, p2.x), std::min(p1.y, p2.y), 0}, {std::max(p1.x, p2.x), std::max(p1.y, p2.y), 0}};
    std::vector<Point3> poly{win.min, {win.max.x, win.min.y, 0}, win.max, {win.min.x, win.max.y, 0}};
    std::vector<Entity*> picked;
    for (Entity* e : doc_->modelspace()) {
        if (!hasapp(*e, xdataapp)) continue;
        // All ignores the window but not the application filter, and takes entities without
        // extents, which the other modes skip.
        if (mode == All) {
            picked.push_back(e);
            continue;
        }
        Box3 b = entitybox(*e);
        if (isempty(b)) continue;
        bool inside = b.min.x >= win.min.x && b.max.x <= win.max.x && b.min.y >= win.min.y && b.max.y <= win.max.y;
        if (inside) {
            picked.push_back(e);
            continue;
        }
        // Past this point the box is not wholly within the window, which is enough for Crossing
        // only.
        if (mode != Crossing) continue;
        bool overlap = b.min.x <= win.max.x && b.max.x >= win.min.x && b.min.y <= win.max.y && b.max.y >= win.min.y;
        if (!overlap) continue;
        // Texts, inserts and points cross with their boxes; outlines must touch.
        if (pieces(*e).empty() || touchespolygon(*e, poly)) picked.push_back(e);
    }
    AddItems(picked);
}

// Takes entities that merely touch the polygon as well as those inside it. Those without pieces
// are tested by their vertices and box corners.
void SelectionSet::SelectByPolygon(const std::vector<Point3>& polygon, const std::string& xdataapp) {
    if (polygon.size() < 3) throw Error(errInvalidCall, "A selection polygon needs three points");
    std::vector<Entity*> picked;
    for (Entity* e : doc_->modelspace())
        if (hasapp(*e, xdataapp) && touchespolygon(*e, polygon)) picked.push_back(e);
    AddItems(picked);
}

}  // namespace platform
