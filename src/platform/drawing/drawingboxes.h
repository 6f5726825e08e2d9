#pragma once
// What the entities' boxes (drawingboxes.cpp) give the view beside
// Entity::boundingbox: the boxes of a block's entities, whether an entity
// meets a box, and where a text hangs, which its box and its picture share.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/drawing/drawing.h"

namespace platform {

// Whether the entity's extents meet the box; an entity of no extents does
// not. Far entities are told apart without working out their arcs.
bool meetsbox(const Entity& e, const Box3& box);

// The boxes of a block's entities in its own coordinates (an empty one for
// an entity of no extents), however deep its inserts nest.
const std::vector<Box3>& blockboxes(const BlockRecord& block, const Document& doc);

// Where a text of that width and bottom hangs by its alignment: the point
// it is placed at and its letters' offset from it, before it is turned or
// mirrored.
struct TextAnchor {
    Point3 at;
    double ox = 0, oy = 0;
};
inline TextAnchor textanchor(const Entity& e, double width, double bottom) {
    TextAnchor a{e.p1};
    if (e.halign == 0 && e.valign == 0) return a;
    a.at = e.p2;
    if (e.halign == 1 || e.halign == 4) a.ox = -width / 2;
    else if (e.halign == 2) a.ox = -width;
    if (e.valign == 1) a.oy = -bottom;
    else if (e.valign == 2 || e.halign == 4) a.oy = -e.height / 2;
    else if (e.valign == 3) a.oy = -e.height;
    if (e.halign == 3 || e.halign == 5) {
        a.at = e.p1;
        a.ox = 0;
    }
    return a;
}

// A text aligned (halign 3) or fitted (5) between its two points, of
// width w at its own height and width factor: turned along them and
// spanning them, scaled whole (aligned: its height too) or stretched
// (fitted: its width alone). False for any other text, or where its
// points meet.
struct TextFit {
    double rotation = 0, scale = 1;
    bool aligned = false;
};
inline bool textfit(const Entity& e, Point3 from, Point3 to, double width, TextFit& fit) {
    if (e.kind != EntityKind::Text || (e.halign != 3 && e.halign != 5)) return false;
    const double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
    const double size = std::max({std::abs(from.x), std::abs(from.y), std::abs(to.x), std::abs(to.y), e.height});
    if (!(length > 1e-12 * size) || !std::isfinite(length) || !(width > 0)) return false;
    fit.rotation = std::atan2(dy, dx);
    fit.scale = length / width;
    fit.aligned = e.halign == 3;
    return true;
}

}  // namespace platform
