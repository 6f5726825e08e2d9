// The three-dimensional form of a bend geometry string: one vector a leg,
// each coordinate written "x", "y" or "z", the whole number and "@".
#include <cmath>

#include "app/language/numbers.h"
#include "geometry/geometryrules.h"

namespace geometry {

std::string legvectortext(const std::vector<Legvector>& points, bool millimetres, const Geometryoptions& options) {
    std::string text;
    if (options.opt438) return text;
    // Whole numbers go to the even neighbour at a half, as everywhere here.
    auto write = [&](char letter, double coordinate) {
        const double whole = std::nearbyint(coordinate);
        double value = 0;
        if (millimetres)
            value = options.opt327 ? whole : whole / 25.4;
        else
            value = options.opt327 ? whole * 25.4 / 4 : whole / 4;
        text += letter;
        text += std::to_string(static_cast<int64_t>(std::nearbyint(value)));
        text += '@';
    };
    for (const Legvector& p : points) {
        write('x', p.x);
        write('y', p.y);
        write('z', p.z);
    }
    return text;
}

void writepoints(Geometrystate& state) {
    state.pointtext = legvectortext(state.points, state.form == Dimtextform::metric, state.settings);
}

}  // namespace geometry
