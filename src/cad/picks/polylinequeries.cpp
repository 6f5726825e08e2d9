/*
 * Answers vertex and rectangle questions about a picked entity by passing its CAD object to the
 * polyline routines. A null entity or a point object gives 0 or false, so callers need no test of
 * their own.
 */
#include "cad/picks/polylinequeries.h"

#include <cmath>

#include "bending/catalogue/shapeformulas.h"
#include "cad/entities/cadnumbers.h"
#include "cad/entities/polylinevertices.h"

namespace cad {

int32_t lwpolyvertexcount(const Pickentity* entity) {
    return entity && !entity->ispoint() ? lwpolyvertexcount(entity->object) : 0;
}

// Any polyline's vertices (a heavy one's too: the bend pick reads its arc).
double lwpolyx(const Pickentity* entity, int32_t v) {
    return entity && !entity->ispoint() ? polyvertexx(entity->object, v) : 0.0;
}

double lwpolyy(const Pickentity* entity, int32_t v) {
    return entity && !entity->ispoint() ? polyvertexy(entity->object, v) : 0.0;
}

bool isrectangle(const Pickentity* entity) { return entity && !entity->ispoint() && isrectangle(entity->object); }

void rectanglepickedindex(int16_t& pickedindex, const Pickentity* xobjpicked, double xobjpickedptx,
                          double xobjpickedpty, double& lengthiz1, double& lengthiz2, double& lenlength,
                          bool& lensideis0to89degrees) {
    // Also returns for a null entity or a point object, whose vertex count is 0.
    if (lwpolyvertexcount(xobjpicked) != 4) return;
    double nearest = 999999;
    for (int16_t k = 1; k <= 4; ++k) {
        // Side 4 runs from vertex 4 back to vertex 1.
        const int32_t next = k == 4 ? 1 : k + 1;
        const double x1 = lwpolyx(xobjpicked, k), y1 = lwpolyy(xobjpicked, k);
        const double x2 = lwpolyx(xobjpicked, next), y2 = lwpolyy(xobjpicked, next);
        const double length = bending::distance(x1, y1, x2, y2);
        if (k == 1) lengthiz1 = length;
        if (k == 2) lengthiz2 = length;
        const double away = linegeometry(xobjpickedptx, xobjpickedpty, x1, y1, x2, y2);
        // On a tie the lower-numbered side stays chosen.
        if (away < nearest) {
            lensideis0to89degrees = false;
            pickedindex = k;
            nearest = away;
            lenlength = length;
            // A vertical side would divide by zero, so it keeps false. From (0, 0) to (4, 3) the
            // angle is atan(0.75), about 0.64, giving true; the opposite direction gives the same
            // quotient and result.
            if (!nearlyequal(x1, x2)) {
                const double a = std::atan((y2 - y1) / (x2 - x1));
                lensideis0to89degrees = a >= 0 && a < 1.5707934292049999;
            }
        }
    }
}

}  // namespace cad
