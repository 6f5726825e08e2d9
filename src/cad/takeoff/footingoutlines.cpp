// The footings' outlines. A pad footing (FPAD) is drawn as its section and,
// beside it, its plan. A continuous footing (FCON) is drawn as one section
// of the footing with the wall standing on it, the slab beside the wall
// and the keyway under the footing, and, when the CAD preferences ask for
// it, its plan with a title.
#include <cmath>
#include <string>

#include "app/language/text.h"
#include "app/state/state.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/structuredrawing.h"
#include "cad/takeoff/structureoutlines.h"
#include "functioncodes/inputs/footinginputs.h"

namespace cad {

namespace {

Entity drawpad(double x0, double y0, const datafiles::Barline& line) {
    const double units = unitsperdrawingunit();
    const double w = line.dfinputs[3] / units, l = line.dfinputs[4] / units, p = line.dfinputs[5] / units;
    const Entity section = outlinepolyline(line.callno, {{x0, y0}, {x0, y0 + p}, {x0 + w, y0 + p}, {x0 + w, y0}});
    const double px = x0 + 1.1 * w;
    outlinepolyline(line.callno, {{px, y0}, {px, y0 + l}, {px + w, y0 + l}, {px + w, y0}});
    return section;
}

// A length rounded to the nearest whole unit, halves to the even one.
double whole(double value) { return std::nearbyint(value); }

Entity drawcontinuous(double x0, double y0, const datafiles::Barline& line) {
    const functioncodes::Fconparameters f = functioncodes::fconparametersget(line);
    const double units = unitsperdrawingunit();
    const double unitsperinch = app::state().core.lengthimperial ? 4.0 : 25.0;
    // Everything below is in length units from the base point.
    const double w = f.width, d = f.depth, ts = f.topslabelev, tf = f.topfootingelev, hw = f.wallheight;
    // Half the wall: a 12-inch (300 mm) wall when none is given.
    const double h = f.wallthick > 0 ? whole(f.wallthick / 2.0) : whole(unitsperinch * 12 / 2);
    const double c = f.walldistfromright != 0 ? w - f.walldistfromright - h : whole(w / 2);
    const bool slabhigher = tf < ts;
    const double s = slabhigher ? d + ts - tf : 2.5 * d;
    double yw = 0;
    if (hw > 0) {
        yw = hw + d;
        if (slabhigher && d + ts - tf > yw) yw = d + ts - tf;
    } else {
        yw = 4 * d;
        if (slabhigher && 12 * unitsperinch + d + ts - tf > yw) yw = 12 * unitsperinch + d + ts - tf;
    }
    // Without a wall height its top is drawn broken.
    const double y8 = hw > 0 ? yw : 0.99 * yw;
    const double slabfrom = f.style == 1 ? c - h : c + h;
    const double slabunder = s - 0.5 * d;
    const double k = f.keywaydist, kd = f.keywaydepth;
    const bool keyway = k >= 1 && kd >= 1;
    const Outlinepoints relative = {{0, 0},
                                    {0, d},
                                    {w, d},
                                    {0, d},
                                    {c - h, d},
                                    {c - h, yw},
                                    {c + 0.33 * h, yw},
                                    {c - 0.33 * h, y8},
                                    {c + h, y8},
                                    {c + h, s},
                                    {slabfrom, s},
                                    {2 * w, s},
                                    {2 * w, slabunder},
                                    {slabfrom, slabunder},
                                    {c + h, slabunder},
                                    {c + h, f.style == 1 ? slabunder : s},
                                    {c + h, f.style == 1 ? slabunder : s},
                                    {c + h, d},
                                    {w, d},
                                    {w, 0},
                                    {keyway ? w - k : w, 0},
                                    {keyway ? w - k : w, keyway ? -kd : 0},
                                    {keyway ? w - k - 2 * h : w, keyway ? -kd : 0},
                                    {keyway ? w - k - 2 * h : w, 0}};
    Outlinepoints points;
    for (const auto& [x, y] : relative) points.emplace_back(x0 + x / units, y0 + y / units);
    const Entity section = outlinepolyline(line.callno, points);

    if (cadsettings().cadopt114) {
        const double pw = w / units, pf = f.footinglength / units, px = x0 + 3 * pw;
        outlinepolyline(line.callno, {{px, y0}, {px + pf, y0}, {px + pf, y0 + pw}, {px, y0 + pw}});
        outlinetext(app::trimnulls(f.footingid + " Plan View"), px + pf / 2, y0, line.callno);
    }
    if (section) setentitycolor(section, kindoutline);
    return section;
}

}  // namespace

Entity drawfootingoutline(double x0, double y0, const datafiles::Barline& line) {
    if (app::trimnulls(line.code.raw()) == "FPAD") return drawpad(x0, y0, line);
    return drawcontinuous(x0, y0, line);
}

}  // namespace cad
