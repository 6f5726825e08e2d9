/*
 * Computes the new size of a dragged rectangle or circle, and the new origin of a rectangle.
 * stretchextents supplies the input slots that stretchrectangle works on, while stretchcircle
 * takes its diameter directly. Both measure the drag in drawing units, multiply by scale to reach
 * length units, and write nothing until newlength has accepted the result.
 */
#include "cad/picks/structurestretch.h"

#include <cmath>
#include <limits>
#include <utility>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "bending/catalogue/shapeformulas.h"

namespace cad {

namespace {

// The new length n rounded to whole units, when it is above 0 and fits.
bool newlength(double n, int32_t& result) {
    if (!std::isfinite(n)) return false;
    const double rounded = app::roundhalfeven(n);
    // Tested after rounding, so 0.4 becomes 0 and is refused. The upper test must come before the
    // cast, which is undefined for a double beyond int32_t.
    if (rounded <= 0 || rounded > std::numeric_limits<int32_t>::max()) return false;
    result = static_cast<int32_t>(rounded);
    return true;
}

// Slot 0 stands for no parameter, and 49 is the last index of the inputs array.
bool validslot(int slot) { return slot >= 1 && slot < 50; }

}  // namespace

Stretchextents stretchextents(const std::string& code, int16_t drawnside) {
    const std::string c = app::uppercase(app::trimnulls(code));
    if (c == "LINE" || c == "GRID" || c == "GRIX") {
        Stretchextents e{1, 2};
        if (drawnside == 0) std::swap(e.horizontal, e.vertical);
        return e;
    }
    if (c == "CMUV") return {3, 1};
    if (c == "CIRC") return {1, 0};
    return {};
}

bool stretchrectangle(std::array<int32_t, 50>& inputs, const Stretchextents& extents, double scale, double& x,
                      double& y, double basex, double basey, double displacementx, double displacementy) {
    const bool vertical = std::fabs(basey - displacementy) >= std::fabs(basex - displacementx);
    const int slot = vertical ? extents.vertical : extents.horizontal;
    // Scale is checked here because it divides the parameter below. A circle's missing vertical
    // slot also ends here.
    if (!validslot(slot) || scale <= 0) return false;
    int32_t& parameter = inputs[static_cast<std::size_t>(slot)];
    const double origin = vertical ? y : x;
    const double base = vertical ? basey : basex, displacement = vertical ? displacementy : displacementx;
    const double extent = parameter / scale;
    const double middle = (base + displacement) / 2;
    // The end nearer the drag moves; halfway between, the far end does.
    const bool originend = std::fabs(origin + extent - middle) > std::fabs(origin - middle);
    // A positive change means growth at either end. With origin 0 and extent 100, a drag from 2 to
    // -10 has its middle at -4, nearer the origin: the change is 12, the extent 112 and the origin
    // -12, so the far end stays at 100.
    const double change = originend ? base - displacement : displacement - base;
    int32_t result = 0;
    if (!newlength(parameter + change * scale, result)) return false;
    parameter = result;
    if (originend) (vertical ? y : x) = origin - change;
    return true;
}

bool stretchcircle(int32_t& diameter, double scale, double cx, double cy, double basex, double basey,
                   double displacementx, double displacementy) {
    // The drag moves the radius, so the diameter changes by twice its length: at scale 1, a drag
    // of 10 takes 100 to 120 or 80.
    double change = 2 * bending::distance(basex, basey, displacementx, displacementy);
    if (!(bending::distance(cx, cy, displacementx, displacementy) > bending::distance(cx, cy, basex, basey)))
        change = -change;
    int32_t result = 0;
    if (!newlength(diameter + change * scale, result)) return false;
    diameter = result;
    return true;
}

}  // namespace cad
