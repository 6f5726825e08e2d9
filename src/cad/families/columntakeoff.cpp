// colmtakeoff (declared in familytakeoffs.h): a COLM line's bars drawn at
// its column outline in two views. On the left the elevation of the first
// face from the finished floor up: the column's bars as runs of stock
// lengths, the bars of the column above from their lap upward, and the
// ties across. To its right the plan section: every vertical bar end-on
// and one tie around them (a rectangle with its hook legs for T1 and T2,
// a few other ties drawn as their own bend type). Where the bars stand and
// the tie heights come from the column's bar layout and tie geometry; the
// bar list is left as it is.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "bending/weights/standardlengths.h"
#include "cad/bars/bardrawing.h"
#include "cad/entities/planegeometry.h"
#include "cad/entities/polylines.h"
#include "cad/entities/transforms.h"
#include "cad/families/barends.h"
#include "cad/families/familycontract.h"
#include "cad/families/familytakeoffs.h"
#include "cad/families/runstock.h"
#include "cad/picks/picksource.h"
#include "cad/takeoff/structuredrawing.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/inputs/columninputs.h"
#include "functioncodes/inputs/structuresizes.h"
#include "functioncodes/members/columnbars.h"
#include "functioncodes/members/columnties.h"
#include "platform/files/error.h"

namespace cad {

using functioncodes::Colbarrecord;
using platform::skipfailure;

namespace {

struct Column {
    int32_t callno = 0;
    double v = 4;                // stored units per drawing unit
    double inch = 4;             // an inch in stored units
    double x0 = 0, y0 = 0;       // the elevation's origin
    double px = 0, py = 0;       // the plan's lower-left corner
    functioncodes::Colmparameters p;
    datafiles::Barline* line = nullptr;

    double diameter(int32_t size) const {
        const auto& core = app::state().core;
        return functioncodes::lengthtocadunits(static_cast<int16_t>(size), core.lengthimperial, core.sizeimperial);
    }

    // One unshifted length from (x, y) toward +X (turned by angle about its
    // start) or toward (x2, y2), length long; in the plan it follows the
    // structure scale.
    void piece(double x, double y, double x2, double y2, double length, int32_t size, double angle, bool plan) const {
        std::vector<datafiles::Barline> none;
        skipfailure([&] {
            drawrunstockpiecesplain(0, false, angle, callno, v, x, y, x2, y2, length, 0, 0, 1, length, size,
                                    diameter(size), 0, none, false);
        });
        if (plan) skipfailure([&] { applystructurescale(lastpolyline().Handle()); });
    }

    // A bar's elevation: its points (along, -, height) joined as runs.
    void elevation(const Colbarrecord& bar) const {
        setgroupsize(*line, bar.barsize);
        for (std::size_t k = 0; k < 3; ++k) {
            const auto& a = bar.pts[k];
            const auto& b = bar.pts[k + 1];
            if (b[0] == 0 && b[2] == 0) continue;
            const double ax = x0 + a[0] / v, ay = y0 + a[2] / v, bx = x0 + b[0] / v, by = y0 + b[2] / v;
            const double length = std::hypot(bx - ax, by - ay);
            skipfailure([&] {
                drawstructurebarrun(0, false, callno, v, *line, 1, app::clng(v * length), ax, ay, bx, by);
            });
        }
    }
};

bool rectangletie(const std::string& code) { return code == "T1" || code == "T2"; }

bool bendtypetie(const std::string& code) {
    for (const char* c : {"T20", "T21", "B1", "B2", "B3", "B4", "B5", "T1A", "T28"})
        if (code == c) return true;
    return false;
}

void elevationbars(const Column& c, std::vector<Colbarrecord>& bars, std::vector<Colbarrecord>& above) {
    const auto& p = c.p;
    for (int32_t i = 1; i <= p.n && static_cast<std::size_t>(i) < bars.size(); ++i)
        if (bars[static_cast<std::size_t>(i)].barstatus > 0) c.elevation(bars[static_cast<std::size_t>(i)]);
    for (std::size_t i = 1; i < above.size(); ++i)
        if (above[i].barstatus == functioncodes::colbardowel) c.elevation(above[i]);
    // The bars above from their lap over the next floor to 0.72 of a storey
    // above it; beside the bars below when those are not cranked.
    for (int32_t i = 1; i <= p.nextn && static_cast<std::size_t>(i) < above.size(); ++i) {
        Colbarrecord& bar = above[static_cast<std::size_t>(i)];
        const double offset = p.nocrank ? c.v * c.diameter(bar.barsize) + c.inch / 4 : 0;
        const double along = bar.posx + (p.nextoffsetright - p.nextoffsetleft) + offset;
        bar.pts[0][0] = along;
        bar.pts[0][2] = p.floortofloor + (bar.isbar2 ? p.bar2laplocation : p.bar1laplocation);
        bar.pts[1][0] = along;
        bar.pts[1][2] = 1.72 * p.floortofloor;
        c.elevation(bar);
    }
}

void elevationties(const Column& c, const std::vector<Colbarrecord>& bars) {
    const auto& p = c.p;
    functioncodes::Columntietable table(1);
    int32_t rows = 0;
    const Colbarrecord first = bars.size() > 1 ? bars[1] : Colbarrecord{};
    if (!skipfailure([&] { functioncodes::columngeometry(*c.line, bars, first, rows, table); })) return;
    rows = std::min(rows, static_cast<int32_t>(table.size()) - 1);
    for (int32_t i = 1; i <= rows; ++i) {
        const functioncodes::Columntierow& row = table[static_cast<std::size_t>(i)];
        const double s = row.sizeoffset / c.v;
        const double y = c.y0 + app::clng(row.elevation) / c.v;
        double x1 = 0, x2 = 0;
        if (row.kind == functioncodes::coltiealignment) {
            x1 = c.x0 + (p.tieclearance + p.nextoffsetright - p.nextoffsetleft) / c.v - s / 2;
            x2 = x1 + (p.nextdimx - 2.0 * p.tieclearance) / c.v + 2 * s;
        } else {
            x1 = c.x0 + p.tieclearance / c.v - s;
            x2 = c.x0 + (p.dimx - p.tieclearance) / c.v + s;
        }
        c.piece(x1, y, x2, y, x2 - x1, p.tiesize, 0, false);
    }
}

void planbarends(const Column& c, const std::vector<Colbarrecord>& bars, const std::vector<Colbarrecord>& above,
                 const std::string& tiecode) {
    const auto& p = c.p;
    const auto end = [&](const Colbarrecord& bar, double x, double y) {
        skipfailure([&] {
            drawbarendinsection(std::nullopt, app::trimnulls(bar.barlabel.raw()), 0, c.callno, x, y,
                                c.diameter(bar.barsize), bar.barsize, c.v, false, false);
        });
    };
    const auto count = static_cast<int32_t>(bars.size()) - 1;
    for (int32_t i = 1; i <= count; ++i) {
        const Colbarrecord& bar = bars[static_cast<std::size_t>(i)];
        if (bar.barstatus <= 0) continue;
        const auto on = [&](int32_t face) { return functioncodes::colmbarpositionclass(face, i, count, p.n); };
        double x = c.px + bar.posx / c.v, y = c.py + bar.posy / c.v;
        // Bars inside a tie drawn as its bend type stand clear of its bends.
        if (!rectangletie(tiecode)) {
            if (on(1)) y += c.inch / c.v;
            if (on(2)) y -= c.inch / 2 / c.v;
            if (on(3)) x += 1.5 * c.inch / c.v;
            if (on(4)) x -= 1.5 * c.inch / c.v;
        }
        if (on(2)) y -= 0.8 * c.diameter(bar.barsize);
        end(bar, x, y);
    }
    const auto abovecount = static_cast<int32_t>(above.size()) - 1;
    for (int32_t i = 1; i <= abovecount; ++i) {
        const Colbarrecord& bar = above[static_cast<std::size_t>(i)];
        if (bar.barstatus != functioncodes::colbardowel) continue;
        const double x = c.px + (bar.posx + p.nextoffsetright - p.nextoffsetleft) / c.v;
        double y = c.py + (bar.posy + p.nextoffsettop - p.nextoffsetbottom) / c.v;
        if (functioncodes::colmbarpositionclass(2, i, abovecount, p.nextn)) y -= 0.8 * c.diameter(bar.barsize);
        end(bar, x, y);
    }
}

void plantie(const Column& c, const std::string& tiecode) {
    const auto& p = c.p;
    const double dt = c.diameter(p.tiesize);
    if (rectangletie(tiecode)) {
        const double v = c.v, inch = c.inch;
        const double xl = c.px + inch / v, xr = xl + (p.dimx - 2 * inch) / v;
        const double yb = c.py + inch / v, yt = yb + (p.dimy - 2 * inch) / v;
        c.piece(xl, yb, xr, yb, xr - xl, p.tiesize, 0, true);
        c.piece(xl, yt, xr, yt, xr - xl, p.tiesize, 0, true);
        c.piece(xl, yb - dt / 2, xl, yt + dt / 2, yt - yb + dt, p.tiesize, 0, true);
        c.piece(xr, yb - dt / 2, xr, yt + dt / 2, yt - yb + dt, p.tiesize, 0, true);
        const bool t1 = tiecode == "T1";
        double a = 0, g = 0;
        skipfailure([&] {
            a = bending::standardlength(1, tiecode, p.tiesize, t1) / v;
            g = bending::standardlength(7, tiecode, p.tiesize, t1) / v;
        });
        struct Leg {
            double x, y, length, angle;
        };
        const std::array<Leg, 2> legs = t1 ? std::to_array<Leg>({{xr, yt, a, 242}, {xr - 2 * dt, yt, g, 238}})
                               : std::to_array<Leg>({{xr + dt / 2, yt + dt, a, 180}, {xr - 1.1 * dt, yt + dt, g, 270}});
        for (const Leg& l : legs) c.piece(l.x, l.y, l.x + l.length, l.y, l.length, p.tiesize, l.angle, true);
        return;
    }
    if (!bendtypetie(tiecode)) return;
    // The tie as its own bend type, from the lines the column generates.
    std::vector<datafiles::Barline> generated(2);
    datafiles::Barline copy = *c.line;
    double weight = 0;
    if (!skipfailure([&] { functioncodes::fcncompute(copy, generated, weight); })) return;
    datafiles::Barline* tie = nullptr;
    for (std::size_t i = 1; i < generated.size() && !tie; ++i)
        if (app::uppercase(app::trimnulls(generated[i].typ.raw())) == tiecode) tie = &generated[i];
    if (!tie) return;
    tie->callno = static_cast<int16_t>(c.callno);
    Entity drawn;
    skipfailure([&] {
        std::string geometry, legs;
        barbendstring(*tie, geometry);
        // Drawn at the origin and moved into the plan: no label, which
        // would stay behind at the origin.
        drawbarview(geometry, *tie, 0, 0, 1, 0, false, false, 0, true, drawn, false, false, legs, false);
    });
    if (!drawn) return;
    skipfailure([&] {
        double lowx = 0, highx = 0, lowy = 0, highy = 0;
        entitybounds(Pickentity(drawn, 0, 0), lowx, highx, lowy, highy);
        cadmoveentity(c.px + p.tieclearance / c.v - lowx, c.py + p.tieclearance / c.v - lowy, drawn);
    });
    skipfailure([&] { applystructurescale(drawn.Handle()); });
}

}  // namespace

void colmtakeoff(int32_t callno, double scale, const Pickentity& structure, datafiles::Barline& line) {
    Column c;
    c.callno = callno;
    c.v = scale;
    c.line = &line;
    const bool imperial = app::state().core.lengthimperial;
    c.inch = imperial ? 4 : 25;
    if (!skipfailure([&] { functioncodes::colmparametersget(line, c.p); })) return;
    std::vector<datafiles::Barline> generated(2);
    std::vector<Colbarrecord> bars, above;
    // A layout the generator refuses leaves the tables it could fill.
    skipfailure([&] { functioncodes::colmgeneratebars(true, generated, bars, above, imperial, c.p); });
    if (!structureorigin(structure, c.x0, c.y0)) return;
    const auto& p = c.p;

    skipfailure([&] { elevationbars(c, bars, above); });
    skipfailure([&] { elevationties(c, bars); });

    double xoff = 0, yoff = 0, ox = 0, oy = 0;
    viewoffsetpoint(p.dimx, p.floortofloor, p.nextdimx, p.nextoffsetright, p.nextoffsetleft, p.nextoffsettop,
                    p.nextoffsetbottom, p.dimy, p.nextdimy, xoff, yoff, ox, oy);
    c.px = c.x0 + xoff / c.v;
    c.py = c.y0 + yoff / c.v;

    std::string tiecode = app::uppercase(app::trimnulls(p.tiecode));
    if (tiecode.empty()) tiecode = "T1";
    skipfailure([&] { planbarends(c, bars, above, tiecode); });
    skipfailure([&] { plantie(c, tiecode); });
}

}  // namespace cad
