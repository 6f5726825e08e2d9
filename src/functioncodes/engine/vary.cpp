// VARY: parallel bars whose lengths change evenly from one edge length to
// the other across a span, each bar a run of stock bars with laps.
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/language/conversions.h"
#include "app/language/text.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/enginecall.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/engine/runswithlaps.h"

namespace functioncodes {

namespace {

// The whole part of a real length; one outside 32 bits is an overflow.
int32_t floorlength(double value) {
    if (!std::isfinite(value)) throw platform::Error(platform::errOverflow, "Overflow");
    return longresult(static_cast<int64_t>(std::max(std::min(std::floor(value), 4e18), -4e18)));
}

}  // namespace

// A failure here ends the expansion: the lines made so far stay.
void Fcnengine::expandvary() {
    auto& in = fcnline.dfinputs;
    const int32_t spacing = in[4], clearance = in[8];
    const int32_t allowance = fcnextraqty(app::uppercase(app::trimnulls(functioncodetext(fcnindex).substr(0, 4))), spacing);
    const int32_t edges = mullong(2, addlong(clearance, allowance));
    const int32_t across = sublong(in[3], edges);
    const int32_t n = fcnbarcountspacing(fcnline, across, spacing, in[7]);

    double stepsize = 0;
    const bool nospan = in[3] <= 0;
    if (nospan) {
        const int32_t difference = longresult(std::abs(int64_t{in[1]} - in[2]));
        if (n > 1) {
            stepsize = static_cast<double>(difference) / (n - 1);
            in[3] = difference;
        } else if (n == 1) {
            stepsize = difference;
            in[3] = difference;
        }
    } else if (n > 1) {
        stepsize = static_cast<double>(across) / (n - 1);
    }
    if (in[1] < in[2]) app::swaplongs(in[1], in[2]);

    const int32_t span = in[3], long1 = in[1], long2 = in[2];
    // Room for a heading and two lines a bar at once, not a copy per doubling.
    if (n > 0) lines.reserve(static_cast<std::size_t>(std::min<int64_t>(2 * int64_t{n} + 2, maxgeneratedlines + 1)));
    for (int32_t i = 1; i <= n; ++i) {
        const double position = (i - 1) * stepsize + clearance + allowance;
        double length = 0;
        if (span != 0)
            length = (static_cast<double>(long1) - 2.0 * clearance) +
                     (static_cast<double>(long2) - long1) * position / span;
        const int32_t barlength = app::roundlength(floorlength(length));
        // Bars only get shorter from the long edge on: past one of no length
        // nothing more can be cut.
        if (i > 1 && barlength <= 0) break;
        datafiles::Barline work = fcnline;
        fcnline.qty = 0;
        int32_t angle = 90;
        if (in[11] == 1) angle = 180;
        else if (in[11] == 2) angle = 135;
        fcnrunswithlaps(fcnindex, static_cast<int16_t>(std::min<int32_t>(i, std::numeric_limits<int16_t>::max())), n,
                        lines, gencount, work, barlength, in[5], in[6], 1, spacing, in[9], in[10], angle, angle, "");
    }
    // Back to no span, so the line expands the same way next time.
    if (nospan) in[3] = 0;
}

}  // namespace functioncodes
