#pragma once
// Plane geometry of bar runs and structures, in drawing units, touching no
// drawing: a point stepped along a line, a segment moved sideways, and the
// offsets at which a column's plan views are placed.
//
// Coordinates count as equal within 0.000001 (nearlyequal), which is how a
// line is found vertical or horizontal; every division is guarded by those
// tests.
namespace cad {

// The point at distance from (x1, y1) toward (x2, y2); a negative distance
// steps away from it. Equal points count as a vertical line: the point is
// then below the first one.
void pointalongline(const double& x1, const double& y1, const double& x2, const double& y2, double& ox,
                    double& oy, const double& distance);
// Both end points of the segment moved by distance at right angles to it:
// a vertical segment toward +X, a horizontal one toward +Y, any other along
// its perpendicular toward increasing X, whichever way the segment runs. A
// negative distance moves it to the other side.
void offsetsegment(const double& x1, const double& y1, const double& x2, const double& y2, double& ox1, double& oy1,
                   double& ox2, double& oy2, const double& distance);
// The offsets (dx, dy) and the point (x, y) worked out from nine lengths of
// a structure: w = c - d; t = w + b, at least m; dx = 1.3 (t - w); x = w +
// dx; s = h + e - f; dy = a - g when s is below g, else a - s; y = (e - f) +
// dy.
void viewoffsetpoint(double m, double a, double b, double c, double d, double e, double f, double g, double h,
                     double& dx, double& dy, double& x, double& y);

}  // namespace cad
