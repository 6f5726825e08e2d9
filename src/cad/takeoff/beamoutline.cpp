// The grade beam's outline: its elevation over every span with the
// supports hanging under it (each support's bottom broken by a small
// jog), the beam's cross-section above the first span, the beam ID under
// the first span and, when the CAD preferences ask for it, the plan of
// every span with a title.
#include <string>
#include <utility>

#include "app/language/text.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/structuredrawing.h"
#include "cad/takeoff/structureoutlines.h"
#include "functioncodes/inputs/beaminputs.h"

namespace cad {

namespace {

// A span's support at its left end, clear span and support at its right
// end, in length units, as its inputs give them.
struct Spanlengths {
    double left = 0, clear = 0, right = 0;
};

Spanlengths spanlengths(int32_t k, int32_t n, const datafiles::Barline& line) {
    const functioncodes::Beamspan s = functioncodes::beamspanparametersget(k, n, line);
    return {static_cast<double>(s.outersupport), static_cast<double>(s.clearspan),
            static_cast<double>(s.centralsupport)};
}

}  // namespace

Entity drawbeamoutline(double x0, double y0, const datafiles::Barline& line) {
    const double units = unitsperdrawingunit();
    const int32_t n = functioncodes::beamspancount(line);
    const double wd = line.dfinputs[14] / units, dp = line.dfinputs[15] / units;
    const std::string id = app::trimnulls(app::numbertocode(line.dfinputs[30]));
    const int32_t link = line.callno;

    // The whole length over the supports.
    double total = 0;
    for (int32_t k = 1; k <= n; ++k) {
        const Spanlengths s = spanlengths(k, n, line);
        total += s.left + s.clear + (k == n ? s.right : 0);
    }
    total /= units;

    Outlinepoints points = {{x0 + total, y0 + dp}, {x0, y0 + dp}};
    double x = x0;
    for (int32_t k = 1; k <= n; ++k) {
        Spanlengths s = spanlengths(k, n, line);
        // The support between the last two spans is drawn once, as the
        // last span's left support; the last span is read from the right.
        if (n > 1 && k == n - 1) s.right = 0;
        if (n > 1 && k == n) std::swap(s.left, s.right);
        const double a = s.left / units, b = s.clear / units, c = s.right / units, e = a + b + c;
        if (k == 1 && !app::isblank(id)) outlinetext(id, x + e / 2, y0, link);
        const double under = x + a + b;
        for (const auto& p : Outlinepoints{{x, y0 - 0.5 * dp},
                                           {x + 0.6 * a, y0 - 0.5 * dp},
                                           {x + 0.4 * a, y0 - 0.55 * dp},
                                           {x + a, y0 - 0.55 * dp},
                                           {x + a, y0},
                                           {under, y0}})
            points.push_back(p);
        if (k < n) {
            for (int i = 0; i < 4; ++i) points.emplace_back(under, y0);
        } else {
            for (const auto& p : Outlinepoints{{under, y0 - 0.5 * dp},
                                               {under + 0.6 * c, y0 - 0.5 * dp},
                                               {under + 0.4 * c, y0 - 0.55 * dp},
                                               {under + c, y0 - 0.55 * dp}})
                points.push_back(p);
        }
        if (k == 1)
            outlinepolyline(link, {{x, y0 + 1.5 * dp}, {x + wd, y0 + 1.5 * dp}, {x + wd, y0 + 2.5 * dp},
                                   {x, y0 + 2.5 * dp}});
        if (cadsettings().cadopt106) {
            const double py = y0 + 3 * dp;
            outlinepolyline(link, {{x, py}, {x + e, py}, {x + e, py + wd}, {x, py + wd}});
            if (k == 1) outlinetext(app::trimnulls(id + " Plan View"), x + e / 2, py, link);
        }
        x += a + b;
    }
    const Entity elevation = outlinepolyline(link, points);
    if (elevation) setentitycolor(elevation, kindoutline);
    return elevation;
}

}  // namespace cad
