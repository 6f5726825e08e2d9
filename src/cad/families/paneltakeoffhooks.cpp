// The hooked bars of a tilt-up panel: edge bars extended past a hooked end
// with the hook as a short leg of its own, full-length opening extras
// hooked at both ends (legs up, then down, turn about), and the sloped top
// edge of a peaked panel. Working values in paneltakeoffwork.h.
#include <utility>

#include "cad/families/paneltakeoffwork.h"

namespace cad {

using functioncodes::Panelrun;

void panelhookedhorizontal(Panelwork& p, const Panelrun& run) {
    if (p.hh <= 0) return;
    p.labelflag = false;
    p.endpoints(run);
    const double hk = p.hooklength(), d = p.d(), o = 1.5 * d;
    p.marklookup(true, false);
    // A peaked panel's top hooks are drawn with its sloped top edge.
    if (p.peakhookspending) return;
    const double x1 = p.x1, y1 = p.y1, x2 = p.x2, y2 = p.y2;
    if (p.kind == 8) {
        p.bar(p.labelflag, p.n, x1 - o, y1, p.hh == 1 ? x2 : x2 + o, y2);
        p.bar(false, p.n, x1 - o, y1 - d / 2, x1 - o, y1 + hk);
        if (p.hh >= 2) p.bar(false, p.n, x2 + o, y2 - d / 2, x2 + o, y2 + hk);
    } else if (p.kind == 16) {
        if (p.hh == 3) p.bar(p.labelflag, p.n, x1 - o, y1, x2, y2);
        if (p.hh == 4) p.bar(p.labelflag, p.n, x1 - o, y1, x2 + o, y2);
        p.bar(false, p.n, x1 - o, y1 - d / 2, x1 - o, y1 - hk);
        if (p.hh == 4) p.bar(false, p.n, x2 + o, y2 - d / 2, x2 + o, y2 - hk);
    }
}

void panelhookedvertical(Panelwork& p, const Panelrun& run) {
    p.labelflag = false;
    p.endpoints(run);
    const double hk = p.hooklength(), d = p.d(), o = 1.5 * d;
    p.marklookup(true, true);
    const double x1 = p.x1, y1 = p.y1, x2 = p.x2, y2 = p.y2;
    if (p.vh == 1) p.bar(p.labelflag, p.n, x1, y1 - o, x2, y2);
    if (p.vh == 2) p.bar(p.labelflag, p.n, x1, y1 - o, x2, y2 + o);
    // The legs point into the panel.
    if (p.W / 2.0 / p.scale > x1 - p.x0) {
        p.bar(false, p.n, x1 - d / 2, y1 - o, x1 + hk, y1 - o);
        if (p.vh == 2) p.bar(false, p.n, x1 - d / 2, y2 + o, x1 + hk, y2 + o);
    } else {
        p.bar(false, p.n, x1 + d / 2, y1 - o, x1 - hk, y1 - o);
        if (p.vh == 2) p.bar(false, p.n, x1 + d / 2, y2 + o, x1 - hk, y2 + o);
    }
}

void panelfullextra(Panelwork& p, const Panelrun& run, bool vertical) {
    p.labelflag = false;
    p.endpoints(run);
    const double hk = p.hooklength(), d = p.d(), o2 = 2 * d;
    const double x1 = p.x1, y1 = p.y1, x2 = p.x2, y2 = p.y2;
    // Neighbouring extras hook to opposite sides.
    const double way = p.alternate ? -hk : hk;
    if (vertical) {
        p.bar(false, p.n, x1, y1 + o2, x2, y2 - o2);
        p.bar(false, p.n, x1, y1 + o2 + d / 2, x1 + way, y1 + o2 + d / 2);
        p.bar(false, p.n, x1, y2 - o2 - d, x1 + way, y2 - o2 - d);
    } else {
        p.bar(false, p.n, x1 + o2, y1, x2 - o2, y2);
        p.bar(false, p.n, x1 + o2 + d / 2, y1, x1 + o2 + d / 2, y1 + way);
        p.bar(false, p.n, x2 - o2 - d, y2, x2 - o2 - d, y2 + way);
    }
    p.alternate = !p.alternate;
}

void panelslopedtop(Panelwork& p) {
    const int32_t P = p.in(48), D = p.in(49);
    if (P == 0 || p.e == 0) return;
    p.size(p.in(4));
    const double d = p.d(), hk = p.hooklength(), s = p.scale;
    const double x0 = p.x0, y0 = p.y0;
    if (D == 0 || D == p.W) {
        // One bar across, high at the side of the peak.
        double x1 = x0 + p.c / s, x2 = x1 + p.Wn / s;
        double y1 = y0 + (static_cast<double>(p.H) + P - p.c) / s - d / 2, y2 = y0 + (p.H - p.c) / s - d / 2;
        if (D != 0) std::swap(y1, y2);
        p.x1 = x1;
        p.y1 = y1;
        p.x2 = x2;
        p.y2 = y2;
        p.marklookup(false, false);
        p.bar(true, p.e, x1, y1, x2, y2);
        if (p.peakhookspending) {
            if (p.hh >= 3) p.bar(true, p.e, x1, y1 + d / 2, x1, y1 - hk);
            if (p.hh == 4) p.bar(false, p.e, x2, y2 + d / 2, x2, y2 - hk);
        }
    } else {
        // Two bars meeting at the peak, each a little past it.
        const double t = p.u == 4 ? 0.125 : 2;
        const double low = y0 + (p.H - p.c) / s - d / 4, high = y0 + (static_cast<double>(p.H) + P - p.c) / s - d / 4;
        const double lx = x0 + p.c / s, rx = x0 + (p.W - p.c) / s;
        p.x1 = lx;
        p.y1 = low;
        p.x2 = x0 + D / s + t;
        p.y2 = high;
        p.marklookup(false, false);
        p.bar(true, p.e, lx, low, x0 + D / s + t, high);
        if (p.peakhookspending && p.hh >= 3) p.bar(false, p.e, lx, low + d / 2, lx, low - hk);
        p.bar(false, p.e, rx, low, x0 + D / s - t, high);
        if (p.peakhookspending && p.hh == 4) p.bar(false, p.e, rx, low + d / 2, rx, low - hk);
    }
    p.peakhookspending = false;
}

}  // namespace cad
