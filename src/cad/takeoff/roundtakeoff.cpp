// The circular structures seen in plan: CIRC's parallel chords inside the
// clearance, set symmetrically about the centre line (and a second set at
// right angles for bars each way), and RADI's radial bars from their inner
// radii toward the rim, of which a sector from angle 0 is drawn. Both lie
// about the centre of the line's drawn-item record, never turned by its
// rotation. Their splits are made in length units with the drawing-unit
// scale, and the results divided by it for the drawer.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "cad/picks/picksource.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/areatakeoffparts.h"
#include "cad/takeoff/areatakeoffs.h"
#include "cad/takeoff/stocksplitcad.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/areas/rings.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

namespace {

constexpr double pi = 3.14159;  // as the takeoff forms angles and circumferences

// One run to the drawer: a split of length units handed over in drawing
// units.
struct Roundrun {
    const Areatakeoffline& at;
    std::vector<datafiles::Barline>& runlines;
    double runangle, sizenumber, diameter, stock, lap, spacing;
    int32_t hook, hookkind;

    void draw(double x1, double y1, double x2, double y2, int32_t length, const Stocksplitcad& s) const {
        const double u = at.units;
        skipfailure([&] {
            takeoffdrawers().runcallout(*at.lines, at.lineindex, runangle, at.callno, u, x1, y1, x2, y2, length / u,
                                        stock / u, lap / u, s.fullbars, s.remainderlen / u, sizenumber, diameter,
                                        false, runlines, false, s.hookedstocklen / u, hook, hook, spacing / u, 0, 0,
                                        app::clng(s.splitadjust / u), hookkind, false, 0, 0, false, false);
        });
    }
};

}  // namespace

void circtakeoff(const Pickentity& structure, const Areatakeoffline& at) {
    const auto& line = *at.line;
    const auto& in = line.dfinputs;
    const double u = at.units;
    const double sizenumber = app::barsizenumber(line.szgr.raw());
    const double diameter = diameterof(sizenumber);
    if (!structureis(structure, iscircle)) return;
    const Structureplace place = structureplace(at.callno);
    const double cx = place.x, cy = place.y;

    const double outer = in[1], spacing = in[2], clearance = in[5];
    const double clear = outer - 2 * clearance, radius = clear / 2;
    const bool centrebar = in[10] == 1;
    int32_t pairs = 0;
    skipfailure([&] {
        const int32_t halfspan = app::clng(outer / 2 - 0.5 * spacing - clearance);
        pairs = functioncodes::barcount(halfspan, app::clng(spacing));
    });
    int32_t hook = 0;
    skipfailure([&] { hook = app::clng(in[6] / u); });
    if (clear <= spacing || spacing <= 0) return;

    const int32_t limit = cadsettings().cadopt040 > 0 ? cadsettings().cadopt040 : 999999;
    const double most = std::floor(limit / 2.0 + 0.5);
    const bool eachway = in[8] == 2 || line.req >= 2;
    // The chords that lie within the radius, as the loop below lays them:
    // a spacing typed too small asks before minutes of drawing.
    const double within = std::floor((radius - (centrebar ? 0 : spacing / 2)) / spacing) + 1;
    const double chords = std::max(0.0, std::min({static_cast<double>(pairs), most, within})) * (eachway ? 4 : 2);
    if (!drawmanyruns("CIRC", chords, spacing)) return;
    const Roundrun run{at, *at.dwork, 0, sizenumber, diameter, static_cast<double>(in[3]),
                       static_cast<double>(in[4]), spacing, hook, in[7]};
    for (int32_t i = 1; i <= pairs; ++i) {
        if (most < i) break;
        double offset = (i - 0.5) * spacing;
        if (centrebar) offset = (i - 1) * spacing;
        const double length = offset <= radius ? 2 * std::sqrt(radius * radius - offset * offset) : 0;
        const int32_t whole = static_cast<int32_t>(std::floor(length));
        if (whole <= 0) continue;
        Stocksplitcad s;
        skipfailure([&] { s = splitrunstockcad(whole, in[3], in[4], hook * app::clng(u), hook * app::clng(u), u); });
        const double half = length / (2 * u), across = offset / u;
        run.draw(cx - half, cy + across, cx + half, cy + across, whole, s);
        run.draw(cx - half, cy - across, cx + half, cy - across, whole, s);
        if (eachway) {
            run.draw(cx + across, cy - half, cx + across, cy + half, whole, s);
            run.draw(cx - across, cy - half, cx - across, cy + half, whole, s);
        }
    }
}

void raditakeoff(const Pickentity& structure, const Areatakeoffline& at) {
    const auto& line = *at.line;
    const auto& in = line.dfinputs;
    const double u = at.units;
    const int32_t radius = in[1], spacing = in[2], clearance = in[5];
    // The inner radii sorted largest first for the pattern test; each bar
    // takes its own as entered.
    int32_t b = in[6], c2 = in[7], d2 = in[8];
    if (b < d2) std::swap(b, d2);
    if (c2 < d2) std::swap(c2, d2);
    if (b < c2) std::swap(b, c2);
    // A reach beyond a whole length draws nothing.
    const int64_t widereach = int64_t{radius} - clearance;
    if (widereach > INT32_MAX || widereach < INT32_MIN) return;
    const auto reach = static_cast<int32_t>(widereach);
    bool pattern = false;
    skipfailure([&] { pattern = functioncodes::nearhalfandquarter(reach, b, c2, d2); });
    const double sizenumber = app::barsizenumber(line.szgr.raw());
    double sector = in[9];
    const bool insector = sector >= 5 && sector < 360;
    if (!insector) sector = 0;
    // The drawer reads its line array for range runs only.
    std::vector<datafiles::Barline> scratch(1);
    const double diameter = diameterof(sizenumber);
    if (!structureis(structure, iscircle)) return;
    const Structureplace place = structureplace(at.callno);
    const double cx = place.x, cy = place.y;

    // The kinds of bar taken in turn; at least one, so that every bar has one.
    int32_t kinds = 0;
    if (b == 0 && c2 == 0 && d2 == 0) {
        kinds = 1;
    } else {
        kinds = (b >= 1) + (c2 >= 1) + (d2 >= 1);
    }
    kinds = std::max(kinds, 1);
    int32_t count = 0;
    skipfailure([&] {
        const int32_t circumference = app::clng(static_cast<double>(reach) * 2 * pi);
        count = functioncodes::barcount(circumference, spacing);
    });
    const Roundrun run{at, scratch, 0, sizenumber, diameter, static_cast<double>(in[3]),
                       static_cast<double>(in[4]), static_cast<double>(spacing), 0, 0};
    for (int32_t i = 1; i <= count; ++i) {
        int32_t kind = (i - 1) % kinds + 1;
        // Near the centre, at a quarter and at half of the reach: bars run
        // full, half, three-quarter, half length in turn.
        if (pattern) kind = std::array<int32_t, 4>{3, 1, 3, 2}[static_cast<std::size_t>(i % 4)];
        const int32_t inner = in[static_cast<std::size_t>(5 + kind)];
        const int64_t length = int64_t{radius} - inner - clearance;
        if (length <= 0) continue;
        Stocksplitcad s;
        skipfailure([&] { s = splitrunstockcad(static_cast<int32_t>(length), in[3], in[4], 0, 0, u); });
        const double theta = static_cast<double>(i - 1) / count * 360, radians = theta * pi / 180;
        const double x1 = cx + inner / u * std::cos(radians), y1 = cy + inner / u * std::sin(radians);
        const double x2 = cx + (inner + static_cast<double>(length)) / u;
        Roundrun turned = run;
        turned.runangle = theta;
        turned.draw(x1, y1, x2, y1, static_cast<int32_t>(length), s);
        if (insector ? theta >= sector : theta > 30) break;
    }
}

}  // namespace cad
