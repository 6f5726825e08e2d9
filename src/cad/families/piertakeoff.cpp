// drprtakeoff (declared in familytakeoffs.h): a DRPR line's bars drawn at
// its pier outline in two views. Below, the elevation from the pier's
// bottom up: one or two representative bars of each group (the two
// vertical groups, the centre bars and the dowels) as their stock lengths
// with laps and end hooks, and every tie across. Above it, the plan
// section: the tie as a square, a triangle or a circle with its hook legs,
// the vertical bars end-on at its corners or round it, and the centre bars
// in two rows. Where the ties sit and how a bar splits come from the
// pier's expansion; the bar list is left as it is.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/sorting.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "bending/lengths/linelengths.h"
#include "bending/marks/linecompare.h"
#include "bending/weights/standardlengths.h"
#include "cad/entities/circles.h"
#include "cad/families/barends.h"
#include "cad/families/familycontract.h"
#include "cad/families/familytakeoffs.h"
#include "cad/families/runstock.h"
#include "functioncodes/engine/runswithlaps.h"
#include "functioncodes/inputs/pierinputs.h"
#include "functioncodes/inputs/structuresizes.h"
#include "functioncodes/members/drilledpiers.h"
#include "platform/files/error.h"

namespace cad {

using functioncodes::Drprparameters;
using platform::skipfailure;

namespace {

constexpr double radians = 3.14159 / 180;

// One of the bar groups: 1 and 2 the verticals, 3 the centre bars, 4 the
// dowels. Lengths stored units.
struct Piergroup {
    // n is the number of bars in the whole group, not the number drawn. A hook length of 0 means
    // no hook at that end.
    int32_t n = 0, size = 0;
    int32_t tophook = 0, tophooktype = 0, bothook = 0, bothooktype = 0;
};

// What the drawing steps share. Pier data is in stored units and has to be divided by v before it
// is added to x0 or y0, which are drawing units.
struct Pier {
    int32_t callno = 0;
    double v = 4;      // stored units per drawing unit
    double inch = 4;   // an inch in stored units
    bool imperial = true;
    double x0 = 0, y0 = 0;
    Drprparameters p;
    datafiles::Barline* line = nullptr;

    // A failed conversion is not caught here, so it ends the nearest guarded step around the call.
    static double d(int32_t size) {
        const auto& core = app::state().core;
        return functioncodes::lengthtocadunits(static_cast<int16_t>(size), core.lengthimperial, core.sizeimperial);
    }

    // Brings the two sources into one form: columns 1 to 3 of the table for verticals and centre
    // bars, and separate fields for the dowels.
    Piergroup group(int g) const {
        Piergroup q;
        if (g <= 3) {
            const auto col = static_cast<std::size_t>(g);
            q.n = p.table[functioncodes::piergroupqty][col];
            q.size = p.table[functioncodes::piergroupsize][col];
            q.tophook = p.table[functioncodes::piergrouptophooklen][col];
            q.tophooktype = p.table[functioncodes::piergrouptophookkind][col];
            q.bothook = p.table[functioncodes::piergroupbothooklen][col];
            q.bothooktype = p.table[functioncodes::piergroupbothookkind][col];
        } else {
            q.n = p.dowelqty;
            q.size = p.dowelsize;
            q.tophook = p.doweltophooklen;
            q.tophooktype = p.doweltophookkind;
            q.bothook = p.dowelbothooklen;
            q.bothooktype = p.dowelbothookkind;
        }
        return q;
    }
    // The dowels have no column in this table, so callers keep g to 1 to 3.
    int32_t field(int j, int g) const { return p.table[static_cast<std::size_t>(j)][static_cast<std::size_t>(g)]; }

    // A length of bar from (x1, y1) toward (x2, y2), length long (drawing
    // units), turned by pieceangle about its start and by runangle about
    // (basex, basey).
    void piece(double x1, double y1, double x2, double y2, double length, int32_t size, double pieceangle = 0,
               double basex = 0, double basey = 0, double runangle = 0) const {
        std::vector<datafiles::Barline> none;
        skipfailure([&] {
            drawrunstockpieces(0, false, pieceangle, basex, basey, runangle, callno, v, x1, y1, x2, y2, length, 0, 0,
                               1, length, size, d(size), 0, none, false, false);
        });
    }
};

// 90, 91, 180 and 181 are the hook types; anything else is drawn as 90.
int32_t hooktype(int32_t t) { return t == 90 || t == 91 || t == 180 || t == 181 ? t : 0; }

// ---------------------------------------------------------------- elevation

// A hook at (px, py) of the bar of size z: up is the bar's top end.
void elevationhook(const Pier& pr, double px, double py, bool up, int32_t type, int32_t z, double dd) {
    // The pier's centre line, which decides the side a hook turns to, so that bars left and right
    // of it mirror each other.
    const double xc = pr.x0 + 0.5 * pr.p.diameter / pr.v;
    const int32_t t = hooktype(type);
    bool f = px < xc;
    // Types 91 and 181 turn to the opposite side from 90 and 180. An unknown type has become 0 and
    // goes the way of 90.
    if (t % 90 != 1) f = !f;
    if (t >= 180) {
        double h = 0;
        skipfailure([&] { h = bending::standardlength(8, "1", z, false) / pr.v; });
        if (h <= 0) return;
        // For a top hook both f and u change, which keeps the hook on the same side but swaps the
        // order of the arc's ends. That makes the half circle bulge upward at the top and downward
        // at the bottom.
        if (up) f = !f;
        const double u = up ? 1 : -1;
        skipfailure([&] {
            if (f)
                cadaddarcpolylinequiet(pr.callno, px, py, px + u * h, py, dd, 0);
            else
                cadaddarcpolylinequiet(pr.callno, px - u * h, py, px, py, dd, 0);
        });
        return;
    }
    double h = 0;
    skipfailure([&] { h = bending::standardlength(7, "2", z, false) / pr.v; });
    // Without a standard length there is nothing to draw, and the bar is left without its hook.
    if (h <= 0) return;
    std::vector<datafiles::Barline> none;
    skipfailure([&] {
        // The point 100 units away only gives a direction; h sets the length, and the 180 degree
        // turn sends the leg to the left.
        drawrunstockpiecesplain(0, false, f ? 180 : 0, pr.callno, pr.v, px, py, px + 100, py, h, 0, 0, 1, h, z, dd,
                                0, none, false);
    });
}

// Representative bars drawn of group g.
int32_t barsets(const Pier& pr, int g, int32_t n) {
    // The diameter in feet, from quarter inches (48 to the foot) or from millimetres.
    const double dft = pr.imperial ? pr.p.diameter / 48.0 : pr.p.diameter * 0.03937 / 12;
    const int32_t p7 = pr.field(functioncodes::piergroupqty, 1);
    // Two bars are shown from 2 feet up, and for group 1 already from 1 foot when it has at least
    // two. A pier of 72 quarter inches is 1.5 feet, so group 1 shows two bars and the others one.
    const int32_t m = dft >= 2 || (g == 1 && dft >= 1 && p7 >= 2) ? 2 : 1;
    // A group of one bar shows that bar once.
    return std::min(m, n);
}

// Offset of bar s of m from the left clearance line, stored units.
double baroffset(const Pier& pr, int g, int32_t n, int32_t s, int32_t m, double dd) {
    // dd is in drawing units and everything else here is stored, which is why it is multiplied by
    // v throughout.
    const double big = pr.p.diameter, c = pr.p.clearside, v = pr.v;
    double xo = 0;
    switch (g) {
    case 1:
        // Bar 1 stays at 0, on the clearance line. The second goes near the opposite side.
        if (n > 1) xo = m == 2 && s == 2 ? big - 3 * c + dd * v : (big - 2 * c) * (s - 1) / (n - 1);
        break;
    case 2:
        // Two bars stand inside those of group 1, the first on the right and the second on the
        // left. A single one stands two diameters in from the clearance line.
        if (n > 1) xo = m == 2 ? (s == 1 ? 3 * big / 4 - 2 * c : big / 4) : 2 * dd * v;
        break;
    case 3:
        // Spaced 1.5 diameters about the middle of the clear width. With 4 bars, the first is 1.5
        // diameters left of the middle and the second on it.
        xo = (big - 2 * c) / 2 + (s - n / 2.0) * 1.5 * dd * v;
        break;
    default:
        // The second dowel stands one true spacing from the first: a diameter of 144, clearance 12
        // and 9 dowels give 120 / 8 = 15. Both are then moved two diameters left, clear of the
        // verticals.
        if (n > 1) xo = (big - 2 * c) * (s - 1) / (n - 1);
        xo -= 2 * dd * v;
    }
    return xo;
}

// Splits the group's bar into stock lengths with fcnrunswithlaps, then stacks these from the top
// down for each representative bar. A group without bars is passed over.
void elevationgroup(const Pier& pr, int g, std::string& text) {
    const Piergroup q = pr.group(g);
    if (q.n <= 0) return;
    const auto& p = pr.p;
    int32_t length = 0, top = p.cleartop;
    if (g <= 3) {
        length = pr.field(functioncodes::piergrouplenoverride, g);
        top = std::max(top, pr.field(functioncodes::piergroupfromtop, g));
        const int32_t projection = pr.field(functioncodes::piergroupcapprojection, g);
        // A projection replaces the clearance and is negative, because top is measured downward
        // from the pier's top and the bar rises above it.
        if (projection > 0) top = -projection;
    } else {
        length = p.doweltotallength;
        if (p.dowelprojection > 0) top = -p.dowelprojection;
    }
    datafiles::Barline w = *pr.line;
    setgroupsize(w, q.size);
    // Without an entered length, the bar fills the pier between its clearances. A pier of 960 with
    // a projection of 48 and a bottom clearance of 12 gives 960 + 48 - 12 = 996. Dowels always use
    // their own total length.
    if (g <= 3 && length == 0) length = p.pierlength - top - p.clearbot;
    int32_t lap = 0, stock = 0;
    // Follows setgroupsize, so that lap and stock length are asked for with this group's size in
    // the line.
    skipfailure([&] { app::linestocklap(w, lap, stock); });
    if (g == 4) {
        lap = 0;
    } else {
        // A coupler joins bars end to end, so it removes the lap even where the group has a lap of
        // its own.
        if (pr.field(functioncodes::piergroupcoupler, g) > 0)
            lap = 0;
        else if (pr.field(functioncodes::piergrouplap, g) > 0)
            lap = pr.field(functioncodes::piergrouplap, g);
        if (pr.field(functioncodes::piergroupstock, g) > 0) stock = pr.field(functioncodes::piergroupstock, g);
    }
    // The number is added only when there is a second vertical group to tell it from.
    if (g == 1) text = pr.field(functioncodes::piergroupqty, 2) > 0 ? "Vert #1" : "Vert";
    if (g == 2) text = "Vert #2";
    if (g == 3) text = "Cntr Bars";

    std::vector<datafiles::Barline> runs(1);
    int16_t count = 0;
    // Lines made before a failure are still drawn.
    skipfailure([&] {
        functioncodes::fcnrunswithlaps(functioncodes::runkinddrpr, static_cast<int16_t>(g), q.n, runs, count, w,
                                       length, stock, lap, q.n, 0, q.tophook, q.bothook, q.tophooktype, q.bothooktype,
                                       text);
    });
    // Entry 0 is not a bar line, so the usable count is one less than the vector's size; a larger
    // count would read past its end.
    const int32_t lines = std::min<int32_t>(count, static_cast<int32_t>(runs.size()) - 1);

    const int32_t m = barsets(pr, g, q.n);
    for (int32_t s = 1; s <= m; ++s) {
        // One label a group: on the first bar for group 1 and the dowels, on the last for group 2.
        // The centre bars carry none.
        const bool label = (s == 1 && (g == 1 || g == 4)) || (s == m && g == 2);
        // The distance already covered down the bar, started afresh for each representative bar.
        double along = 0;
        for (int32_t e = 1; e <= lines; ++e) {
            const datafiles::Barline& r = runs[static_cast<std::size_t>(e)];
            int32_t size = 0, pieces = 0;
            double storedlength = 0, dd = 0;
            if (!skipfailure([&] {
                    size = app::barsizenumber(r.szgr.raw());
                    // A bent length is measured by its dim[2], since its hooks are drawn
                    // separately below; a straight one by its whole length.
                    storedlength = bending::linehasbend(r) ? r.dim[2] : r.taglen;
                    dd = Pier::d(size);
                    // The line's quantity covers the whole group, so dividing gives the pieces in
                    // one bar: 24 pieces for 8 bars are 3 lengths, one under the other.
                    pieces = app::clng(static_cast<double>(r.qty) / q.n);
                }))
                continue;
            for (int32_t k = 1; k <= pieces; ++k) {
                const double ytop = pr.y0 + (p.pierlength - (top + along)) / pr.v;
                const double ybot = ytop - storedlength / pr.v;
                const double xo = baroffset(pr, g, q.n, s, m, dd);
                double x = pr.x0 + (p.clearside + xo) / pr.v;
                // Every other line is moved 1.5 diameters sideways so that lapped lengths lie
                // beside each other and can be told apart. The first bar of group 1 stays on the
                // clearance line.
                if (!(g == 1 && s == 1) && e % 2 == 1) x += 1.5 * dd;
                skipfailure([&] {
                    // The drawing call takes its size from the shared line, so it is set again
                    // before each length.
                    setgroupsize(*pr.line, size);
                    drawstructurebarrun(xo / pr.v, label, pr.callno, pr.v, *pr.line, 1, app::clng(storedlength), x,
                                        ytop, x, ybot);
                });
                // The next length starts one lap before this one ends: after 720 with a lap of 96
                // it begins 624 further down.
                along += storedlength - lap;
                // One hook at each end of the bar: above its first length,
                // below its last.
                const double hd = Pier::d(q.size);
                if (e == 1 && k == 1 && q.tophook > 0) elevationhook(pr, x, ytop, true, q.tophooktype, q.size, hd);
                if (e == lines && k == pieces && q.bothook > 0)
                    elevationhook(pr, x, ybot, false, q.bothooktype, q.size, hd);
            }
        }
    }
}

// Draws a horizontal bar at each tie height, and for a spiral also the slanted bars that join one
// height to the next.
void elevationties(const Pier& pr) {
    const auto& p = pr.p;
    int32_t count = 0;
    functioncodes::Zonecounts zones{};
    std::vector<double> heights(1);
    skipfailure([&] { functioncodes::drilledpiergeometry(*pr.line, count, zones, heights, true); });
    // Heights start at index 1, so the count is held to what the list really contains.
    count = std::min(count, static_cast<int32_t>(heights.size()) - 1);
    if (count < 1) return;
    // Cuts off entries beyond the count, which would otherwise be mixed in by the sort.
    heights.resize(static_cast<std::size_t>(count) + 1);
    // Sorted because the spiral joins neighbours in the list; out of order, its slants would jump
    // up and down the pier.
    skipfailure([&] { app::sortdoubles(heights, true); });
    const double d1 = Pier::d(pr.field(functioncodes::piergroupsize, 1));
    const double x1 = pr.x0 + p.clearside / pr.v;
    // The right end stops 1.5 diameters of the group 1 bar short of the clearance line.
    const double x2 = pr.x0 + (p.diameter - p.clearside) / pr.v - 1.5 * d1;
    const bool spiral = p.tiecode == "T99";
    double previous = 0;
    for (int32_t i = 1; i <= count; ++i) {
        double y = 0;
        if (!skipfailure([&] { y = pr.y0 + app::clng(heights[static_cast<std::size_t>(i)]) / pr.v; })) continue;
        pr.piece(x1, y, x2, y, x2 - x1, p.tiesize);
        // Runs from the left end of this tie to the right end of the one before, so the first tie
        // has no slant.
        if (spiral && i > 1) pr.piece(x1, y, x2, previous, std::hypot(x2 - x1, previous - y), p.tiesize);
        previous = y;
    }
}

// --------------------------------------------------------------------- plan

struct Plan {
    // The measures of the plan view, worked out once in plan(). dc is in stored units but r0 in
    // drawing units, so the two must not be mixed.
    double xp = 0, yp = 0;   // the plan's centre
    double dc = 0;           // tie circle's diameter, stored units
    double r0 = 0;           // its radius, drawing units
    std::string tie;         // the tie type, blank taken as T2
    int32_t sets = 1;
};

// Together with circletie this sorts the tie types; T12, the triangle, is in neither. A type known
// to none of them gets no tie and no vertical bars in the plan.
bool squaretie(const std::string& t) { return t == "T1" || t == "T2" || t == "T4"; }
bool circletie(const std::string& t) { return t == "T3" || t == "T3A" || t == "T3B" || t == "T99"; }

// A length that cannot be found is 0, and the callers then leave that leg out.
double tielength(const Pier& pr, int slot, const std::string& type, bool alternate) {
    double h = 0;
    skipfailure([&] { h = bending::standardlength(slot, type, pr.p.tiesize, alternate) / pr.v; });
    return h;
}

// Draws the tie once for each set. The sides are laid out unturned, and the whole set is then
// turned about the plan's centre.
void plantie(const Pier& pr, const Plan& pl) {
    const int32_t size = pr.p.tiesize;
    const double dt = Pier::d(size), xp = pl.xp, yp = pl.yp, r0 = pl.r0;
    for (int32_t s = 1; s <= pl.sets; ++s) {
        // The second set lies halfway between the corners of the first: 60 degrees for a triangle,
        // 45 for a square.
        const double turn = s == 1 ? 0 : pl.tie == "T12" ? 60 : 45;
        // The angle turns the piece about its own start, and the set's turn about the centre comes
        // on top of it.
        const auto single = [&](double x1, double y1, double x2, double y2, double angle = 0) {
            pr.piece(x1, y1, x2, y2, std::hypot(x2 - x1, y2 - y1), size, angle, xp, yp, turn);
        };
        const auto leg = [&](double x, double y, double length, double angle) {
            if (length > 0) pr.piece(x, y, x + 100, y, length, size, angle, xp, yp, turn);
        };
        if (squaretie(pl.tie)) {
            // The side of a square whose corners lie on a circle 1.25 inches wider than the tie
            // circle. With dc 120 and an inch of 4 it is 125 * 0.7071, about 88 stored, or 22
            // units at scale 4.
            const double a = (pl.dc + 1.25 * pr.inch) * 0.7071 / pr.v;
            const double xl = xp - a / 2, yl = yp - a / 2;
            single(xl, yl, xl + a, yl);
            // The top stops two tie diameters short while the right side runs two past it. This
            // separates the tie's two ends at the upper right corner, where the hook legs start.
            single(xl, yl + a, xl + a - 2 * dt, yl + a);
            single(xl, yl, xl, yl + a);
            single(xl + a, yl, xl + a, yl + a + 2 * dt);
            const bool t1 = pl.tie == "T1";
            // For T1 both legs slant down and left into the pier. For the other square ties one
            // goes left along the top and the other down along the side.
            leg(xl + a, yl + a + 2 * dt, tielength(pr, 1, pl.tie, t1), t1 ? 240 : 180);
            leg(xl + a - 2 * dt, yl + a, tielength(pr, 7, pl.tie, t1), t1 ? 235 : 270);
        } else if (pl.tie == "T12") {
            // The triangle's sides are the chords of 120 degrees of the tie circle.
            datafiles::Barline arc = *pr.line;
            // Old dimensions and entered lengths are cleared so that the bending calculation works
            // only from the radius and arc length set below.
            arc.dim = {};
            arc.typ = "9";
            arc.taglenentered = arc.cutlenentered = 0;
            setgroupsize(arc, size);
            double chord = 0, height = 0;
            skipfailure([&] {
                arc.dim[12] = app::clng(pl.dc / 2);
                // A third of the circumference, the arc of 120 degrees: a dc of 120 gives 126 when
                // rounded, with a radius of 60.
                arc.dim[2] = app::clng(pl.dc * 3.14159 / 3);
                int16_t fail = 0;
                bending::computetagandcutlengthsfor(arc, fail, 0, 0, 0);
                // The calculation leaves the chord in dim[9] and the arc's height in dim[10]. If
                // it fails, the chord stays 0 and the three sides are left out.
                chord = arc.dim[9] / pr.v;
                height = arc.dim[10] / pr.v;
            });
            if (chord > 0) {
                // Two sides hang from the top point of the circle at 60 degrees to the horizontal,
                // and the third lies level at the arc's height above the circle's bottom.
                pr.piece(xp, yp + r0, xp + chord, yp + r0, chord, size, -60, xp, yp, turn);
                pr.piece(xp, yp + r0, xp + chord, yp + r0, chord, size, 240, xp, yp, turn);
                single(xp - chord / 2, yp - r0 + height, xp + chord / 2, yp - r0 + height);
            }
            const double h = tielength(pr, 1, "T12", false);
            leg(xp, yp + r0, h, 225);
            leg(xp, yp + r0, h, 315);
        } else if (circletie(pl.tie)) {
            // Two half circles make the ring; swapping the end points gives the other half.
            skipfailure([&] { cadaddarcpolylinequiet(pr.callno, xp - r0, yp, xp + r0, yp, dt, 0); });
            skipfailure([&] { cadaddarcpolylinequiet(pr.callno, xp + r0, yp, xp - r0, yp, dt, 0); });
            if (pl.tie != "T3A" && pl.tie != "T3B") continue;
            // The hooked ends overlap by the tie's lap near the top.
            datafiles::Barline tieline = *pr.line;
            setgroupsize(tieline, size);
            int32_t lap = 0, stock = 0;
            skipfailure([&] { app::linestocklap(tieline, lap, stock); });
            // Keeps a zero diameter out of the division below.
            if (pl.dc == 0) continue;
            // An angle measured from the top, which is why sine goes with x and cosine with y. A
            // lap of 24 on a dc of 120 gives 0.314, about 18 degrees to each side; without a lap
            // both ends meet at the top.
            const double theta = 3.14159 * 0.5 * lap / pl.dc;
            const double sx = r0 * std::sin(theta), sy = r0 * std::cos(theta);
            const bool a = pl.tie == "T3A";
            const double h1 = tielength(pr, 1, pl.tie, true), h2 = tielength(pr, 7, pl.tie, true);
            // The legs of T3A slant toward each other by 45 degrees; those of T3B go straight
            // down.
            if (h1 > 0) pr.piece(xp + sx, yp + sy, xp + sx, yp + sy - h1, h1, size, a ? -45 : 0, xp, yp, turn);
            if (h2 > 0) pr.piece(xp - sx, yp + sy, xp - sx, yp + sy - h2, h2, size, a ? 45 : 0, xp, yp, turn);
        }
    }
}

// A hook leg of the vertical at angle theta (degrees) on radius r, inside
// a circular tie.
struct Radialleg {
    // Length 0 stands for no hook, and radiallegs then skips the leg.
    int32_t length = 0;
    bool outward = false;
};

Radialleg radialleg(int32_t length, int32_t type, int32_t size) {
    Radialleg leg;
    if (length <= 0) return leg;
    leg.length = length;
    // A half-circle hook is shown by its standard length instead of the entered one. If that is
    // not found, the entered length stays.
    if (type == 180 || type == 181) skipfailure([&] { leg.length = bending::standardlength(8, "1", size, false); });
    leg.outward = type != 91 && type != 181;
    return leg;
}

// Shows the top and bottom hooks of one vertical as lines along the radius through the bar.
void radiallegs(const Pier& pr, const Plan& pl, const Piergroup& q, double r, double theta) {
    const Radialleg top = radialleg(q.tophook, q.tophooktype, q.size);
    const Radialleg bottom = radialleg(q.bothook, q.bothooktype, q.size);
    std::vector<Radialleg> legs;
    if (top.outward == bottom.outward)
        legs.push_back({std::max(top.length, bottom.length), top.outward});
    else
        legs = {top, bottom};
    const double c = std::cos(theta * radians), s = std::sin(theta * radians);
    const double x = pl.xp + r * c, y = pl.yp + r * s;
    datafiles::Barline bar = *pr.line;
    setgroupsize(bar, q.size);
    for (const Radialleg& leg : legs) {
        if (leg.length <= 0) continue;
        // The end point gives the direction, either 10 units beyond the bar or the plan's centre;
        // the length is passed separately.
        const double tx = leg.outward ? pl.xp + (r + 10) * c : pl.xp;
        const double ty = leg.outward ? pl.yp + (r + 10) * s : pl.yp;
        skipfailure([&] { drawstructurebarrun(0, false, pr.callno, pr.v, bar, 1, leg.length, x, y, tx, ty); });
    }
}

// The number of strokes tells the groups apart in the plan: 0 for group 1, 1 for group 2 and 2 for
// the centre bars.
void barend(const Pier& pr, const Piergroup& q, double x, double y, int32_t strokes) {
    skipfailure([&] {
        drawbarendinsection(false, "", strokes, pr.callno, x, y, Pier::d(q.size), q.size, pr.v, false, false);
    });
}

// Square ties collect the bars at their corners, while a triangle or circle spreads them evenly
// round. firstcorner is the number of group 1 bars at each corner and is used only when group 2
// stands beside them.
void planverticals(const Pier& pr, const Plan& pl, int g, int32_t firstcorner) {
    const Piergroup q = pr.group(g);
    if (q.n <= 0) return;
    const Piergroup other = pr.group(g == 1 ? 2 : 1);
    // Group 2 goes beside group 1's bars; alone it stands where group 1 would.
    const bool beside = g == 2 && pr.group(1).n > 0;
    const int32_t strokes = g == 1 ? 0 : 1;
    const double half = Pier::d(q.size) / 2, xp = pl.xp, yp = pl.yp, r0 = pl.r0;
    if (squaretie(pl.tie)) {
        // Both squares' corners are open to this group only when the other vertical group is
        // empty.
        const bool eightcorners = pl.sets >= 2 && other.n <= 0;
        const int32_t k = std::max(1, eightcorners ? q.n / 8 : q.n / 4);
        const int32_t corners = eightcorners ? 8 : 4;
        // Bars that do not divide evenly among the corners are not drawn: 8 bars at four corners
        // are 2 each, but 10 would leave two over.
        if (q.n != corners * k) return;
        // With 45 the corners lie at 45, 135, 225 and 315 degrees. Beside group 1 and with two
        // sets, 90 puts group 2 at 0, 90, 180 and 270, the corners of the turned square.
        const double phi0 = !beside ? 45 : pl.sets >= 2 ? 90 : 45;
        const int32_t k0 = beside ? firstcorner : 0;
        for (int32_t corner = 1; corner <= corners; ++corner) {
            // Corners 5 to 8 are those of the second set, turned 45 degrees.
            const double theta = ((corner - 1) % 4 + 1) * 90 - phi0 + (corner > 4 ? 45 : 0);
            const double c = std::cos(theta * radians), s = std::sin(theta * radians);
            // Corner 1 has offsets of its own; in the unturned square it is the upper right one,
            // where the tie's ends cross.
            const double cx = corner == 1 ? xp + (r0 - half) * c : xp + (r0 - 2 * half) * c;
            const double cy = corner == 1 ? yp + (r0 - 4 * half) * s : yp + (r0 - 2 * half) * s;
            for (int32_t b = 1; b <= k; ++b) barend(pr, q, cx + (k0 + b - 1) * 1.5 * half, cy, strokes);
        }
        return;
    }
    const bool triangle = pl.tie == "T12";
    if (!triangle && !circletie(pl.tie)) return;
    const int32_t p7 = pr.field(functioncodes::piergroupqty, 1);
    double phi0 = triangle ? 30 : 0;
    // Half of group 1's spacing: with 6 bars it is 30 degrees, which moves group 2 into the gaps.
    // beside is set only when group 1 has bars, so p7 is not 0 here.
    if (beside) phi0 = 180.0 / p7 + phi0;
    const double r = triangle ? r0 - 8 * half : r0 - 5 * half;
    for (int32_t j = 1; j <= q.n; ++j) {
        // The 30 degrees of a triangle put three bars at 90, 210 and 330, which are its corners.
        const double theta = j * 360.0 / q.n - phi0;
        barend(pr, q, xp + r * std::cos(theta * radians), yp + r * std::sin(theta * radians), strokes);
        if (!triangle) radiallegs(pr, pl, q, r, theta);
    }
}

void plancentrebars(const Pier& pr, const Plan& pl) {
    const Piergroup q = pr.group(3);
    if (q.n < 1) return;
    const double dd = Pier::d(q.size);
    // The lower row takes the odd bar: 5 bars are 3 below and 2 above.
    const int32_t row = q.n % 2 == 0 ? q.n / 2 : q.n / 2 + 1;
    for (int32_t b = 1; b <= q.n; ++b) {
        const bool first = b <= row;
        // Each row starts at the plan's centre and goes right in steps of 1.5 diameters; the
        // second lies the same step higher.
        barend(pr, q, pl.xp + (first ? b - 1 : b - row - 1) * 1.5 * dd, first ? pl.yp : pl.yp + 1.5 * dd, 2);
    }
}

// Places the section above the elevation and draws it from the tie inward. Each part is guarded
// alone, so a tie that fails still leaves the bars.
void plan(const Pier& pr) {
    const auto& p = pr.p;
    Plan pl;
    pl.xp = pr.x0 + 0.5 * p.diameter / pr.v;
    // Leaves a tenth of the pier's length and the cap's depth between the views. A pier of 960
    // with cap 48 and diameter 144 at scale 4 has its centre 264 + 12 + 18 = 294 units above the
    // bottom.
    pl.yp = pr.y0 + 1.1 * p.pierlength / pr.v + p.capdepth / pr.v + 0.5 * p.diameter / pr.v;
    pl.dc = static_cast<double>(p.diameter) - 2.0 * p.clearside;
    pl.r0 = pl.dc / 2 / pr.v;
    pl.tie = p.tiecode.empty() ? "T2" : p.tiecode;
    // Only T2 and T12 can have a second set; for other types the entry is ignored.
    pl.sets = (pl.tie == "T2" || pl.tie == "T12") && p.tiesets == 2 ? 2 : 1;
    skipfailure([&] { plantie(pr, pl); });
    int32_t firstcorner = 0;
    const Piergroup first = pr.group(1);
    // Must follow the same division that planverticals uses for group 1, or group 2 would start in
    // the wrong place beside it.
    if (first.n > 0) firstcorner = std::max(1, pl.sets < 2 || pr.group(2).n > 0 ? first.n / 4 : first.n / 8);
    skipfailure([&] { planverticals(pr, pl, 1, 0); });
    skipfailure([&] { planverticals(pr, pl, 2, firstcorner); });
    skipfailure([&] { plancentrebars(pr, pl); });
}

}  // namespace

// The scale must be above 0, since stored lengths are divided by it throughout. Without readable
// parameters or a place for the outline nothing is drawn; after that, each group and view can fail
// without stopping the others.
void drprtakeoff(int32_t callno, double scale, const Pickentity& structure, datafiles::Barline& line) {
    Pier pr;
    pr.callno = callno;
    pr.v = scale;
    pr.line = &line;
    pr.imperial = app::state().core.lengthimperial;
    pr.inch = pr.imperial ? 4 : 25;
    if (!skipfailure([&] { functioncodes::drprparametersget(line, pr.p); })) return;
    if (!structureorigin(structure, pr.x0, pr.y0)) return;
    std::string text;
    for (int g = 1; g <= 4; ++g) skipfailure([&] { elevationgroup(pr, g, text); });
    skipfailure([&] { elevationties(pr); });
    skipfailure([&] { plan(pr); });
}

}  // namespace cad
