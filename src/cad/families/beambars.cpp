// The longitudinal bars of one grade beam span in elevation (beamwork.h).
// Style 3 runs each layer once over the span in stock lengths. Styles 1
// and 2: an end span's top bar covers the end support and the clear span
// and reaches into the next span, or two top bars lap at mid-span; an
// interior span's top bar laps over its central support. Bottom bars lap
// at the supports (style 1 or settings line 599) or are embedded in them.
// Bars of even spans lie 1.25 diameters higher, so that the laps between
// spans show.
#include <algorithm>
#include <cstdint>

#include "cad/families/beamwork.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

namespace {

Beambar barof(const Beam& b, Beamlayer layer, int32_t size, double length, double xs, double y) {
    Beambar bar;
    bar.layer = layer;
    bar.size = size;
    bar.d = Beam::diameter(size);
    bar.length = length;
    bar.xs = xs;
    bar.xe = xs + length / b.v;
    bar.y = y;
    return bar;
}

// Bottom bars' hook: input 34 when set (1 meaning none), else the span's.
double bottomhook(const Beam& b) {
    const int32_t given = b.in(34);
    if (given > 0) return given == 1 ? 0 : given;
    return b.s.hooklength;
}

// Every layer once from end to end, in stock lengths with their callouts.
void stockruns(Beam& b) {
    const auto& s = b.s;
    const double S = b.spanlength(), e = s.endclearance, xs = b.X0 + e / b.v;
    if (s.topsize > 0 && s.topqty > 0) {
        const double length = s.lenoverride > 0 ? s.lenoverride : S - 2 * e;
        Beambar bar = barof(b, Beamlayer::top, s.topsize, length, xs, b.toplevel());
        bar.hook = bar.endhook = s.hooklength;
        bar.lap = s.toplap > 0 ? s.toplap : Beam::tablelap(s.topsize);
        b.splitrun(bar, *b.barlist, b.lineindex, 3, bar.hook / b.v, bar.endhook / b.v);
        b.planstrip(bar);
    }
    if (s.botsize > 0 && s.botqty > 0) {
        Beambar bar = barof(b, Beamlayer::bottom, s.botsize, S - 2 * e, xs, b.bottomlevel());
        bar.hook = bar.endhook = bottomhook(b);
        bar.lap = s.botlap > 0 ? s.botlap : Beam::tablelap(s.botsize);
        b.splitrun(bar, *b.barlist, b.lineindex, 0, bar.hook / b.v, bar.endhook / b.v);
        b.planstrip(bar);
    }
    if (s.centreqty > 0 && s.centresize > 0) {
        const double length = s.centrelenoverride > 0 ? s.centrelenoverride : S - 2 * e;
        Beambar bar = barof(b, Beamlayer::centre, s.centresize, length, xs, 0);
        bar.lap = b.in(39) > 0 ? b.in(39) : Beam::tablelap(s.centresize);
        b.centrerows(bar, 0);
        b.planstrip(bar);
    }
}

// The raise of a bar of an even span, but in the last span of a beam of
// an even number of spans.
double evenraise(const Beam& b, double d) {
    const bool even = b.z % 2 == 0;
    return even && !(b.lastspan && b.n % 2 == 0) ? 1.25 * d : 0;
}

void topbars(Beam& b) {
    const auto& s = b.s;
    const double P2 = s.endclearance, P3 = s.outersupport, P4 = s.clearspan, P5 = s.centralsupport,
                 P6 = s.toplap, P8 = s.lenoverride, P12 = s.nextclearspan, P27 = s.priorclearspan;
    const double f = s.spanfraction, S = b.spanlength();
    const double d = Beam::diameter(s.topsize);
    if (b.endspan) {
        if (f > 0 || b.style() == 2 || P8 > 0) {
            // One bar over the end support and the clear span into the next.
            double length = P8;
            if (f != 0) length = (P3 - P2) + P4 + P5 + f * std::max(P4, P12);
            if (length == 0 && b.style() == 2) length = (P3 - P2) + P4 + P5 + P12 / 2 + P6 / 2;
            Beambar bar = barof(b, Beamlayer::top, s.topsize, length, b.X0 + P2 / b.v, b.toplevel());
            bar.hook = s.hooklength;
            b.run(bar);
            return;
        }
        if (s.topqty <= 0) return;
        const double r = b.z % 2 == 0 ? 1.25 * d : 0;
        Beambar first = barof(b, Beamlayer::top, s.topsize, (P3 - P2) + P4 / 2 + P6 / 2, b.X0 + P2 / b.v,
                              b.toplevel() + r);
        first.hook = s.hooklength;
        b.run(first);
        if (b.n == 2 && b.z == 2) return;
        const double length = P6 / 2 + P4 / 2 + P5 + P12 / 2 + P6 / 2;
        Beambar second = barof(b, Beamlayer::top, s.topsize, length, first.xe - P6 / b.v,
                               first.y - 1.5 * d + evenraise(b, d));
        b.twotop = true;
        b.run(second);
        return;
    }
    // An interior span: one bar lapped over the central support.
    if (f == 0 && b.n >= 2 && b.z == b.n - 1 && (b.style() == 1 || (b.style() == 2 && b.n >= 3))) return;
    double length = P8 > 0 ? P8 : P6 / 2 + P4 / 2 + P5 + P12 / 2 + P6 / 2;
    if (f != 0) length = f * std::max(P4, P27) + S + f * std::max(P4, P12);
    const double xs = f > 0 && b.n >= 2 ? b.X0 - f * std::max(P4, P27) / b.v : b.X0 + (P3 + P4 / 2 - P6 / 2) / b.v;
    b.run(barof(b, Beamlayer::top, s.topsize, length, xs, b.toplevel() + evenraise(b, d)));
}

void bottombars(Beam& b) {
    const auto& s = b.s;
    if (s.botsize <= 0 || s.botqty <= 0) return;
    const double P2 = s.endclearance, P3 = s.outersupport, P4 = s.clearspan, P5 = s.centralsupport,
                 P7 = s.botlap;
    const bool lapped = b.style() == 1 || b.bottomlapped();
    const double d = Beam::diameter(s.botsize);
    const double y = b.bottomlevel() + (b.z % 2 == 0 ? 1.25 * d : 0);
    if (b.endspan || b.style() == 3) {
        const double length = lapped ? (P3 - P2) + P4 + P5 / 2 + P7 / 2 : (P3 - P2) + P4 + P7;
        Beambar bar = barof(b, Beamlayer::bottom, s.botsize, length, b.X0 + P2 / b.v, y);
        bar.hook = bottomhook(b);
        b.run(bar);
    } else if (lapped) {
        b.run(barof(b, Beamlayer::bottom, s.botsize, P7 / 2 + P3 / 2 + P4 + P5 / 2 + P7 / 2,
                    b.X0 + (P3 / 2 - P7 / 2) / b.v, y));
    } else {
        b.run(barof(b, Beamlayer::bottom, s.botsize, P7 + P4 + P7, b.X0 + (P3 - P7) / b.v, y));
    }
}

void centrebars(Beam& b) {
    const auto& s = b.s;
    const double P2 = s.endclearance, P3 = s.outersupport, P4 = s.clearspan, P5 = s.centralsupport,
                 P12 = s.nextclearspan, P39 = b.in(39), S = b.spanlength();
    const double d = Beam::diameter(s.centresize);
    const double raise = b.z % 2 == 0 ? 1.25 * d : 0;
    const auto centre = [&](double length, double xs) {
        Beambar bar = barof(b, Beamlayer::centre, s.centresize, length, xs, 0);
        bar.lap = P39 > 0 ? static_cast<int32_t>(P39) : Beam::tablelap(s.centresize);
        return bar;
    };
    // The strip of a centre bar, end for end in the last span as its rows.
    const auto strip = [&](Beambar bar) {
        b.mirror(bar);
        b.planstrip(bar);
    };
    if (b.in(33) != 1) {
        double length = b.endspan ? (P3 - P2) + P4 : P3 / 2 + P4;
        length += P5 / 2;
        if (s.centrelenoverride > 0) length = s.centrelenoverride;
        length += P39 / 2;
        if (!b.endspan) length += P39 / 2;
        const double xs = b.endspan ? b.X0 + P2 / b.v : b.X0 + (P3 / 2 - P39 / 2) / b.v;
        const Beambar bar = centre(length, xs);
        b.centrerows(bar, raise);
        strip(bar);
        return;
    }
    // Lapped at mid-span.
    if (b.endspan) {
        Beambar last;
        if (b.style() == 1) {
            const Beambar first = centre((P3 - P2) + P4 / 2 + P39 / 2, b.X0 + P2 / b.v);
            b.centrerows(first, raise);
            // One lap before the first bar's end, as the top bars lap.
            last = centre(P39 / 2 + P4 / 2 + P5 + P12 / 2 + P39 / 2, first.xe - P39 / b.v);
            b.raiseonce = true;
            b.centrerows(last, raise);
            b.raiseonce = false;
        } else {
            last = centre((P3 - P2) + P4 + P5 + P12 / 2 + P39 / 2, b.X0 + P2 / b.v);
            b.centrerows(last, raise);
        }
        if (!(b.lastspan && b.n > 1)) strip(last);
        return;
    }
    if (b.n >= 2 && b.z == b.n - 1 && (b.style() == 1 || b.style() == 2)) return;
    const Beambar bar = centre(P39 / 2 + P4 / 2 + P5 + P12 / 2 + P39 / 2, b.X0 + (S - P39) / 2 / b.v);
    b.centrerows(bar, raise);
    strip(bar);
}

}  // namespace

void beamspanbars(Beam& b) {
    const auto& s = b.s;
    const bool continuous = b.continuous();
    if ((s.topsize > 0 || b.style() == 3) && !continuous) {
        if (b.style() == 3) {
            skipfailure([&] { stockruns(b); });
            return;
        }
        skipfailure([&] { topbars(b); });
    }
    skipfailure([&] { bottombars(b); });
    if (s.centresize > 0 && !continuous) skipfailure([&] { centrebars(b); });
}

}  // namespace cad
