#include "geometry/geometrystrings.h"

namespace geometry {

std::string bargeometrystring(Shapefields&, double& length, int16_t) {
    length = 0;
    return std::string();
}

}  // namespace geometry
