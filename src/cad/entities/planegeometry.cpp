/*
 * Computes points and offsets from plain coordinates and keeps no state. Vertical and horizontal
 * lines are handled by adding the distance to one coordinate. A slanted segment is moved by
 * stepping each of its ends along a perpendicular with the same routine that steps a point along a
 * line.
 */
#include "cad/entities/planegeometry.h"

#include <cmath>

#include "bending/catalogue/shapeformulas.h"
#include "cad/entities/cadnumbers.h"

namespace cad {

void pointalongline(const double& x1, const double& y1, const double& x2, const double& y2, double& ox,
                    double& oy, const double& distance) {
    // The inputs may be the outputs themselves: read them first.
    const double ax = x1, ay = y1, bx = x2, by = y2, d = distance;
    if (nearlyequal(ax, bx)) {
        ox = ax;
        oy = ay < by ? ay + d : ay - d;
    } else if (nearlyequal(ay, by)) {
        oy = ay;
        ox = ax < bx ? ax + d : ax - d;
    } else {
        // Both coordinate differences are above the tolerance here, so the divisor is not zero.
        // From (0, 0) toward (3, 4) with d = 10, k is 2 and the result (6, 8) lies beyond the
        // second point.
        const double k = d / bending::distance(ax, ay, bx, by);
        ox = ax + (bx - ax) * k;
        oy = ay + (by - ay) * k;
    }
}

void offsetsegment(const double& x1, const double& y1, const double& x2, const double& y2, double& ox1, double& oy1,
                   double& ox2, double& oy2, const double& distance) {
    const double ax = x1, ay = y1, bx = x2, by = y2, d = distance;
    if (nearlyequal(ax, bx)) {
        oy1 = ay;
        oy2 = by;
        ox1 = ax + d;
        ox2 = bx + d;
    } else if (nearlyequal(ay, by)) {
        ox1 = ax;
        ox2 = bx;
        oy1 = ay + d;
        oy2 = by + d;
    } else {
        // Each end steps along the perpendicular through it, toward a point
        // 100 units further in X.
        const double m = -1 / ((by - ay) / (bx - ax));
        // For (0, 0) to (3, 4) and d = 5, m is -0.75, the target is (100, -75) and the first end
        // moves to (4, -3).
        pointalongline(ax, ay, ax + 100, ay + 100 * m, ox1, oy1, d);
        pointalongline(bx, by, bx + 100, by + 100 * m, ox2, oy2, d);
    }
}

void viewoffsetpoint(double m, double a, double b, double c, double d, double e, double f, double g, double h,
                     double& dx, double& dy, double& x, double& y) {
    const double w = c - d;
    double t = w + b;
    // With m = 10, b = 4 and w = 5, t rises from 9 to 10, giving dx = 6.5 and x = 11.5.
    if (t < m) t = m;
    dx = (t - w) * 1.3;
    x = w + dx;
    const double s = h + e - f;
    dy = s < g ? a - g : a - s;
    y = (e - f) + dy;
}

}  // namespace cad
