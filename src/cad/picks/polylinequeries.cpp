#include "cad/picks/polylinequeries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cad/entities/polylinevertices.h"

namespace cad {

namespace {

// Any polyline's vertices (a heavy one's too: the bend pick reads its arc).
bool vertexknown(const Pickentity* entity, int32_t v) {
    return entity && v >= 1 && static_cast<std::size_t>(v) <= entity->vertices.size();
}

}  // namespace

int32_t lwpolyvertexcount(const Pickentity* entity) {
    if (!entity || !islwpolyline(entity->EntityType())) return 0;
    return static_cast<int32_t>(entity->vertices.size());
}

double lwpolyx(const Pickentity* entity, int32_t v) {
    return vertexknown(entity, v) ? entity->vertices[static_cast<std::size_t>(v) - 1].first : 0.0;
}

double lwpolyy(const Pickentity* entity, int32_t v) {
    return vertexknown(entity, v) ? entity->vertices[static_cast<std::size_t>(v) - 1].second : 0.0;
}

bool isrectangle(const Pickentity* entity) {
    return lwpolyvertexcount(entity) == 4 && isrectangle(entity->vertices);
}

void rectanglepickedindex(int16_t& pickedindex, const Pickentity* xobjpicked, double xobjpickedptx,
                          double xobjpickedpty, double& lengthiz1, double& lengthiz2, double& lenlength,
                          bool& lensideis0to89degrees) {
    pickedindex = 0;
    lengthiz1 = lengthiz2 = lenlength = 0;
    lensideis0to89degrees = false;
    if (lwpolyvertexcount(xobjpicked) != 4) return;
    double nearest = std::numeric_limits<double>::infinity();
    for (int16_t k = 1; k <= 4; ++k) {
        const int32_t next = k == 4 ? 1 : k + 1;
        const double x1 = lwpolyx(xobjpicked, k), y1 = lwpolyy(xobjpicked, k);
        const double dx = lwpolyx(xobjpicked, next) - x1, dy = lwpolyy(xobjpicked, next) - y1;
        const double length = std::hypot(dx, dy);
        if (k == 1) lengthiz1 = length;
        if (k == 2) lengthiz2 = length;
        // Distance from the point to the side, the ends included.
        double t = length > 0 ? ((xobjpickedptx - x1) * dx + (xobjpickedpty - y1) * dy) / (length * length) : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double away = std::hypot(xobjpickedptx - (x1 + t * dx), xobjpickedpty - (y1 + t * dy));
        if (away < nearest) {
            nearest = away;
            pickedindex = k;
            lenlength = length;
            lensideis0to89degrees = dx != 0 && dy / dx >= 0;
        }
    }
}

}  // namespace cad
