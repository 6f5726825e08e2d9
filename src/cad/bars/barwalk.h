#pragma once
// The vertices of a drawn bar: its drawing string walked leg by leg from
// the start point (arcs over rounded bends, semicircles at hooks), the
// vertices of a three-dimensional string, and the zigzag of a spiral.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

// The direction from the first point to the second in degrees, snapped to
// 0, 90, 180 or 270 within 3 degrees; 270 for two equal points.
double segmentangle(double x1, double y1, double x2, double y2);

// Vertices from 0 and the bulge of the segment starting at each (0 straight,
// negative clockwise).
struct Barvertices {
    std::vector<std::array<double, 3>> points;
    std::vector<double> bulges;
};

// Walks the legs from (x, y), the first leg at startangle degrees; every
// vertex but the last is shifted by xoff along x. toinches: lengths are
// drawn in inches (millimetres x 0.03937). bendtype 84 draws its fourth
// vertex along half the arc angle.
Barvertices walklegs(const std::string& s, const std::string& bendtype, double x, double y, double startangle,
                     double xoff, bool toinches);
// The vertices of a three-dimensional string: from (x, y, 0), each further
// one the last plus three signed offsets ("@"-ended records).
Barvertices solidvertices(const std::string& s, double x, double y, bool toinches);
// The zigzag of a spiral (T99, SP) at (x, y) for bar diameter d; false
// when a dimension is missing or it has fewer than 4 turns.
bool spiralvertices(const datafiles::Barline& line, double x, double y, double d, bool imperial, Barvertices& out);

}  // namespace cad
