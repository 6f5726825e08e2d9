// The area codes' outlines: one closed polyline from the base point, a
// rectangle (LINE, GRID, GRIX, CMUV), a four-sided figure of two heights
// (VARY) or a regular octagon or hexagon, turned by the structure's
// rotation about the base point.
#include <cmath>
#include <string>
#include <utility>

#include "app/language/text.h"
#include "cad/takeoff/structureoutlines.h"
#include "platform/files/error.h"

namespace cad {

namespace {

constexpr double pi = 3.14159;  // as the outlines and angles are computed

// The side of a regular polygon from its side, corner radius or width
// across the flats (inputs 2, 1, 11); 0 when none is given. half is half
// the angle a side subtends at the centre.
double polygonside(const datafiles::Barline& line, double units, double half) {
    double side = line.dfinputs[2] / units;
    const double radius = line.dfinputs[1] / units, flats = line.dfinputs[11] / units;
    if (side == 0 && radius > 0) side = 2 * radius * std::sin(half);
    if (side == 0 && flats > 0) side = 2 * ((flats / 2) / std::cos(half)) * std::sin(half);
    return side;
}

}  // namespace

Entity drawareaoutline(double x0, double y0, double angle, const datafiles::Barline& line, int16_t swap) {
    const double units = unitsperdrawingunit();
    const auto input = [&](int k) { return line.dfinputs[static_cast<std::size_t>(k)] / units; };
    const std::string code = line.code.raw();
    Outlinepoints points;
    bool hidden = false;
    if (app::sametext(code, "OCTA")) {
        const double s = polygonside(line, units, pi / 8), t = s / std::pow(2.0, 0.5);
        if (s == 0) return {};
        points = {{x0, y0},         {x0 + s, y0},         {x0 + s + t, y0 + t}, {x0 + s + t, y0 + t + s},
                  {x0 + s, y0 + 2 * t + s}, {x0, y0 + 2 * t + s}, {x0 - t, y0 + t + s}, {x0 - t, y0 + t}};
    } else if (app::sametext(code, "HEXA")) {
        const double s = polygonside(line, units, pi / 6);
        if (s == 0) return {};
        const double c = s * std::cos(pi / 3), h = s * std::sin(pi / 3);
        points = {{x0, y0}, {x0 + s, y0}, {x0 + s + c, y0 + h}, {x0 + s, y0 + 2 * h}, {x0, y0 + 2 * h}, {x0 - c, y0 + h}};
    } else if (app::sametext(code, "VARY")) {
        points = {{x0, y0}, {x0, y0 + input(1)}, {x0 + input(3), y0 + input(2)}, {x0 + input(3), y0}};
    } else {
        // A rectangle: the length along x unless the swap says the user
        // laid it the other way; a wall's span always along x.
        int ix = 1, iy = 2;
        if (swap == 0) std::swap(ix, iy);
        if (code == "CMUV") ix = 3, iy = 1;
        const double a = input(ix), b = input(iy);
        points = {{x0, y0}, {x0 + a, y0}, {x0 + a, y0 + b}, {x0, y0 + b}};
        // A line of bars without a second dimension keeps its outline hidden.
        hidden = app::sametext(code, "LINE") && b == 0;
    }
    Entity outline = outlinepolyline(line.callno, points, angle);
    if (!outline) return {};
    if (hidden) platform::skipfailure([&] { outline.setVisible(false); });
    platform::skipfailure([&] { outline.Update(); });
    return outline;
}

}  // namespace cad
