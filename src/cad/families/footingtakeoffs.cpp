// fpadtakeoff (declared in familytakeoffs.h): an FPAD line's bars drawn at
// its pad outline in two views. On the left a section across the pad's
// width: each mat as one run over a row of the other direction's bars
// seen end-on with their hook legs, and the standees between the mats. To
// its right the plan of the bottom mat and then of the top mat, every bar
// of both directions as a run of stock lengths. The bar list is left as it
// is.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "bending/weights/standardlengths.h"
#include "cad/families/barends.h"
#include "cad/families/familycontract.h"
#include "cad/families/familytakeoffs.h"
#include "cad/families/footingwork.h"
#include "cad/families/runcallouts.h"
#include "cad/families/runstock.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/stocksplitcad.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/inputs/footinginputs.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"

namespace cad {

using app::clng;
using platform::skipfailure;

namespace {

// One mat in section: its run across the width over the row of the other
// direction's bars end-on, each with its hook leg.
struct Sectionmat {
    int32_t size, count, hooktype, hooklength;
    bool top;
};

void sectionmat(const Footing& f, const functioncodes::Fpadparameters& p, const Sectionmat& m) {
    const double v = f.v, u = f.u, ds = Footing::d(m.size), dd = Footing::stored(m.size);
    const double c = p.clearsides, w = p.width;
    int32_t n = m.count;
    if (ds > 0 && n < 2) n = 2;
    const double yr = m.top ? f.y0 + (p.depth - p.cleartop - 2 * dd) / v : f.y0 + (p.clearbot + dd) / v;
    if (ds > 0 && n > 0) {
        const double yt = m.top ? f.y0 + (p.depth - p.cleartop - 0.5 * dd) / v : f.y0 + (p.clearbot - 0.01 * dd) / v;
        const double xa = f.x0 + c / v, xb = xa + (w - 2 * c) / v;
        int32_t length = 0, h = 0;
        skipfailure([&] {
            length = clng((xb - xa) * v);
            h = clng(m.hooklength / v);
        });
        f.run(m.size, xa, yt, xb, yt, length, m.hooklength, h, m.top ? m.hooktype + 6 : m.hooktype);
    }
    const bool hooked = m.top ? m.hooklength != 0 : m.hooklength > 0;
    int32_t k = 0;
    if (hooked) {
        skipfailure([&] {
            k = m.hooklength;
            if (m.hooktype == 1) k = bending::standardlength(8, "1", m.size, false);
            if (m.hooktype == 2) k = clng(k / 1.414);
            k = clng(k / v);
        });
    }
    const double yh = f.y0 + (1.8 * dd + p.clearbot) / v;
    for (int32_t i = 1; i <= n; ++i) {
        const double xi = n < 2 ? f.x0 + ((w - 2 * c) * 0.5 + c) / v
                                : f.x0 + u * 0.5 + (static_cast<double>(i - 1) / (n - 1) * (w - 2 * c - v * u) + c) / v;
        if (ds > 0) f.barend(m.size, xi, yr, 0, false);
        if (!hooked) continue;
        if (m.top)
            f.segment(m.size, 0, xi, yr - k, xi, yr);
        else
            f.segment(m.size, 0, xi, yh + k, xi, yh);
    }
}

void sectionstandees(const Footing& f, const functioncodes::Fpadparameters& p, int32_t bottomcount) {
    if (p.standeesize <= 0 || p.standeespacing <= 0) return;
    const double v = f.v, u = f.u, c = p.clearsides, w = p.width;
    const int32_t s = p.standeesize, t = p.standeechoice;
    const double ds = Footing::d(s);
    const double dtop = Footing::stored(p.topsize), dbot = Footing::stored(p.botsize);
    int32_t hs = 0, bs = 0, dlen = 0, k = p.standeek;
    skipfailure([&] {
        hs = p.standeeheight > 0 ? p.standeeheight : clng(p.depth - p.cleartop - p.clearbot - dtop - dbot);
        if (p.standeebf > 0)
            bs = p.standeebf;
        else if (p.botspacing > 0)
            bs = clng(6 * u + p.botspacing);
        else if (bottomcount >= 2)
            bs = clng(6 * u + (w - 2 * c) / (bottomcount - 1));
        dlen = p.standeed > 0 ? p.standeed : clng(8 * u);
        if (t == 1 && k == 0) k = static_cast<int32_t>(std::floor(hs * 0.5));
    });
    if (bs <= 0 || dlen <= 0 || hs <= 0 || (t == 1 && k <= 0)) return;
    int32_t m = 0;
    skipfailure([&] { m = functioncodes::barcount(p.width - 2 * p.clearsides - p.standeespacing, p.standeespacing); });
    m = std::max(m, 2);
    const double pitch = ((w - 2 * c) - 1.25 * dlen) / v / (m - 1);
    const double ya = f.y0 + (p.depth - p.cleartop - 2 * dtop) / v - 0.5 * ds;
    const double e1 = (t == 1 ? 4.5 * ds : 1.5 * u / v) + (p.clearbot + 2 * dbot) / v;
    const double e2 = t == 1 ? e1 - 2 * ds : e1;
    const double yb = f.y0 + e1, ye = f.y0 + e2;
    // Feet of these two sizes sit a quarter lower to clear the legs' bends.
    const double footdrop = ds == 0.5 || ds == 0.875 ? 0.25 : 0;
    for (int32_t j = 1; j <= m; ++j) {
        const double xs = f.x0 + c / v + (j - 1) * pitch;
        f.segment(s, dlen, xs + c / v, ya, xs + c / v + dlen / v, ya);
        const double xl = xs + c / v + 0.5 * ds;
        int32_t first = 0, second = 0;
        skipfailure([&] { first = clng((ya - yb) * v); });
        f.segment(s, first, xl, ya, xl, yb);
        if (t == 1) f.segment(s, bs, xs + c / v, yb - footdrop, xs + c / v + bs / v, yb - footdrop);
        const double xr = xl - ds + dlen / v;
        skipfailure([&] { second = clng((ya - ye) * v); });
        f.segment(s, second, xr, ya, xr, ye);
        if (t == 1) {
            const double xg = xs + (c + dlen) / v;
            f.segment(s, bs, xg, ye - footdrop, xg - bs / v, ye - footdrop);
        }
        if (t == 2 || t == 3) {
            const double yk = ye + (ds <= 0.63 ? 0.3 * u / v : 0) - 0.5 * ds;
            f.barend(s, xr, yk, t == 2 ? 2 : 0, true);
            f.barend(s, xl, yk, 0, true);
        }
    }
}

// The plan of one mat: direction 1 across the width, spaced along the
// length, then direction 2 along the length.
struct Planmat {
    int32_t spacing, size, count, hooklength;
};

void planmat(const Footing& f, const functioncodes::Fpadparameters& p, const Planmat& m) {
    if (m.size <= 0 || (m.spacing <= 0 && m.count <= 0)) return;
    const double v = f.v, c = p.clearsides, ds = Footing::d(m.size);
    const int32_t h = m.hooklength > 0 ? 1 : 0;
    for (int dir = 1; dir <= 2; ++dir) {
        const int32_t along = dir == 1 ? p.length : p.width;  // the span the bars are spaced over
        const int32_t across = dir == 1 ? p.width : p.length; // the bars' own length
        int32_t n = m.count;
        if (n == 0) n = f.countfor(along - 2 * (p.clearsides + p.firstmatclear), m.spacing);
        n = std::max(n, 2);
        int32_t q = 0;
        skipfailure([&] { q = clng((along - 2 * c) / (n - 1)); });
        const int32_t runlength = across - 2 * p.clearsides;
        for (int32_t g = 1; g <= n; ++g) {
            const double o = g == n ? (along - c) / v - ds : (static_cast<double>(g - 1) * q + c) / v;
            const bool quiet = g > 1;
            const bool before = cadsettings().cadopt038;
            if (quiet) cadsettings().cadopt038 = true;
            if (dir == 1)
                f.run(m.size, f.x0 + c / v, f.y0 + o, f.x0 + c / v + (across - 2 * c) / v, f.y0 + o, runlength,
                      m.hooklength, h, 0);
            else
                f.run(m.size, f.x0 + o, f.y0 + c / v, f.x0 + o, f.y0 + c / v + (across - 2 * c) / v, runlength,
                      m.hooklength, h, 0);
            if (quiet) cadsettings().cadopt038 = before;
        }
    }
}

}  // namespace

void fpadtakeoff(int32_t lineindex, std::vector<datafiles::Barline>& lines, int32_t callno, double scale,
                 const Pickentity& structure, datafiles::Barline& line) {
    // Line 38 and the rebar colour go back however the drawing ends.
    const Keptcadsettings kept;
    Footing f;
    f.of(lineindex, lines, line, callno, scale);
    functioncodes::Fpadparameters p;
    if (!skipfailure([&] { p = functioncodes::fpadparametersget(line); })) return;
    if (!structureorigin(structure, f.x0, f.y0)) return;

    const int32_t span = p.width - 2 * (p.clearsides + p.firstmatclear);
    if (p.topqty == 0) p.topqty = f.countfor(span, p.topspacing);
    if (p.botqty == 0) p.botqty = f.countfor(span, p.botspacing);
    skipfailure([&] { sectionmat(f, p, {p.topsize, p.topqty, p.tophooktype, p.tophooklength, true}); });
    skipfailure([&] { sectionmat(f, p, {p.botsize, p.botqty, p.bothooktype, p.bothooklength, false}); });
    skipfailure([&] { sectionstandees(f, p, p.botqty); });

    // The plan counts afresh from the line's own answers.
    skipfailure([&] { p = functioncodes::fpadparametersget(line); });
    f.x0 += 1.1 * p.width / f.v;
    const int32_t colour = cadsettings().cadopt081;
    cadsettings().cadopt081 = colour + 10;
    skipfailure([&] { planmat(f, p, {p.botspacing, p.botsize, p.botqty, p.bothooklength}); });
    cadsettings().cadopt081 = colour;
    skipfailure([&] { planmat(f, p, {p.topspacing, p.topsize, p.topqty, p.tophooklength}); });
    cadsettings().cadopt081 = colour;
}

}  // namespace cad
