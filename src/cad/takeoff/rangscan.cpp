#include "cad/takeoff/rangscan.h"

#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/takeoff/takeoffstate.h"
#include "platform/files/error.h"

namespace cad {

namespace {

constexpr double nudge = 0.1;  // drawing units a retried scan line moves by
constexpr int16_t attempts = 5;

}  // namespace

int16_t rangscan(const platform::automation::Entity& structure, int16_t directionindex, double& x1, double& y1,
                 double& x2, double& y2, Crossingrows& crossings) {
    using platform::skipfailure;
    namespace automation = platform::automation;
    takeoffstate().rangunderway = true;
    const bool intellicad = app::state().cad.intellicad;
    int16_t retries = 0;
    int16_t count = 0;
    std::vector<double> points;
    for (;;) {
        automation::Entity line;
        if (!skipfailure([&] { line = caddoc()->modelspace().AddLine({x1, y1, 0}, {x2, y2, 0}); }) || !line) {
            if (line) skipfailure([&] { line.Delete(); });
            return 0;
        }
        skipfailure([&] { line.Update(); });
        count = 0;
        points.clear();
        // IntelliCAD extends neither entity, AutoCAD the scan line; the
        // line spans the whole box, so both find the same crossings.
        skipfailure([&] {
            points = intellicad ? structure.IntersectWith(line, 0) : line.IntersectWith(structure, 1);
        });
        count = static_cast<int16_t>(points.size() / 3);
        skipfailure([&] { line.Delete(); });
        if (count % 2 == 0) break;
        if (++retries == attempts) break;
        const double step = nudge * retries * (retries % 2 == 0 ? -1 : 1);
        if (x1 != x2) {
            y1 += step;
            y2 += step;
        } else {
            x1 += step;
            x2 += step;
        }
    }
    // An odd count that every attempt gave loses its last point.
    if (count % 2 != 0) --count;
    if (count >= 1) {
        crossings.assign(static_cast<std::size_t>(count), {0, 0, 0});
        for (std::size_t k = 0; k < crossings.size(); ++k) {
            crossings[k][0] = points[3 * k];
            crossings[k][1] = points[3 * k + 1];
        }
        sortrowsbycolumn(directionindex == 1 ? 1 : 2, crossings);
    }
    return count;
}

}  // namespace cad
