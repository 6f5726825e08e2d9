#pragma once
// Object coordinates: a DXF file places circles, arcs, 2D polylines,
// texts and inserts in the plane of their extrusion, by the arbitrary
// axis rule. The engine holds every entity in the drawing's coordinates
// and keeps the extrusion (its normal) for writing it back.
#include <cmath>

#include "platform/drawing/drawing.h"

namespace platform::ocs {

inline Point3 cross(Point3 a, Point3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Point3 unit(Point3 v) {
    const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l == 0 ? Point3{0, 0, 1} : Point3{v.x / l, v.y / l, v.z / l};
}

// The object axes of an extrusion.
struct Axes {
    Point3 x, y, z;
    explicit Axes(Point3 normal) : z(unit(normal)) {
        x = unit((std::abs(z.x) < 1.0 / 64 && std::abs(z.y) < 1.0 / 64) ? cross({0, 1, 0}, z) : cross({0, 0, 1}, z));
        y = unit(cross(z, x));
    }
};

// The drawing's own plane: nothing to convert.
inline bool plusz(Point3 n) { return n.x == 0 && n.y == 0 && n.z > 0; }

inline Point3 toworld(Point3 p, Point3 normal) {
    if (plusz(normal)) return p;
    const Axes a(normal);
    return {p.x * a.x.x + p.y * a.y.x + p.z * a.z.x, p.x * a.x.y + p.y * a.y.y + p.z * a.z.y,
            p.x * a.x.z + p.y * a.y.z + p.z * a.z.z};
}

inline Point3 toobject(Point3 p, Point3 normal) {
    if (plusz(normal)) return p;
    const Axes a(normal);
    return {p.x * a.x.x + p.y * a.x.y + p.z * a.x.z, p.x * a.y.x + p.y * a.y.y + p.z * a.y.z,
            p.x * a.z.x + p.y * a.z.y + p.z * a.z.z};
}

}  // namespace platform::ocs
