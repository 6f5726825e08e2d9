// The drilled pier's outline: the pier standing up from its bottom-left
// corner with its cap on top, the cap's sides broken by a small jog, and
// above it the pier's section as two circles (its face, and the face less
// the side clearance where the vertical bars stand).
#include "app/state/state.h"
#include "cad/takeoff/structureoutlines.h"

namespace cad {

Entity drawpieroutline(double x0, double y0, const datafiles::Barline& line) {
    const double units = unitsperdrawingunit();
    const auto input = [&](int k) { return line.dfinputs[static_cast<std::size_t>(k)] / units; };
    const double l = input(1), d = input(4), s = input(5), c = input(6);
    // The cap overhangs the pier by a foot (300 mm) on each side.
    const double k = app::state().core.lengthimperial ? 12.0 : 300.0;
    const double top = y0 + l;
    Outlinepoints points;
    if (c > 0) {
        const double jog = 0.075 * d;
        points = {{x0, y0},
                  {x0, top},
                  {x0 - k + jog, top},
                  {x0 - k + jog, top + 0.6 * c},
                  {x0 - k, top + 0.4 * c},
                  {x0 - k, top + c},
                  {x0 + d + k, top + c},
                  {x0 + d + k, top + 0.4 * c},
                  {x0 + d + k - jog, top + 0.6 * c},
                  {x0 + d + k - jog, top},
                  {x0 + d, top},
                  {x0 + d, y0}};
    } else {
        points = {{x0, y0},  {x0, top},     {x0, top},     {x0, top},     {x0, top},  {x0, top + c},
                  {x0, top + c}, {x0, top}, {x0, top}, {x0, top}, {x0 + d, top}, {x0 + d, y0}};
    }
    const Entity outline = outlinepolyline(line.callno, points);
    const double cx = x0 + d / 2, cy = y0 + 1.1 * l + c + d / 2;
    outlinecircle(line.callno, cx, cy, d / 2);
    outlinecircle(line.callno, cx, cy, (d - 2 * s) / 2);
    if (outline) setentitycolor(outline, kindoutline);
    return outline;
}

}  // namespace cad
