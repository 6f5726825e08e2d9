// fcontakeoff (declared in familytakeoffs.h): an FCON line's bars drawn at
// its footing outline. A section across the strip's width: the top, bottom
// and keyway bars along the strip seen end-on, the transverse bars or the
// T1/T2 tie across it, the keyway dowel, the wall dowels of one or two
// faces and one standee. To the right of it, when CAD preference line 114
// asks for it, the plan of the strip with every bar drawn once. The bar
// list is left as it is.
//
// x runs across the width from the footing's left side, y up from its
// underside; a keyway hangs below the footing, and the outline's lowest
// vertex is then the keyway's lower left corner.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "bending/weights/standardlengths.h"
#include "cad/entities/circles.h"
#include "cad/families/familytakeoffs.h"
#include "cad/families/footingwork.h"
#include "cad/preferences/cadsettings.h"
#include "functioncodes/inputs/footinginputs.h"
#include "platform/files/error.h"

namespace cad {

using app::clng;
using platform::skipfailure;

namespace {

struct Strip {
    Footing f;
    functioncodes::Fconparameters p;
    int32_t ties = 0;  // 1 or 2 for a T1 or T2 tie in section, else 0
    int32_t hw = 0;    // half the wall's thickness
    int32_t xw = 0;    // wall centre from the footing's left side
    int32_t xk = 0;    // keyway centre from the footing's left side

    bool keyway() const { return p.keywaydepth >= 1; }
};

int32_t standard(int32_t slot, const std::string& code, int32_t size, bool alternate) {
    int32_t n = 0;
    skipfailure([&] { n = bending::standardlength(slot, code, size, alternate); });
    return n;
}

// One dowel's pieces: the bottom leg of stored length `length` from (x1, y1)
// to (x2, y2), then the upright of length a at the side offset o and the
// end leg of signed length g on its top (offset twice as far for a type 8).
void dowelpieces(const Footing& f, int32_t size, int32_t length, double x1, double y1, double x2, double y2,
                 int32_t a, int32_t g, double o, bool type8) {
    f.segment(size, length, x1, y1, x2, y2);
    if (a > 0) f.segment(size, 0, x1 + o, y1, x1 + o, y1 + a / f.v);
    if (g != 0) {
        const double o2 = type8 ? 2 * o : 0, yg = y1 + a / f.v;
        f.segment(size, 0, x1 + o2, yg, x1 + o2 + g / f.v, yg);
    }
}

// Bars along the strip seen end-on, spread across the width.
void continuousends(const Strip& s, int32_t n, int32_t size, double y) {
    if (n < 1 || Footing::d(size) <= 0) return;
    const Footing& f = s.f;
    const double v = f.v, u = f.u, c = s.p.clearsides, w = s.p.width;
    for (int32_t i = 1; i <= n; ++i) {
        const double x = n < 2 ? f.x0 + ((w - 2 * c) * 0.5 + c) / v
                               : f.x0 + u * 0.5 + (static_cast<double>(i - 1) / (n - 1) * (w - 2 * c - u * v) + c) / v;
        f.barend(size, x, y, 0, false);
    }
}

void sectionbars(const Strip& s) {
    const Footing& f = s.f;
    const auto& p = s.p;
    const double v = f.v, u = f.u;
    continuousends(s, p.topqty, p.topsize, f.y0 + (p.depth - p.cleartop - 2 * Footing::stored(p.tiesize)) / v);
    continuousends(s, p.botqty, p.botsize, f.y0 + (p.clearbot + Footing::stored(p.bottranssize)) / v);
    if (s.keyway() && p.keywayqty >= 1 && p.keywaysize >= 1 && Footing::d(p.keywaysize) > 0) {
        const int32_t n = p.keywayqty;
        const double depth = p.keywaydepth, cb = p.clearbot;
        for (int32_t i = 1; i <= n; ++i) {
            const double y = n < 2 ? f.y0 - 0.5 * depth / v
                                   : f.y0 - depth / v + u * 0.5 +
                                         (static_cast<double>(i - 1) / (n - 1) * (depth - 2 * cb - u * v) + cb) / v;
            f.barend(p.keywaysize, f.x0 + s.xk / v, y, 0, false);
        }
    }
}

void sectionacross(const Strip& s) {
    const Footing& f = s.f;
    const auto& p = s.p;
    const double v = f.v, c = p.clearsides;
    const int32_t r = p.width - 2 * p.clearsides;
    const double xa = f.x0 + c / v, xb = xa + r / v;
    if (s.ties == 0) {
        if (p.bottranssize >= 1 && p.bottransspacing >= 1)
            f.segment(p.bottranssize, r, xa, f.y0 + p.clearbot / v, xb, f.y0 + p.clearbot / v);
        if (p.tiesize >= 1 && p.tiespacing >= 1)
            f.segment(p.tiesize, r, xa, f.y0 + (p.depth - p.cleartop) / v, xb, f.y0 + (p.depth - p.cleartop) / v);
        return;
    }
    const int32_t sz = p.tiesize;
    const double ds = Footing::d(sz), u = f.u;
    const bool t2 = s.ties == 2;
    f.segment(sz, r, xa, f.y0 + (p.depth - p.cleartop) / v, xb, f.y0 + (p.depth - p.cleartop) / v);
    const double yb = f.y0 + p.clearbot / v - ds;
    int32_t bottom = r;
    if (t2) skipfailure([&] { bottom = clng(2 * ds * v + r); });
    f.segment(sz, bottom, xa, yb, xa + bottom / v, yb);
    const int32_t hook = t2 ? standard(1, "T2", sz, false) : 0;
    if (t2) f.segment(sz, hook, xa + bottom / v, yb - 0.5 * ds, xa + bottom / v, yb - 0.5 * ds + hook / v);
    const int32_t upright = p.depth - p.clearbot - p.cleartop;
    const double ylow = f.y0 + p.clearbot / v - 0.5 * ds;
    f.segment(sz, upright, xa + 0.5 * ds, ylow, xa + 0.5 * ds, ylow + upright / v);
    const double xr = f.x0 + (p.width - p.clearsides) / v - 0.5 * ds;
    const double yr = t2 ? ylow - u / v : ylow;
    int32_t right = upright;
    if (t2) skipfailure([&] { right = clng(upright + u); });
    f.segment(sz, right, xr, yr, xr, yr + right / v);
    if (t2) {
        f.segment(sz, hook, xr + 0.5 * ds, yr, xr + 0.5 * ds - hook / v, yr);
        return;
    }
    // The T1 tie's two hooks at the top of its right leg, turned down-left.
    const double ytop = yr + right / v;
    struct Hook {
        double angle, x, y;
        int32_t slot;
    };
    for (const Hook& h : {Hook{240, xr, ytop, 1}, Hook{230, xr - 2 * u / v, ytop + 0.25 * ds, 7}}) {
        skipfailure([&] {
            const int32_t length = clng(standard(h.slot, "T1", sz, true) / v);
            if (length <= 0 || ds <= 0) return;
            std::vector<datafiles::Barline> none;
            drawrunstockpiecesplain(0, false, h.angle, f.callno, v, h.x, h.y, h.x + 100, h.y, length, 0, 0, 1, length,
                                    sz, ds, 0, none, false);
        });
    }
}

void keywaydowel(Strip& s) {
    const auto& p = s.p;
    if (p.keywaydowelsize < 1 || p.keywaydowelspacing < 1 || !s.keyway()) return;
    Footing& f = s.f;
    f.v = app::state().core.lengthimperial ? 4 : 1;
    const double v = f.v, u = f.u;
    int32_t k = 0;
    // The top and tie bars' diameters are taken off its length.
    skipfailure([&] {
        k = clng(p.depth + p.keywaydepth - p.clearbot - p.cleartop - u - Footing::stored(p.topsize) -
                 Footing::stored(p.tiesize));
    });
    if (k < 1) return;
    const int32_t sz = p.keywaydowelsize;
    const double x = f.x0 + (s.xk - u) / v, y = f.y0 - (p.keywaydepth - p.clearbot) / v;
    f.segment(sz, k, x, y, x, y + k / v);
    const int32_t h = standard(1, "2", sz, true);
    const double yt = y + k / v - 0.5 * Footing::stored(sz) / v;
    f.segment(sz, h, x, yt, x + h / v, yt);
}

void walldowels(const Strip& s) {
    const Footing& f = s.f;
    const auto& p = s.p;
    // A face without a dowel size and spacing has no length to draw.
    if (p.dowelsize < 1 || p.dowelspacing < 1) return;
    const double v = f.v, u = f.u;
    const int32_t sz = p.dowelsize;
    const double ds = Footing::d(sz);
    const int32_t faces = std::min(p.dowelfaces, 2);
    const double e = Footing::stored(p.dowelsize + p.botsize + p.bottranssize) / v + u / v;
    for (int32_t face = 1; face <= faces; ++face) {
        int32_t bend = p.dowelbendtype, a = p.dowelhooka, g = p.dowelhookg;
        // A lone type-8 face with its top leg is laid as the second face.
        if (faces == 1 && bend == 8 && g > 0) face = 2;
        int32_t b = 0;
        const bool ok = skipfailure([&] {
            double given = p.dowelboverride;
            if (given <= 0)
                given = p.style == 1 && p.topslabelev - p.topfootingelev > 0
                            ? p.depth - p.clearbot - p.cleartop + p.topslabelev - p.topfootingelev
                            : p.depth - p.clearbot + p.dowelproject;
            b = clng(given - e * v);
            if (a == 1 && g == 0) {
                bend = 0;
                a = 0;
                b = clng(b + e * v);
            }
            if (bend == 1 && g >= 1) b = clng(b - 2 * u);
            if (face == 2 && bend == 8) b = clng(b - 2 * u);
        });
        if (!ok) continue;
        const bool second = face == 2;
        const bool pair = faces == 2;
        const double x = f.x0 + (pair ? (second ? s.xw - 4 * u : s.xw + 4 * u) : s.xw) / v;
        const double y = f.y0 + e + p.clearbot / v;
        if (bend != 1) {
            int32_t end = g;
            if ((bend == 2 && second) || (bend == 8 && !second)) end = -end;
            const double o = second ? -0.5 * ds : 0.5 * ds;
            dowelpieces(f, sz, a, x, y, second ? x - a / v : x + a / v, y, b, end, o, bend == 8);
            continue;
        }
        // Type 1: an upright run with a half circle at each end; no mark
        // text beside it.
        {
            struct Quiet {
                bool before = cadsettings().cadopt038;
                Quiet() { cadsettings().cadopt038 = true; }
                ~Quiet() { cadsettings().cadopt038 = before; }
            } quiet;
            skipfailure([&] {
                std::vector<datafiles::Barline> none;
                setgroupsize(*f.line, sz);
                drawruncalloutplain(*f.lines, f.lineindex, 0, f.callno, v, x, y, x, y + a / v, a / v, 99999, 0, 0,
                                    b / v, sz, ds, false, none, false, 0, 0, 0, 0, 0, 0, 0, 0, false, 0, 0, false,
                                    false);
            });
        }
        const bool left = second && pair;
        skipfailure([&] {
            const int32_t r = clng(0.25 * a / v);
            if (r > 0) {
                if (left)
                    cadaddarcpolylinequiet(f.callno, x, y, x - r, y, ds, 0);
                else
                    cadaddarcpolylinequiet(f.callno, x + r, y, x, y, ds, 0);
            }
        });
        skipfailure([&] {
            const double yt = y + (b - 0.5 * u) / v;
            const int32_t r2 = clng(0.25 * g / v);
            if (r2 > 0) {
                if (left)
                    cadaddarcpolylinequiet(f.callno, x - r2, yt, x, yt, ds, 0);
                else
                    cadaddarcpolylinequiet(f.callno, x, yt, x + r2, yt, ds, 0);
            }
        });
    }
}

void sectionstandee(const Strip& s) {
    const Footing& f = s.f;
    const auto& p = s.p;
    if (s.ties != 0 || p.standeesize < 1 || p.standeespacing < 1) return;
    const double v = f.v, u = f.u, c = p.clearsides;
    const int32_t sz = p.standeesize, t = p.standeechoice;
    const double ds = Footing::d(sz);
    int32_t hs = 0, bs = 0, dlen = 0, k = p.standeek, count = 0;
    skipfailure([&] {
        hs = p.standeeheight >= 1 ? p.standeeheight
                                  : clng(p.depth - p.cleartop - p.clearbot - Footing::stored(p.topsize) -
                                         Footing::stored(p.botsize));
        dlen = p.standeed >= 1 ? p.standeed : clng(8 * u);
        if (t == 1 && k == 0) k = static_cast<int32_t>(std::floor(hs * 0.5));
        count = functioncodes::barcount(p.footinglength - 2 * p.clearsides - p.standeespacing, p.standeespacing);
    });
    skipfailure([&] {
        if (p.standeebf >= 1)
            bs = p.standeebf;
        else if (t == 1)
            bs = clng(6 * u + p.bottransspacing);
        else if (p.botqty != 1)
            bs = clng(6 * u + (p.width - 2 * c) / (p.botqty - 1));
    });
    if (bs < 1 || dlen < 1 || hs < 1 || (t == 1 && k < 1) || count < 1) return;
    const double ya =
        f.y0 + (p.depth - p.cleartop - Footing::stored(p.topsize) - Footing::stored(p.tiesize)) / v - 0.5 * ds;
    const double under = (p.clearbot + Footing::stored(p.botsize) + Footing::stored(p.bottranssize)) / v;
    double e1 = 1.5 * u / v + under;
    if (t == 1) {
        const bool small = app::state().core.sizeimperial ? sz < 9 : sz < 26;
        e1 = 2.5 * ds + under + 2 * ds + (small ? 2 * ds : 0);
    }
    const double e2 = t == 1 ? e1 - 2 * ds : e1;
    const double xa = f.x0 + c / v, xl = xa + 0.5 * ds, yb = f.y0 + e1, ye = f.y0 + e2;
    f.segment(sz, dlen, xa, ya, xa + dlen / v, ya);
    int32_t first = 0, second = 0;
    skipfailure([&] { first = clng((ya - yb) * v); });
    f.segment(sz, first, xl, ya, xl, yb);
    if (t == 1) {
        // These sizes' feet sit lower or higher to meet their legs' bends.
        const double drop = ds == 0.625 || ds == 0.75 || ds == 1.125 ? 0.35 : 0;
        f.segment(sz, bs, xa, yb - drop, xa + bs / v, yb - drop);
    }
    const double xr = xl - ds + dlen / v;
    skipfailure([&] { second = clng((ya - ye) * v); });
    f.segment(sz, second, xr, ya, xr, ye);
    if (t == 1) {
        double yf = ye;
        if (ds == 0.5) yf += 0.15 * ds;
        if (ds == 0.625) yf -= 0.1 * ds;
        if (ds == 0.875 || ds == 1.125) yf -= 0.2 * ds;
        const double xg = f.x0 + (p.clearsides + dlen) / v;
        f.segment(sz, bs, xg, yf, xg - bs / v, yf);
    }
    if (t == 2 || t == 3) {
        const double below = ds <= 0.63 ? 1.15 : ds <= 1 ? 0.85 : 0.15;
        f.barend(sz, xr, ye - below * ds, t == 2 ? 2 : 0, true);
        f.barend(sz, xl, ye - below * ds, 0, true);
    }
}

// One plan bar from (x1, y1) to (x2, y2), along +X or +Y; none when the
// strip leaves it no length.
void planbar(const Footing& f, int32_t size, double x1, double y1, double x2, double y2) {
    skipfailure([&] {
        const double length = (x2 - x1) + (y2 - y1), ds = Footing::d(size);
        if (size < 1 || ds <= 0 || length <= 0) return;
        std::vector<datafiles::Barline> none;
        drawrunstockpiecesplain(0, false, 0, f.callno, f.v, x1, y1, x2, y2, length, 0, 0, 1, length, size, ds, 0,
                                none, false);
    });
}

void plan(const Strip& s) {
    const Footing& f = s.f;
    const auto& p = s.p;
    const double v = f.v, c = p.clearsides;
    const double px = f.x0 + 3.0 * p.width / v;
    const int32_t kind = p.tietype;  // the kind as typed, whatever the section made of it
    auto across = [&](int32_t size, int32_t pitch) {
        if (size < 1 || pitch < 1) return;
        int32_t n = 0;
        skipfailure([&] { n = functioncodes::barcount(p.footinglength - 2 * p.clearsides, pitch); });
        for (int32_t i = 1; i <= n; ++i) {
            const double at = i == n ? p.footinglength - c : static_cast<double>(i - 1) * pitch + c;
            planbar(f, size, px + at / v, f.y0 + c / v, px + at / v, f.y0 + p.width / v - c / v);
        }
    };
    if ((kind == 1 || kind == 2) && p.tiespacing >= 1 && p.tiesize >= 1) {
        across(p.tiesize, p.tiespacing);
    } else if (kind == 0) {
        across(p.tiesize, p.tiespacing);
        across(p.bottranssize, p.bottransspacing);
    }
    auto along = [&](int32_t n, int32_t size, int32_t start) {
        if (size < 1 || n < 1) return;
        int32_t pitch = 0;
        if (n >= 2) skipfailure([&] { pitch = clng((p.width - 2 * c) / (n - 1)); });
        for (int32_t i = 1; i <= n; ++i) {
            const double at = i == n && n >= 2 ? p.width - c : static_cast<double>(i - 1) * pitch + start;
            planbar(f, size, px + c / v, f.y0 + at / v, px + p.footinglength / v - c / v, f.y0 + at / v);
        }
    };
    along(p.topqty, p.topsize, p.clearsides);
    along(p.botqty, p.botsize, p.clearsides);
    if (s.keyway() && p.keywayqty >= 1) {
        int32_t start = 0;
        skipfailure([&] { start = clng(6 * f.u + p.keywaydist); });
        along(1, p.keywaysize, start);
    }
}

}  // namespace

void fcontakeoff(int32_t lineindex, std::vector<datafiles::Barline>& lines, int32_t callno, double scale,
                 const Pickentity& structure, datafiles::Barline& line) {
    // Line 38 goes back however the drawing ends.
    const Keptcadsettings kept;
    Strip s;
    Footing& f = s.f;
    f.of(lineindex, lines, line, callno, scale);
    auto& p = s.p;
    if (!skipfailure([&] { p = functioncodes::fconparametersget(line); })) return;
    if (!structureorigin(structure, f.x0, f.y0)) return;
    if (!skipfailure([&] {
            s.hw = p.wallthick >= 1 ? clng(p.wallthick / 2.0) : clng(6 * f.u);
            s.xw = p.walldistfromright != 0 ? p.width - p.walldistfromright - s.hw : clng(p.width / 2.0);
            s.xk = p.width - p.keywaydist - s.hw;
        }))
        return;
    if (p.keywaydist >= 1 && p.keywaydepth >= 1) {
        f.x0 -= (p.width - (2.0 * s.hw + p.keywaydist)) / f.v;
        f.y0 += p.keywaydepth / f.v;
    }
    skipfailure([&] { sectionbars(s); });
    s.ties = (p.tietype == 1 || p.tietype == 2) && p.tiespacing >= 1 && p.tiesize >= 1 ? p.tietype : 0;
    skipfailure([&] { sectionacross(s); });
    skipfailure([&] { keywaydowel(s); });
    skipfailure([&] { walldowels(s); });
    skipfailure([&] { sectionstandee(s); });
    if (cadsettings().cadopt114) skipfailure([&] { plan(s); });
}

}  // namespace cad
