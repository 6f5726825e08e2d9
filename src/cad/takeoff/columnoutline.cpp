// The column lift's outline: its elevation from the floor to the floor
// above with the soffit of the beam or slab above, the floor lines and a
// stub of the next column with a break mark (one closed polyline), and to
// its right the plans of the column and of the next column, with the
// steel wide-flange shape the column holds and hatch marks across its
// flanges and web. The plans are scaled by the structure scale about the
// top-left corner of the column's plan.
#include <string>

#include "app/state/state.h"
#include "cad/entities/planegeometry.h"
#include "cad/entities/transforms.h"
#include "cad/takeoff/structureoutlines.h"
#include "cad/takeoff/wideflangetable.h"
#include "functioncodes/inputs/columninputs.h"
#include "platform/files/error.h"

namespace cad {

namespace {

// A plan view part: drawn, then scaled with the plan.
void planpart(int32_t link, const Outlinepoints& points) {
    const Entity e = outlinepolyline(link, points);
    if (e) platform::skipfailure([&] { applystructurescale(e.Handle()); });
}

}  // namespace

Entity drawcolumnoutline(double x0, double y0, const datafiles::Barline& line) {
    functioncodes::Colmparameters p;
    functioncodes::colmparametersget(line, p);
    const double units = unitsperdrawingunit();
    const auto du = [&](int32_t v) { return v / units; };
    const double w = du(p.dimx), l = du(p.dimy), nx = du(p.nextdimx), ny = du(p.nextdimy);
    const double rt = du(p.nextoffsetright), lt = du(p.nextoffsetleft), tp = du(p.nextoffsettop),
                 bt = du(p.nextoffsetbottom), h = du(p.floortofloor), d = du(p.beamdepthabove);
    const double s = rt - lt;
    // No column and no vertical bars go on above the top lift.
    const bool top = p.nextdimx == 0 && p.nextdimy == 0 && p.nextbar1size == 0;
    const int32_t link = line.callno;

    const double floorleft = top ? x0 : x0 - w, floorright = top ? x0 + w : x0 + 2 * w;
    const double upper = y0 + h;
    Outlinepoints e = {{x0, y0},
                       {x0, y0 - 0.0001},
                       {x0, y0},
                       {floorleft, y0},
                       {x0, y0},
                       {x0, upper - d},
                       {top ? x0 : x0 - 0.2 * w, upper - d},
                       {top ? x0 + w : x0 + 1.2 * w, upper - d},
                       {x0, upper - d},
                       {x0, upper},
                       {floorleft, upper},
                       {floorright, upper}};
    if (nx != 0) {
        e.insert(e.end(), {{x0 + s, upper},
                           {x0 + s, y0 + 1.7 * h},
                           {x0 + s + 0.6 * nx, y0 + 1.7 * h},
                           {x0 + s + 0.4 * nx, y0 + 1.69 * h},
                           {x0 + s + nx, y0 + 1.69 * h}});
    } else {
        const auto corner = e.back();
        e.insert(e.end(), 5, corner);
    }
    const double stubright = e.back().first;
    e.insert(e.end(), {{stubright, upper}, {x0 + w, upper}, {x0 + w, y0}, {floorright, y0}});
    const Entity elevation = outlinepolyline(link, e);

    // The plans stand right of the elevation, their tops at the floor above.
    double ox1 = 0, oy1 = 0, ox2 = 0, oy2 = 0;
    platform::skipfailure([&] { viewoffsetpoint(w, h, nx, rt, lt, tp, bt, l, ny, ox1, oy1, ox2, oy2); });
    const double px = x0 + ox1, py = y0 + oy1;
    auto& cad = app::state().cad;
    cad.scalebasex = px, cad.scalebasey = py + l;
    planpart(link, {{px, py}, {px + w, py}, {px + w, py + l}, {px, py + l}});
    if (nx > 0) {
        const double qx = x0 + ox2, qy = y0 + oy2;
        planpart(link, {{qx, qy}, {qx + nx, qy}, {qx + nx, qy + ny}, {qx, qy + ny}});
    }

    double sd = 0, bf = 0, tf = 0, tw = 0;
    wideflangetable(p.wbeam, app::state().core.lengthimperial, sd, bf, tf, tw);
    if (sd > 0) {
        // The shape centred in the column's plan, its depth along y.
        const double xl = px + (w - bf) / 2, xr = xl + bf, xc = px + w / 2, yb = py + (l - sd) / 2,
                     yt = yb + sd;
        planpart(link, {{xl, yb},
                        {xl, yb + tf},
                        {xc - tw / 2, yb + tf},
                        {xc - tw / 2, yt - tf},
                        {xl, yt - tf},
                        {xl, yt},
                        {xr, yt},
                        {xr, yt - tf},
                        {xc + tw / 2, yt - tf},
                        {xc + tw / 2, yb + tf},
                        {xr, yb + tf},
                        {xr, yb}});
        // Thin marks leaning right across each flange, then up the web.
        for (double base : {yb, yt - tf}) {
            for (int k = 1; k <= 4; ++k) {
                const double x1 = xl + ((k - 0.75) / 4) * bf, x2 = x1 + bf / 16;
                planpart(link, {{x1, base}, {x2, base + tf}, {x2 + bf / 32, base + tf}, {x1 + bf / 32, base}});
            }
        }
        const double xw = xc - tw / 2;
        for (int k = 1; k <= 4; ++k) {
            const double y1 = yb + tf + ((k - 0.75) / 4) * (sd - 2 * tf), y2 = y1 + sd / 16;
            planpart(link, {{xw, y1}, {xw + tw, y2}, {xw + tw, y2 + sd / 32}, {xw, y1 + sd / 32}});
        }
    }
    return elevation;
}

}  // namespace cad
