// The line family drawn over its four-sided outline: for each direction
// the bar length, spacing, count and stock split from the line's inputs,
// then the first bars of the direction with their run callouts, laid by
// the range takeoff's bar-position loop.
#include <algorithm>
#include <cmath>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "bending/catalogue/shapeformulas.h"
#include "cad/picks/polylinequeries.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/areatakeoffs.h"
#include "cad/takeoff/rangsetup.h"
#include "cad/takeoff/stocksplitcad.h"
#include "cad/takeoff/takeoffstate.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/engine/stocksplits.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

namespace {

// One direction's bars, drawing units unless said.
struct Linebars {
    // The clearance is first read in length units and becomes drawing units partway through
    // take(direction). The extra distance sets the first and last bar further in than the
    // clearance alone.
    double clearance = 0, extra = 0, barlength = 0;
    double sizenumber = 0, stock = 0, lap = 0;
    int32_t hook1 = 0, hook2 = 0, hookkind = 0;
    int32_t fullbars = 0, remaindercount = 0, remainderlen = 0, hookedstocklen = 0, splitadjust = 0;
    double splitlength48 = 0;
    int32_t count = 0;
    double spacing = 0;
};

// A length of the job in quarter inches, from drawing units.
int64_t quarters(double drawn, double units) {
    // With 4 units to a drawing unit the fraction survives: 12.25 drawn gives 49 quarters.
    // Otherwise the length is made whole before it is converted.
    if (units == 4) return std::llround(4 * drawn);
    return app::toquarters(app::clng(drawn));
}

// One object serves one takeoff. Its bar data and side carry over from the first direction to the
// second, so the directions must run in order.
class Linefamily {
public:
    Linefamily(const std::string& code, const Areatakeoffline& at)
        : at(at), line(*at.line), in(at.line->dfinputs), u(at.units), code(code) {
        cmuv = code == "CMUV";
        vary = code == "VARY";
        grix = code == "GRIX";
        grid = code == "GRID" || grix;
    }

    // A vertex count that cannot be read stays 0 and draws nothing. Vertices past the fourth are
    // ignored, and a coordinate that fails stays 0.
    void take(const Pickentity& outline) {
        int32_t vertices = 0;
        skipfailure([&] { vertices = lwpolyvertexcount(&outline); });
        if (vertices < 4) return;
        for (int32_t v = 1; v <= 4; ++v) {
            skipfailure([&] { vx[v] = lwpolyx(&outline, v); });
            skipfailure([&] { vy[v] = lwpolyy(&outline, v); });
        }
        const int directions = grid ? 2 : 1;
        // Each direction has its own guard, so a failure in the first still lets the second be
        // drawn.
        for (int direction = 1; direction <= directions; ++direction) skipfailure([&] { take(direction); });
    }

private:
    double input(int k) const { return in[static_cast<std::size_t>(k)] / u; }

    void take(int direction) {
        // The second direction crosses the first: side 1 becomes 2, and side 2, or a side left
        // undecided by a failure, becomes 1.
        if (direction == 2) side = side == 1 ? 2 : 1;
        Linebars& b = bars;
        const int clearinput = code == "LINE" ? 9 : grix ? 14 : grid ? 10 : cmuv ? 2 : 8;
        b.clearance = in[static_cast<std::size_t>(clearinput)];
        // The clearance is still in length units here. With input 1 at 480, a clearance of 8 and 4
        // units, the bar is (480 - 16) / 4 = 116; a CMUV bar loses one clearance and is 118.
        b.barlength = direction == 1 ? (in[1] - (cmuv ? 1 : 2) * b.clearance) / u : (in[2] - 2 * b.clearance) / u;
        int spacinginput = vary ? 4 : 3;
        // The second GRIX direction has its own spacing input and falls back on the first
        // direction's when that is 0.
        if (grix && direction == 2 && in[11] != 0) spacinginput = 11;
        b.extra = cmuv ? 0 : functioncodes::fcnextraqty(code, in[static_cast<std::size_t>(spacinginput)]);
        // These divisions must follow the bar length and the extra distance, which work in length
        // units, and come before varybar, which expects drawing units.
        b.clearance /= u;
        b.extra /= u;
        // The choice of side below needs a VARY bar length. Position 0 lies one spacing before the
        // first bar, and an offset that falls below zero there is held at the span's start.
        if (vary) varybar(0);

        // The bars run along the side whose length is nearest theirs.
        if (direction == 1 && side == 0) {
            const double d12 = std::abs(b.barlength - bending::distance(vx[1], vy[1], vx[2], vy[2]));
            const double d32 = std::abs(b.barlength - bending::distance(vx[3], vy[3], vx[2], vy[2]));
            // Bars of 116 on an outline with 120 from vertex 1 to 2 and 240 from 2 to 3 differ by
            // 4 and 124, which gives side 1. A tie gives side 2.
            side = d32 > d12 ? 1 : 2;
        }
        Rangdirection d;
        // In both cases p1 to p3 and p2 to p4 are the sides along the bars, and p1 to p2 is the
        // side they are spread over. Exchanging vertices 2 and 4 turns the direction.
        d.p1x = vx[1], d.p1y = vy[1], d.p4x = vx[3], d.p4y = vy[3];
        if (side == 1) {
            d.p2x = vx[4], d.p2y = vy[4], d.p3x = vx[2], d.p3y = vy[2];
        } else {
            d.p2x = vx[2], d.p2y = vy[2], d.p3x = vx[4], d.p3y = vy[4];
        }
        // Read anew for each direction, before the branches below, because gridbars may replace it
        // for the second GRIX direction.
        b.sizenumber = app::barsizenumber(line.szgr.raw());

        if (cmuv) {
            masonrybars(d);
        } else if (vary) {
            varybar(1);
        } else if (grid) {
            gridbars(direction);
        } else {
            linebars();
        }

        const auto& cs = cadsettings();
        const int32_t perdirection = std::max(1, cs.cadopt014);
        d.linefamily = true;
        d.endabovestart = vary;
        d.positionsdrawn = vary ? (cs.cadopt040 > 0 ? cs.cadopt040 : 999999) : perdirection;
        d.runstartclear = d.runendclear = b.clearance;
        // The same distances were taken off the span when the spacing was worked out, so the first
        // and last bars land on its two ends.
        d.firstclear = d.lastclear = b.clearance + b.extra;
        d.barcount = b.count;
        d.spacing = b.spacing;
        double diameter = 0;
        skipfailure([&] {
            const auto& core = app::state().core;
            diameter = functioncodes::lengthtocadunits(app::cint(b.sizenumber), core.lengthimperial,
                                                       core.sizeimperial);
        });
        // The guard is around each bar, so one that fails does not stop the ones after it.
        rangbarpositions(d, [&](Rangposition& p) {
            skipfailure([&] { draw(p, diameter, perdirection); });
        });
    }

    // One bar with its callout; with CAD preference line 84 and one bar a
    // direction, its callout stands for all of the direction's bars and
    // reaches across them.
    void draw(const Rangposition& p, double diameter, int32_t perdirection) {
        Linebars& b = bars;
        auto& ts = takeoffstate();
        // Each VARY bar has its own length and stock split, so the bar data is worked out again
        // for this position before it is used below.
        if (vary) varybar(std::round(p.p));
        if (cadsettings().cadopt084 && perdirection == 1 && !vary) ts.calloutbarcount = b.count;
        double lastbar = 0;
        if (ts.calloutbarcount >= 2) {
            // The group's far side across the run: along X for a vertical
            // run, along Y otherwise.
            const bool vertical = std::abs(p.clearstartx - p.clearendx) < 0.000001;
            // Five bars at 12 starting from x = 100 reach to 4 * 12 + 100 = 148. With fewer than
            // two bars in the callout the value stays 0.
            lastbar = (ts.calloutbarcount - 1) * b.spacing + (vertical ? p.clearstartx : p.clearstarty);
        }
        // A wall's bars carry only its top hook, as typed.
        const double startpiece = cmuv ? 0 : b.hookedstocklen, starthook = cmuv ? 0 : b.hook1;
        const double endhook = cmuv ? input(9) : b.hook2;
        skipfailure([&] {
            takeoffdrawers().runcallout(*at.lines, at.lineindex, 0, at.callno, u, p.clearstartx, p.clearstarty,
                                        p.clearendx, p.clearendy, b.barlength, b.stock, b.lap, b.fullbars,
                                        b.remainderlen, b.sizenumber, diameter, false, *at.dwork, false,
                                        startpiece, starthook, endhook, b.spacing, 0, 0,
                                        b.splitadjust, b.hookkind, false, 0, lastbar, false, false);
        });
        // The count lives in the shared takeoff state and would otherwise carry over to the next
        // bar's callout.
        ts.calloutbarcount = 0;
    }

    // Stock, lap, hooks and bar length must be set before this call. The lengths go in as whole
    // drawing units, and the results land in the bar data.
    void split(bool mergeallowed, int32_t mergeoption, bool hookedstock) {
        Linebars& b = bars;
        splitrunstockscaled(app::clng(b.barlength), app::clng(b.stock), app::clng(b.lap), b.fullbars,
                            b.remaindercount, b.remainderlen, b.splitlength48, b.hookedstocklen, b.hook1, b.hook2,
                            u, b.splitadjust, mergeallowed, mergeoption, 0, hookedstock);
    }

    void linebars() {
        Linebars& b = bars;
        b.stock = input(4);
        b.lap = input(5);
        b.hook1 = app::clng(input(7));
        b.hook2 = app::clng(input(8));
        b.hookkind = in[10];
        skipfailure([&] { split(true, app::barsizenumber(line.szgr.raw()), in[12] == 1); });
        const double pad = 2 * (b.clearance + b.extra);
        skipfailure([&] {
            b.count = functioncodes::fcnbarcountspacing(line, app::clng(input(2) - pad), app::clng(input(3)), in[6]);
        });
        b.spacing = 0;
        if (b.count >= 2) {
            // A line without a span still shows its bars a foot apart.
            if (in[2] == 0) in[2] = u == 4 ? 48 : 300;
            // A span just filled in is seen here, since input reads the same array. A span of 240
            // with a pad of 6 and 14 bars gives 234 / 13 = 18.
            b.spacing = (input(2) - pad) / (b.count - 1);
        }
    }

    void gridbars(int direction) {
        Linebars& b = bars;
        // The second direction keeps the first one's stock and lap unless GRIX gives its own.
        if (direction == 1) {
            b.stock = input(4);
            b.lap = input(5);
        } else {
            if (grix && in[10] >= 1) b.sizenumber = in[10];
            if (grix && in[12] >= 1) b.stock = input(12);
            if (grix && in[13] >= 1) b.lap = input(13);
        }
        b.hook1 = app::clng(input(direction == 1 ? 6 : 8));
        b.hook2 = app::clng(input(direction == 1 ? 7 : 9));
        b.hookkind = in[grix ? 15 : 11];
        skipfailure([&] { split(true, app::clng(b.sizenumber), false); });
        int32_t nominal = app::clng(input(3));
        if (grix && direction == 2 && in[11] >= 1) nominal = app::clng(input(11));
        // The bars of one direction are spread over the length of the other, hence input 2 for the
        // first and input 1 for the second.
        const double span = input(direction == 1 ? 2 : 1) - 2 * (b.clearance + b.extra);
        // Cleared so that a failed count does not leave the first direction's count in place.
        b.count = 0;
        skipfailure([&] { b.count = functioncodes::barcount(app::clng(span), nominal); });
        b.spacing = b.count >= 2 ? span / (b.count - 1) : 0;
    }

    // Vertical bars of a masonry wall spliced at each lift: the short top
    // length joins the last full bar when settings lines 396 and 460 allow,
    // both compared in quarter inches.
    void masonrybars(Rangdirection& d) {
        Linebars& b = bars;
        b.hookkind = in[10];
        // A full bar is the lift plus its lap: inputs of 192 and 96 at 4 units make 72. The cast
        // keeps the sum from overflowing as an integer.
        b.stock = (static_cast<double>(in[6]) + in[7]) / u;
        b.lap = input(7);
        b.hook1 = b.hook2 = 0;
        b.hookedstocklen = b.splitadjust = 0;
        skipfailure([&] {
            functioncodes::splitrunstock(app::clng(b.barlength), app::clng(b.stock), app::clng(b.lap), b.fullbars,
                                         b.remaindercount, b.remainderlen, b.splitlength48, 0, 0, b.splitadjust);
        });
        // When the wall divides evenly into full bars, a top hook gets a piece one lap long to sit
        // on. The merge below may then join it to the bar under it.
        if (in[9] >= 1 && b.remaindercount == 0 && b.remainderlen == 0 && b.lap > 0) {
            b.remaindercount = 1;
            b.remainderlen = app::clng(b.lap);
        }
        if (b.stock > 0 && b.fullbars >= 2 && b.remaindercount > 0) {
            const auto& settings = app::state().settings;
            const double merged = b.stock + b.remainderlen - b.lap;
            const bool merge = settings.opt460 < 1
                                   ? quarters(b.remainderlen - b.lap, u) <= int64_t{4} * settings.opt396
                                   : quarters(merged, u) <= int64_t{4} * settings.opt460;
            if (merge) {
                b.fullbars -= 1;
                b.remainderlen = app::clng(merged);
            }
        }
        const double span = input(3) - 2 * b.clearance;
        b.count = 0;
        skipfailure([&] {
            b.count = functioncodes::fcnbarcountspacing(line, app::clng(span), app::clng(input(4)), in[5]);
        });
        // A wall shorter than one spacing still gets a bar at each end, with the whole span
        // between them.
        if (in[3] >= 1 && in[3] < in[4] && b.count == 0) b.count = 2;
        b.spacing = b.count >= 2 ? span / (b.count - 1) : 0;
        // One clearance, at the top.
        d.p1y -= b.clearance;
        d.p3y -= b.clearance;
        d.p2y = d.p1y;
        d.p4y = d.p3y;
    }

    // The VARY bar at position k: its length runs straight from input 1 at
    // the first bar to input 2 at the span's end, less the clearances.
    void varybar(double k) {
        Linebars& b = bars;
        const double pad = b.clearance + b.extra;
        skipfailure([&] {
            b.count =
                functioncodes::fcnbarcountspacing(line, app::clng(input(3) - 2 * pad), app::clng(input(4)), in[7]);
        });
        b.spacing = b.count >= 2 ? (input(3) - 2 * pad) / (b.count - 1) : 0;
        // The offset is in length units from the span's start, to match input 3, which divides it
        // below.
        double offset = (pad + (k - 1) * b.spacing) * u;
        if (offset < 0) offset = 0;
        double length = input(1) - 2 * b.clearance;
        // With inputs of 240, 480 and 960, 4 units, a clearance of 2, no extra and 21 bars, the
        // spacing is 11.8. Bar 11 has an offset of 480, half the span, so its length is 56 + 30 =
        // 86. A zero span skips the division.
        if (in[3] != 0) length += offset / in[3] * (static_cast<double>(in[2]) - in[1]) / u;
        b.barlength = std::floor(length + 0.5);
        b.stock = input(5);
        b.lap = input(6);
        b.hook1 = app::clng(input(9));
        b.hook2 = app::clng(input(10));
        b.hookkind = in[11];
        skipfailure([&] {
            splitrunstockcad(app::clng(b.barlength), app::clng(b.stock), app::clng(b.lap), b.fullbars,
                             b.remaindercount, b.remainderlen, b.splitlength48, b.hookedstocklen, b.hook1, b.hook2,
                             u, b.splitadjust);
        });
    }

    const Areatakeoffline& at;
    datafiles::Barline& line;
    // A reference into the takeoff's copy of the line, so a value written here is also seen by the
    // functions that are given the line.
    std::array<int32_t, 50>& in;
    double u;
    std::string code;
    bool cmuv = false, vary = false, grid = false, grix = false;
    // Indexed by vertex number from 1; element 0 is not filled.
    double vx[5]{}, vy[5]{};
    // 1: the bars run from vertex 1 to 2; 2: from vertex 1 to 4. Kept from
    // the first direction to the second, where it flips.
    int side = 0;
    Linebars bars;
};

}  // namespace

void linetakeoff(const Pickentity& outline, const std::string& code, const Areatakeoffline& at) {
    Linefamily(code, at).take(outline);
}

}  // namespace cad
