/*
 * Makes new entities out of given ones: a region from a closed outline, and a faceted tube from a
 * region and a path. The sweep takes nothing but a region as its profile, so an outline goes
 * through AddRegion first. Both check their input, throw errInvalidCall where it does not fit, and
 * hand a finished entity to adopt as their last step, so a refused call adds nothing.
 */
#include "platform/drawing/drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double pi = std::numbers::pi;

}  // namespace

Entity* Document::AddRegion(const Entity& boundary) {
    auto e = std::make_unique<Entity>();
    e->kind = EntityKind::Region;
    e->layer = boundary.layer;
    e->closed = true;
    if (boundary.kind == EntityKind::Circle) {
        // Two half circles as bulged vertices.
        e->p1 = boundary.p1;
        e->normal = boundary.normal;
        // A bulge of 1 is tan(180 / 4 degrees), a half circle. Centre x 5 and radius 2 give
        // vertices at x 3 and 7; the second one's bulge leads back to the first.
        e->vertices = {{boundary.p1.x - boundary.radius, boundary.p1.y, boundary.p1.z, 1, 0, 0},
                       {boundary.p1.x + boundary.radius, boundary.p1.y, boundary.p1.z, 1, 0, 0}};
    } else if ((boundary.kind == EntityKind::LwPolyline || boundary.kind == EntityKind::Polyline2d) &&
               boundary.closed && boundary.vertices.size() >= 3) {
        e->vertices = boundary.vertices;
        e->normal = boundary.normal;
        for (const auto& v : e->vertices) {
            // The mean of the vertices, with bulges left out: corners (0,0), (4,0), (4,2), (0,2)
            // give (2,1).
            e->p1.x += v.x / static_cast<double>(e->vertices.size());
            e->p1.y += v.y / static_cast<double>(e->vertices.size());
        }
    } else {
        // Also reached by a closed polyline of fewer than three vertices.
        throw Error(errInvalidCall, "A region needs a closed outline");
    }
    return adopt(std::move(e));
}

Entity* Document::AddExtrudedSolidAlongPath(const Entity& region, const Entity& path) {
    if (region.kind != EntityKind::Region) throw Error(errInvalidCall, "The profile must be a region");
    std::vector<Point3> pts;
    if (path.kind == EntityKind::Line) {
        pts = {path.p1, path.p2};
    } else if (path.kind == EntityKind::LwPolyline || path.kind == EntityKind::Polyline2d ||
               path.kind == EntityKind::Polyline3d) {
        const auto& vs = path.vertices;
        for (std::size_t i = 0; i < vs.size(); ++i) {
            pts.push_back({vs[i].x, vs[i].y, vs[i].z});
            if (i + 1 < vs.size() && vs[i].bulge != 0) {
                // Arcs are followed every 15 degrees.
                double theta = 4 * std::atan(vs[i].bulge);
                int steps = std::max(1, static_cast<int>(std::ceil(std::abs(theta) / (pi / 12))));
                double dx = vs[i + 1].x - vs[i].x, dy = vs[i + 1].y - vs[i].y;
                double chord = std::hypot(dx, dy);
                double r = chord / (2 * std::sin(std::abs(theta) / 2));
                // The centre's signed distance from the chord's middle, positive to the left of
                // the direction of travel. Past a half circle the cosine turns negative and moves
                // the centre to the other side.
                double h = r * std::cos(theta / 2) * (theta > 0 ? 1 : -1);
                double cx = (vs[i].x + vs[i + 1].x) / 2 - dy / chord * h;
                double cy = (vs[i].y + vs[i + 1].y) / 2 + dx / chord * h;
                double a0 = std::atan2(vs[i].y - cy, vs[i].x - cx);
                // Both ends are left out, as the outer loop adds the vertices themselves.
                for (int k = 1; k < steps; ++k) {
                    double a = a0 + theta * k / steps;
                    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a), vs[i].z});
                }
            }
        }
    } else {
        throw Error(errInvalidCall, "The path must be a line or a polyline");
    }
    std::erase_if(pts, [&](const Point3&) { return false; });
    if (pts.size() < 2) throw Error(errInvalidCall, "The path needs two points");
    Point3 d{pts[1].x - pts[0].x, pts[1].y - pts[0].y, pts[1].z - pts[0].z};
    double dl = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    Point3 n = region.normal;
    double nl = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // Compared relative to both lengths, so the test is on the angle and not on the drawing's
    // scale. Two equal first points are refused here too.
    if (dl == 0 || nl == 0 || std::abs(n.x * d.x + n.y * d.y + n.z * d.z) < 1e-9 * dl * nl)
        throw Error(errInvalidCall, "The profile's plane runs along the path");
    Box3 b = region.boundingbox();
    // Half the longer side of the region's box in x and y: 4 by 2 gives rings of radius 2.
    double radius = std::max(b.max.x - b.min.x, b.max.y - b.min.y) / 2;
    auto e = std::make_unique<Entity>();
    e->kind = EntityKind::Solid3d;
    e->layer = region.layer;
    constexpr int sides = 12;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The ring lies across the mean direction of the segments at the point.
        Point3 t{0, 0, 0};
        if (i + 1 < pts.size()) {
            double l = std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y, pts[i + 1].z - pts[i].z);
            // Unit directions are summed, so a long segment weighs no more than a short one; one
            // of no length is passed over.
            if (l > 0) t = {t.x + (pts[i + 1].x - pts[i].x) / l, t.y + (pts[i + 1].y - pts[i].y) / l, t.z + (pts[i + 1].z - pts[i].z) / l};
        }
        if (i > 0) {
            double l = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y, pts[i].z - pts[i - 1].z);
            if (l > 0) t = {t.x + (pts[i].x - pts[i - 1].x) / l, t.y + (pts[i].y - pts[i - 1].y) / l, t.z + (pts[i].z - pts[i - 1].z) / l};
        }
        double tl = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
        // The sum vanishes where the path turns straight back; any direction will do, but dividing
        // by zero would not.
        if (tl == 0) t = {0, 0, 1}, tl = 1;
        t = {t.x / tl, t.y / tl, t.z / tl};
        // An axis well away from t, since the cross product with a nearly parallel one would be
        // too short to normalise.
        Point3 ref = std::abs(t.z) < 0.9 ? Point3{0, 0, 1} : Point3{1, 0, 0};
        Point3 u{t.y * ref.z - t.z * ref.y, t.z * ref.x - t.x * ref.z, t.x * ref.y - t.y * ref.x};
        double ul = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
        u = {u.x / ul, u.y / ul, u.z / ul};
        // Already of unit length, as t and u are perpendicular unit vectors.
        Point3 v{t.y * u.z - t.z * u.y, t.z * u.x - t.x * u.z, t.x * u.y - t.y * u.x};
        for (int k = 0; k < sides; ++k) {
            double a = 2 * pi * k / sides;
            e->vertices.push_back({pts[i].x + radius * (u.x * std::cos(a) + v.x * std::sin(a)),
                                   pts[i].y + radius * (u.y * std::cos(a) + v.y * std::sin(a)),
                                   pts[i].z + radius * (u.z * std::cos(a) + v.z * std::sin(a)), 0, 0, 0});
        }
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        for (int k = 0; k < sides; ++k) {
            int a = static_cast<int>(i) * sides;
            // Relies on the rings standing one after another, 12 vertices each; the modulo closes
            // the ring. For i = 1 and k = 11 the face is 23, 12, 24, 35.
            e->faces().push_back({a + k, a + (k + 1) % sides, a + sides + (k + 1) % sides, a + sides + k});
        }
    return adopt(std::move(e));
}

}  // namespace platform
