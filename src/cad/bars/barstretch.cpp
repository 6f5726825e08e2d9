#include "cad/bars/barstretch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "bending/catalogue/shapeformulas.h"
#include "bending/dimensions/dimletters.h"
#include "bending/marks/linecompare.h"
#include "cad/bars/bardrawing.h"
#include "cad/bars/drawingstring.h"
#include "cad/entities/cadnumbers.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

constexpr double nonefound = 999999;

// Widens the distance to the end nearer along one axis when the point lies
// beyond the segment's range on that axis.
double beyondrange(double d, double p, double a, double b) {
    if (p >= std::min(a, b) && p <= std::max(a, b)) return d;
    const double e = std::min(std::fabs(p - a), std::fabs(p - b));
    return e > d ? e : d;
}

}  // namespace

void nearestsegment(int32_t& segment, const Entity& polyline, double x, double y) {
    const int32_t n = polyvertexcount(polyline);
    double best = nonefound;
    for (int32_t j = 1; j < n; ++j) {
        const double x1 = polyvertexx(polyline, j), y1 = polyvertexy(polyline, j);
        const double x2 = polyvertexx(polyline, j + 1), y2 = polyvertexy(polyline, j + 1);
        double d = linegeometry(x, y, x1, y1, x2, y2);
        d = beyondrange(d, x, x1, x2);
        d = beyondrange(d, y, y1, y2);
        if (d < best) {
            best = d;
            segment = j;
        }
    }
}

void stretchbar(double pickx, double picky, const Entity& drawnbar, datafiles::Barline& line, double basex,
                double basey, double displacementx, double displacementy, bool& ok, std::string& message) {
    ok = false;
    const bool imperial = app::state().core.lengthimperial;
    const double f = imperial ? 4 : 1;
    const bool bent = bending::linehasbend(line);

    int32_t slot = 0;
    if (bent) {
        int32_t segment = 0;
        nearestsegment(segment, drawnbar, pickx, picky);
        if (segment < 1) return;  // not a polyline, or no segment to pick
        std::string legs;
        // The legs as the section view draws them; the walk upper-cases the
        // type of the line it is given, so it is given a copy.
        const bool prepared = platform::skipfailure([&] {
            std::string geometry;
            barbendstring(line, geometry);
            datafiles::Barline copy = line;
            Entity none;
            drawbarview(geometry, copy, 0, 0, 0, 0, false, false, 0, true, none, false, true, legs, false);
        });
        if (!prepared) return;
        const char letter = drawinglegletter(legs, segment);
        slot = letter == 0 ? 0 : bending::dimletterindex(std::string(1, letter));
        // An arc or chord leg, or a part past the leg list, has no dimension
        // of its own: changing nothing must not pass for success.
        if (slot < 1 || slot > 12) {
            message = "The picked part of this bar has no bend dimension to change!";
            return;
        }
    }

    const double scaled = app::roundhalfeven(bending::distance(basex, basey, displacementx, displacementy) * f);
    if (!(scaled <= std::numeric_limits<int32_t>::max())) return;
    int64_t change = static_cast<int64_t>(scaled);
    if (displacementx < basex || (displacementx == basex && displacementy < basey)) {
        if (platform::msgbox("Decrease length?", platform::vbYesNo, "Bar Stretch Edit") == platform::vbYes)
            change = -change;
    }
    if (change == 0) {
        message = "The Length increase/decrease you just specified is zero!";
        return;
    }

    if (bent) {
        const int64_t dimension = int64_t{line.dim[static_cast<std::size_t>(slot)]} + change;
        if (dimension <= 0) {
            message = "The Length decrease you just specified is longer than the original bar dimension!";
            return;
        }
        if (dimension > std::numeric_limits<int32_t>::max()) return;
        line.dim[static_cast<std::size_t>(slot)] = static_cast<int32_t>(dimension);
    } else {
        const int64_t length = int64_t{line.taglen} + change;
        if (length <= 0) {
            message = "The Length decrease you just specified is longer than the original bar length!";
            return;
        }
        if (length > std::numeric_limits<int32_t>::max()) return;
        line.taglen = lengthtounitsround(static_cast<double>(length) / f);
    }
    ok = true;
    message.clear();
}

}  // namespace cad
