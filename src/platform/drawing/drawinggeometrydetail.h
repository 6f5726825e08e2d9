#pragma once
// What the boxes and the crossings of drawing entities share: an entity's
// outline in the plane, piece by piece, and the growing of a box.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/drawing/drawing.h"

namespace platform::geometrydetail {

constexpr double pi = std::numbers::pi;

// A piece of an entity's outline in the plane: a straight segment from a
// to b, or an arc about c of radius r from angle a0 turning by sweep
// (positive counter-clockwise), from a to b.
struct Piece {
    bool arc = false;
    Point3 a, b, c;
    double r = 0, a0 = 0, sweep = 0;
};

inline Piece segmentpiece(const Vertex& v, const Vertex& w) {
    Piece p;
    p.a = {v.x, v.y, v.z};
    p.b = {w.x, w.y, w.z};
    if (std::abs(v.bulge) < 1e-12) return p;
    double theta = 4 * std::atan(v.bulge);
    double dx = w.x - v.x, dy = w.y - v.y;
    double chord = std::hypot(dx, dy);
    if (chord < 1e-12) return p;
    double r = chord / (2 * std::sin(std::abs(theta) / 2));
    // Centre: from the chord's midpoint, along its normal by the sagitta's complement.
    double h = r * std::cos(theta / 2);
    double mx = (v.x + w.x) / 2, my = (v.y + w.y) / 2;
    double nx = -dy / chord, ny = dx / chord;
    double sign = theta > 0 ? 1 : -1;
    p.arc = true;
    p.c = {mx + nx * h * sign, my + ny * h * sign, v.z};
    p.r = r;
    p.a0 = std::atan2(v.y - p.c.y, v.x - p.c.x);
    p.sweep = theta;
    return p;
}

// True when the angle lies on the arc (within a small tolerance).
inline bool onarc(const Piece& p, double ang) {
    double rel = ang - p.a0;
    if (p.sweep >= 0) {
        rel = std::fmod(rel, 2 * pi);
        if (rel < -1e-12) rel += 2 * pi;
        return rel <= p.sweep + 1e-9 || rel >= 2 * pi - 1e-9;
    }
    rel = std::fmod(-rel, 2 * pi);
    if (rel < -1e-12) rel += 2 * pi;
    return rel <= -p.sweep + 1e-9 || rel >= 2 * pi - 1e-9;
}

inline void grow(Box3& b, Point3 p) {
    b.min.x = std::min(b.min.x, p.x);
    b.min.y = std::min(b.min.y, p.y);
    b.min.z = std::min(b.min.z, p.z);
    b.max.x = std::max(b.max.x, p.x);
    b.max.y = std::max(b.max.y, p.y);
    b.max.z = std::max(b.max.z, p.z);
}

inline Box3 emptybox() {
    double inf = std::numeric_limits<double>::infinity();
    return {{inf, inf, inf}, {-inf, -inf, -inf}};
}

inline bool isempty(const Box3& b) { return b.min.x > b.max.x; }

// The pieces of a polyline's outline, and of any entity's (none for the
// kinds drawn otherwise).
std::vector<Piece> polylinepieces(const Entity& e);
std::vector<Piece> pieces(const Entity& e);

// The box of what the engine draws of an entity (empty where it draws nothing).
Box3 entitybox(const Entity& e);

}  // namespace platform::geometrydetail
