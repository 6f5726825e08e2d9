/*
 * Turns one scanned position of a range into records of bar lengths. A position is scanned, its
 * runs are cut at the openings, and the crossings are then taken in pairs, each pair giving one
 * length that is pulled in by the clearances, split into stock bars and appended to the pieces.
 * The pieces object also carries the last length and repeat count of each row from one position to
 * the next, so positions have to come in order for like lengths to be found. The takeoff state is
 * shared in the same way: its counters run on across calls, and its first-length flags last until
 * one length is recorded.
 */
#include "cad/takeoff/rangsegments.h"

#include <cmath>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "bending/catalogue/shapeformulas.h"
#include "cad/entities/planegeometry.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/rangopenings.h"
#include "cad/takeoff/stocksplitcad.h"
#include "cad/takeoff/takeoffstate.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

namespace {

// Beyond every coordinate: a row already taken.
constexpr double taken = 1e12;

// Cuts to at most 30 characters; a shorter text is not padded.
std::string fixedtext(const std::string& text) { return text.substr(0, 30); }

// The fraction of an inch kept on the last bar: to the nearest quarter,
// never up to the next inch.
double quarterfraction(double length) {
    // Adding 0.125 before cutting down to a quarter rounds to the nearest: 0.30 becomes 0.425 and
    // gives 0.25, while 0.95 becomes 1.075 and still gives 0.75.
    double f = length - std::floor(length);
    if (f > 0) f += 0.125;
    if (f < 0.25) return 0;
    if (f < 0.5) return 0.25;
    if (f < 0.75) return 0.5;
    return 0.75;
}

}  // namespace

// Picks the kth smallest position by repeated selection on a copy, so the crossings stay as they
// are and need not be sorted. Of equal positions the earlier row is taken first. With k below 1 or
// above the number of rows it returns false and leaves the outputs untouched.
bool kthcrossing(int16_t k, const Crossingrows& crossings, double& x, double& y, int16_t directionindex,
                 bool& onopening) {
    const std::size_t column = directionindex == 2 ? 1 : 0;
    std::vector<double> along;
    along.reserve(crossings.size());
    for (const auto& row : crossings) along.push_back(row[column]);
    std::size_t chosen = 0;
    for (int16_t pass = 1; pass <= k; ++pass) {
        if (along.empty()) return false;
        chosen = 0;
        for (std::size_t i = 1; i < along.size(); ++i)
            if (along[i] < along[chosen]) chosen = i;
        if (along[chosen] >= taken) return false;
        along[chosen] = taken;
    }
    if (k < 1) return false;
    x = crossings[chosen][0];
    y = crossings[chosen][1];
    onopening = crossings[chosen][2] != 0;
    return true;
}

void rangrunpieces(const Rangpiecesource& source, double runindex, const Crossingrows& crossings, int16_t count,
                   Rangpieces& pieces) {
    if (!source.line || !source.direction) return;
    auto& ts = takeoffstate();
    const auto& in = source.line->dfinputs;
    const Rangdirection& d = *source.direction;
    const bool horizontal = d.directionindex == 1;
    const double u = ts.unitsperdrawingunit;
    const bool imperial = app::state().core.lengthimperial;
    const int32_t minimum = cadsettings().cadopt017;
    const int32_t samecount = std::max<int32_t>(cadsettings().cadopt015, 1);
    const double startclear = d.runstartclear, endclear = d.runendclear, general = source.generalclear;
    // One negative clearance turns the box check off for every length of the position.
    const bool extentcheck = startclear >= 0 && endclear >= 0 && general >= 0;
    const int16_t n = std::min<int16_t>(count, static_cast<int16_t>(crossings.size()));

    for (int16_t k = 1; k + 1 <= n; k += 2) {
        double ax = 0, ay = 0, bx = 0, by = 0;
        bool aopening = false, bopening = false;
        if (!kthcrossing(k, crossings, ax, ay, d.directionindex, aopening) ||
            !kthcrossing(static_cast<int16_t>(k + 1), crossings, bx, by, d.directionindex, bopening))
            continue;
        // A pair at the same point has no direction to pull its ends along.
        if (!(bending::distance(ax, ay, bx, by) > 0)) continue;

        // Ends pulled in: the outline's first and last crossings keep the
        // run's own clearances, every other end the general one.
        double sx = ax, sy = ay, ex = bx, ey = by;
        // Crossings at 0, 40, 60 and 100 with start clearance 2, end clearance 3 and general 1
        // give lengths from 2 to 39 and from 61 to 97.
        pointalongline(ax, ay, bx, by, sx, sy, k == 1 ? startclear : general);
        pointalongline(bx, by, sx, sy, ex, ey, k + 1 == n ? endclear : general);
        const double measured = bending::distance(sx, sy, ex, ey);
        double length = measured;
        const double s = horizontal ? sx : sy, e = horizontal ? ex : ey;
        // An end pulled onto or past the opposite crossing makes the length 0, while measured
        // keeps the distance. A zero length is dropped below only if the minimum is over 1.
        if (s >= (horizontal ? bx : by) || e <= (horizontal ? ax : ay)) length = 0;
        if (extentcheck) {
            const double low = horizontal ? source.box.left : source.box.bottom;
            const double high = horizontal ? source.box.right : source.box.top;
            if (s > high || s < low || e > high || e < low) length = 0;
        }
        // The minimum is in inches whatever the job's lengths.
        if ((imperial ? length : length * 0.03937) < minimum - 1) continue;

        Runpiecerecord r;
        r.fcnlineindex = source.lineindex;
        r.fcncallno = source.callno;
        r.unitsperdrawingunit = u;
        r.x1 = sx, r.y1 = sy, r.x2 = ex, r.y2 = ey;
        r.piecelen = length;
        r.stocklen = d.stock;
        r.laplen = d.lap;
        r.barsize = d.barsize;
        r.bardia = d.bardiameter;
        r.spacing = d.spacing;
        r.runindex = runindex;
        // The number of the pair's first crossing, so 1, 3, 5 and so on.
        r.pieceindex = k;

        const double hook1 = in[horizontal ? 4 : 6] / u, hook2 = in[horizontal ? 5 : 7] / u;
        const double openinghook = in[horizontal ? 21 : 23] / u;
        const int32_t openingkind = in[horizontal ? 22 : 24];
        double shortmaximum = in[horizontal ? 29 : 30] / u;
        // A maximum no longer than the stock bar is passed on as 0.
        if (!(shortmaximum > d.stock)) shortmaximum = 0;
        int32_t fullbars = 0, remaindercount = 0, remainder = 0, hooked = 0, adjust = 0;
        double feet = 0;
        // A split that fails does not drop the length: the record is still added, with the counts
        // as they then stand.
        skipfailure([&] {
            const int32_t starthook = app::clng(aopening ? openinghook : hook1);
            const int32_t endhook = app::clng(bopening ? openinghook : hook2);
            // The 0.002 keeps a length such as 119.999 from being cut down to 119.
            splitrunstockscaled(app::clng(std::floor(length + 0.002)), app::clng(d.stock), app::clng(d.lap),
                                fullbars, remaindercount, remainder, feet, hooked, starthook, endhook, u, adjust,
                                false, 0, shortmaximum, in[34] == 1);
        });
        r.fullbars = fullbars;
        r.hookedstocklen = hooked;
        r.splitadjust = adjust;
        r.remainderlen = remainder;
        // The split was given whole units, so the fraction goes back on here: remainder 34 of
        // length 94.4 is recorded as 34.5.
        if (in[35] == 1 && imperial && remainder >= 1) r.remainderlen = remainder + quarterfraction(length);

        // Like lengths at the same row of consecutive runs group under one
        // callout once they have repeated often enough.
        if (k <= Rangpieces::rememberedrows) {
            const auto row = static_cast<std::size_t>(k);
            // Each length is compared with the one before it, not with the first of its group, so
            // a slow drift still counts as alike. With samecount 3, the lengths 100, 100.4, 100.8
            // and 101.2 after a different one count 0, 1, 2 and 3, and the fourth is grouped.
            if (std::abs(pieces.lastlength[row] - measured) >= 1) pieces.repeats[row] = 0;
            else ++pieces.repeats[row];
            r.grouped = pieces.repeats[row] >= samecount && samecount >= 2;
        }

        ++ts.rangpiecenumber;
        // An end at an opening loses the outline's hook; the opening's own is set below where it
        // applies.
        r.hook1len = aopening ? 0 : hook1;
        r.hook2len = bopening ? 0 : hook2;
        r.hookkind = in[20];
        // Vertical lengths take the opening's hook kind even without an
        // opening hook length; horizontal ones only with one.
        if (!horizontal || in[21] != 0) {
            if (aopening && bopening) {
                r.hook1len = r.hook2len = openinghook;
                r.hookkind = openingkind;
            } else if (aopening) {
                r.hook1len = openinghook;
                // When the kinds differ, hookkind belongs to the start and hookkind2 to the end,
                // so the outline's kind has to move over before it is overwritten.
                if (openingkind != r.hookkind) {
                    r.hookkindsdiffer = true;
                    r.hookkind2 = r.hookkind;
                    r.hookkind = openingkind;
                }
            } else if (bopening) {
                r.hook2len = openinghook;
                if (openingkind != r.hookkind) {
                    r.hookkindsdiffer = true;
                    r.hookkind2 = openingkind;
                }
            }
        }
        r.firstvertical = ts.rangfirstvertical;
        r.firsthorizontal = ts.rangfirsthorizontal;
        r.horizontalruns = ts.ranghorizontalruns;
        r.piecenumber = static_cast<int16_t>(ts.rangpiecenumber);
        r.vertspacingtext = fixedtext(ts.rangvertspacingtext);
        r.horzspacingtext = fixedtext(ts.ranghorzspacingtext);
        r.vertlaptext = fixedtext(ts.rangvertlaptext);
        r.horzlaptext = fixedtext(ts.ranghorzlaptext);
        pieces.pieces.push_back(std::move(r));

        // Cleared only after the record has copied them, so a length skipped above leaves them for
        // the next one.
        ts.rangfirstvertical = ts.rangfirsthorizontal = false;
        if (k <= Rangpieces::rememberedrows) pieces.lastlength[static_cast<std::size_t>(k)] = measured;
        if (horizontal) {
            // A position cut into three recorded lengths adds 3 here but 1 to the plain run count,
            // which goes up only if its first length is recorded.
            ++ts.ranghorzruncountopenings;
            if (k == 1) ++ts.ranghorzruncount;
        } else {
            ++ts.rangvertruncountopenings;
            if (k == 1) ++ts.rangvertruncount;
        }
    }
}

// Each step is guarded by itself: a failed scan leaves count at 0 and ends the position, while a
// failed cut goes on with the crossings as they stand. The scan may shift the line held in at, but
// at.p is recorded unchanged.
void rangposition(const platform::automation::Entity& structure,
                  const std::vector<platform::automation::Entity>& openings, const Rangpiecesource& source,
                  Rangposition& at, Rangpieces& pieces) {
    if (!source.direction) return;
    const int16_t direction = source.direction->directionindex;
    Crossingrows crossings;
    int16_t count = 0;
    skipfailure([&] { count = rangscan(structure, direction, at.startx, at.starty, at.endx, at.endy, crossings); });
    if (count < 1) return;
    skipfailure([&] { rangopenings(openings, direction, count, crossings); });
    skipfailure([&] { rangrunpieces(source, at.p, crossings, count, pieces); });
}

}  // namespace cad
