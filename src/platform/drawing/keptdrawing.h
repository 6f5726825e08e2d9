#pragma once
// What the engine draws of an entity it keeps as read without modelling
// it, worked out from its groups (keptdrawing.cpp, kepthatch.cpp): the
// model boxes those entities by it and the view shows it. Beside it, the
// plane helpers the line work and the view share.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/drawing/drawing.h"

namespace platform {

namespace planedetail {

inline Box3 nobox() {
    constexpr double big = std::numeric_limits<double>::max();
    return {{big, big, 0}, {-big, -big, 0}};
}

inline void grow(Box3& b, Point3 p) {
    b.min.x = std::min(b.min.x, p.x);
    b.min.y = std::min(b.min.y, p.y);
    b.max.x = std::max(b.max.x, p.x);
    b.max.y = std::max(b.max.y, p.y);
}

inline bool isempty(const Box3& b) { return b.min.x > b.max.x; }

inline double dist(Point3 a, Point3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The arc of a bulge from a to b: centre, radius, start angle, sweep.
struct BulgeArc {
    Point3 centre;
    double radius = 0, start = 0, sweep = 0;
};

inline BulgeArc bulgearc(Point3 a, Point3 b, double bulge) {
    double chord = dist(a, b);
    double sweep = 4 * std::atan(bulge);
    double r = chord / (2 * std::sin(std::abs(sweep) / 2));
    double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    double h = r * std::cos(sweep / 2);  // centre's distance from the chord
    double ux = (b.x - a.x) / chord, uy = (b.y - a.y) / chord;
    double sign = bulge > 0 ? 1 : -1;
    Point3 c{mx - uy * h * sign, my + ux * h * sign, a.z};
    return {c, r, std::atan2(a.y - c.y, a.x - c.x), sweep};
}

}  // namespace planedetail

// The drawing units to the pixel over which items made at one zoom stay
// as they were made (the segments of their arcs): a zoom within them
// takes them as they are.
struct Steady {
    double lo = 0, hi = std::numeric_limits<double>::infinity();
    void narrow(double from, double to) {
        lo = std::max(lo, from);
        hi = std::min(hi, to);
    }
    void only(double upp) { narrow(upp, upp); }
    bool holds(double upp) const { return lo <= upp && upp <= hi; }
};

// A dimension's picture is the block it names, a hatch its fill or its
// pattern's lines within its boundary, a spline its curve, a solid or
// trace its filled outline, a multileader its lines, arrows and text, a
// ray or construction line the line far past any view at the zoom.
struct Keptdrawing {
    std::vector<std::vector<Point3>> paths;
    std::vector<std::vector<Point3>> fills;  // as a Fill item's points
    std::vector<Entity> texts;  // texts and multi-line texts, shown as the engine shows its own
    std::string block;  // the block shown, moved by blockat
    Point3 blockat;
    int colour = 256;
    bool visible = true;
    void clear();
};
// False for a kind that is not drawn. Arcs are cut to half a pixel at
// upp units to the pixel (finely where upp is 0), narrowing steady; with
// outline alone a hatch's pattern is not worked out (its box is its
// boundary's), and a spline of many points or a hatch of many groups
// gives points whose hull holds it, for its box alone.
bool keptdrawing(const Document& doc, const Entity& e, double upp, Keptdrawing& out, Steady* steady,
                 bool outline = false);
// A ray or construction line: endless, its box reaching to infinity.
bool endless(const Entity& e);
// A text's mirror flags as read (its group 71): 2 backwards, 4 upside down.
int textmirror(const Entity& e);

}  // namespace platform
