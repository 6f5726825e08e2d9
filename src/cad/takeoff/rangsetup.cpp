/*
 * Works out where the bars of a rectangular grid stand over a structure's bounding box and runs
 * the takeoff of that grid from pick to finished lines. The takeoff measures the box, labels it,
 * then treats the vertical runs and the horizontal runs in turn: one set of values per direction
 * is derived from the line's inputs, and a loop turns these into bar positions, each handed to the
 * scan that records its lengths. The two directions share their code by swapping the box's corners
 * and clearances. Counters, flags and texts live in the shared takeoff state, so the lap flags
 * must be set before the label is built and the counters reset before the first scan.
 */
#include "cad/takeoff/rangsetup.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "app/units/printedlengths.h"
#include "bending/catalogue/shapeformulas.h"
#include "cad/connection/cadconnection.h"
#include "cad/connection/pleasewait.h"
#include "cad/entities/cadtexts.h"
#include "cad/entities/entityproperties.h"
#include "cad/entities/planegeometry.h"
#include "cad/picks/picksource.h"
#include "cad/picks/selectionscans.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/rangfinish.h"
#include "cad/takeoff/rangopenings.h"
#include "cad/takeoff/rangsegments.h"
#include "cad/takeoff/rangwriteout.h"
#include "cad/takeoff/rangscan.h"
#include "cad/takeoff/structuredrawing.h"
#include "cad/takeoff/takeoffstate.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/stocksplits.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

namespace {

// Input k of the line in drawing units.
double input(const datafiles::Barline& line, int k) {
    // The scale must be set and nonzero before inputs are read. With 4 units per drawing unit, an
    // input of 96 becomes 24.
    return line.dfinputs[static_cast<std::size_t>(k)] / takeoffstate().unitsperdrawingunit;
}

// The bar count and the stock split are handed whole numbers, so spans, stocks and laps pass
// through here on the way in, while positions are placed with the unrounded doubles.
int32_t whole(double value) { return app::clng(value); }

double twoinches() {
    const auto& ts = takeoffstate();
    return 2 * ts.unitsperinch / ts.unitsperdrawingunit;
}

// A length of the line as the label prints it.
std::string printed(int32_t length) { return app::trimnulls(app::lengthtoprinttext(length)) + app::lengthunitsuffix(); }

std::string sizetext(int32_t size) { return app::sizelabel(app::trimnulls(std::to_string(size))); }

// How a range's label over its structure begins.
constexpr const char* labelstart = "Structure below:";

}  // namespace

// Zero counts as a given clearance and puts the bar on the box's edge; only a negative value takes
// the default.
double clearanceordefault(double clearance) { return clearance >= 0 ? clearance : twoinches(); }

Rangclearances rangclearances(const datafiles::Barline& line) {
    Rangclearances c;
    c.general = input(line, 12);
    c.left = input(line, 13);
    c.right = input(line, 14);
    c.bottom = input(line, 15);
    c.top = input(line, 16);
    // The general clearance steps in only when no side is given. With general 3 and left 2, the
    // other three sides stay 0 rather than becoming 3.
    if (c.left == 0 && c.right == 0 && c.bottom == 0 && c.top == 0) c.left = c.right = c.bottom = c.top = c.general;
    return c;
}

// The order of steps matters: the spacing may be stretched before the count is taken, and stock,
// lap, hooks and the short bar maximum are settled before the split that uses them. Steps that can
// fail are skipped one by one, so a failure leaves that step's values as they stood and the rest
// is still worked out.
Rangdirection rangdirection(int16_t directionindex, const datafiles::Barline& line, const Rangbox& box,
                            const Rangclearances& clearances) {
    auto& ts = takeoffstate();
    const auto& in = line.dfinputs;
    const bool vertical = directionindex == 2;
    Rangdirection d;
    d.directionindex = directionindex;
    const double width = box.right - box.left, height = box.top - box.bottom;
    // Vertical runs go from bottom to top while positions advance from left to right, so the box's
    // width is the extent across them; horizontal runs swap the two.
    if (vertical) {
        d.runstartclear = clearances.bottom;
        d.runendclear = clearances.top;
        d.firstclear = clearances.left;
        d.lastclear = clearances.right;
        d.across = width;
        d.along = height;
    } else {
        d.runstartclear = clearances.left;
        d.runendclear = clearances.right;
        d.firstclear = clearances.bottom;
        d.lastclear = clearances.top;
        d.across = height;
        d.along = width;
    }
    // The input's number is kept, not only its value, because the spacing text is printed from the
    // input as entered, even when equal spacing stretches the value used.
    d.spacinginput = vertical && in[9] != 0 ? 9 : 1;
    d.nominalspacing = input(line, d.spacinginput);

    // The span the positions cover; with equal spacing the nominal spacing
    // is stretched so the count fills it exactly.
    const double span = d.across - clearanceordefault(d.firstclear) - clearanceordefault(d.lastclear);
    // Input 32 asks for equal spacing: 1 for the horizontal runs, 2 for the vertical runs, 3 for
    // both.
    const int32_t equal = in[32];
    if ((!vertical && (equal == 1 || equal == 3)) || (vertical && (equal == 2 || equal == 3))) {
        skipfailure([&] {
            const int32_t n = functioncodes::barcountfractional(whole(span), d.nominalspacing);
            // A count of n bars has n - 1 gaps: 5 bars over a span of 100 stand 100 / 4 = 25
            // apart. A single bar has no gap to divide by and keeps its spacing.
            if (n != 1) d.nominalspacing = span / (n - 1);
        });
    }
    // Counted again after any stretch, so that the count belongs to the spacing in use.
    skipfailure([&] { d.barcount = functioncodes::barcountfractional(whole(span), d.nominalspacing); });
    d.spacing = d.nominalspacing;
    // A count of 0, also left when the counting fails, becomes two bars, one at each end of the
    // span.
    if (d.barcount == 0) {
        d.barcount = 2;
        d.spacing = span / 1;
    }
    skipfailure([&] {
        (vertical ? ts.rangvertspacingtext : ts.ranghorzspacingtext) =
            app::lengthtoprinttext(in[static_cast<std::size_t>(d.spacinginput)]);
    });

    d.clearrun = d.along - d.runstartclear - d.runendclear;
    d.barsize = vertical && in[8] != 0 ? static_cast<int16_t>(in[8])
                                       : static_cast<int16_t>(app::barsizenumber(line.szgr.raw()));
    d.stock = input(line, 2);
    d.lap = input(line, 3);
    // The vertical runs take their own stock and lap only when these are at least 1, each
    // independently; otherwise they share the horizontal runs' inputs 2 and 3.
    if (vertical && in[10] >= 1) d.stock = input(line, 10);
    if (vertical && in[11] >= 1) d.lap = input(line, 11);
    skipfailure([&] {
        (vertical ? ts.rangvertlaptext : ts.ranghorzlaptext) =
            app::lengthtoprinttext(whole(d.lap * ts.unitsperdrawingunit));
    });
    d.lapmaximum = input(line, vertical ? 19 : 18);
    // How much the lap may still grow: a lap of 24 with a maximum of 30 leaves 6. No maximum, or
    // one not above the lap, leaves 0. The grouping of the lengths receives this value.
    d.laptolerance = d.lap < d.lapmaximum ? d.lapmaximum - d.lap : 0;
    d.hook1 = whole(input(line, vertical ? 6 : 4));
    d.hook2 = whole(input(line, vertical ? 7 : 5));
    d.shortbarmaximum = input(line, vertical ? 30 : 29);
    // A short bar maximum counts only when it is longer than the stock in use, so this must follow
    // the choice of stock.
    if (!(d.shortbarmaximum > d.stock)) d.shortbarmaximum = 0;
    skipfailure([&] {
        functioncodes::splitrunstockcore(whole(d.clearrun), whole(d.stock), whole(d.lap), d.fullbars,
                                         d.remaindercount, d.remainderlength, d.runfeet, d.hook1, d.hook2,
                                         d.hookoverflow, false, 0, d.shortbarmaximum);
    });
    skipfailure([&] {
        const auto& core = app::state().core;
        d.bardiameter = functioncodes::lengthtocadunits(d.barsize, core.lengthimperial, core.sizeimperial);
    });
    // Input 26 numbers the directions the other way round from input 32: here 1 is the vertical
    // runs, 2 the horizontal runs and 3 both.
    const int32_t from = in[26];
    d.farside = vertical ? (from == 1 || from == 3) : (from == 2 || from == 3);

    // P1 and P4 are the same corners in both directions; only P2 and P3 change places, which is
    // what turns the position loop from vertical to horizontal runs.
    d.p1x = box.left, d.p1y = box.bottom;
    d.p4x = box.right, d.p4y = box.top;
    if (vertical) {
        d.p2x = box.right, d.p2y = box.bottom;
        d.p3x = box.left, d.p3y = box.top;
    } else {
        d.p2x = box.left, d.p2y = box.top;
        d.p3x = box.right, d.p3y = box.bottom;
    }
    return d;
}

std::string rangstructurelabel(const datafiles::Barline& line) {
    const auto& ts = takeoffstate();
    const auto& in = line.dfinputs;
    const bool vonly = in[17] == 1, honly = in[17] == 2;
    const int32_t size = app::barsizenumber(line.szgr.raw());
    // One shared text serves both directions only when spacing, lap and size agree; a vertical lap
    // or size of 0 agrees because it falls back to the shared one. A range of one direction is
    // never alike.
    const bool alike = in[1] == in[9] && !vonly && !honly && (in[3] == in[11] || in[11] == 0) &&
                       (size == in[8] || in[8] == 0);
    std::string t = std::string(labelstart) + " ";
    if (alike) t += " " + sizetext(size) + " Spac";
    if (!honly) {
        if (!alike) t += " Verts " + sizetext(in[8] != 0 ? in[8] : size);
        // The spacing and lap in use: input 9 and 11 fall back to 1 and 3.
        t += " @ " + printed(in[9] != 0 ? in[9] : in[1]) + " ";
        if (ts.rangvertneedslaps) t += "  Lap " + printed(in[11] != 0 ? in[11] : in[3]) + " ";
    }
    if ((!alike || honly) && !vonly) {
        if (!honly) t += "   ";
        if (!alike) t += " Horz " + sizetext(size);
        t += " @ " + printed(in[1]) + " ";
        if (ts.ranghorzneedslaps) t += "  Lap " + printed(in[3]) + " ";
    }
    // The shared text has so far given a lap only if the vertical runs need one, so a lap needed
    // by the horizontal runs alone is added here.
    if (alike && ts.ranghorzneedslaps && !ts.rangvertneedslaps) t += "  Lap " + printed(in[3]) + " ";
    return t;
}

// Offsets run from P1 towards P2. With an extent of 120, clearances of 3, a spacing of 24 and 6
// bars, they are 3, 27, 51, 75, 99 and then 117, the last set by its clearance instead of the
// spacing. From the far side the same bars are 117, 93, 69, 45, 21 and 3.
void rangbarpositions(const Rangdirection& d, const std::function<void(Rangposition&)>& place) {
    const double first = clearanceordefault(d.firstclear), last = clearanceordefault(d.lastclear);
    const double n = d.barcount;
    double previous = 0;
    for (double p = 1; p <= n; ++p) {
        if (d.linefamily && p > d.positionsdrawn) break;
        Rangposition at;
        at.p = p;
        bool kept = true;
        // The last position stands at its side, unless that puts it within
        // two inches of its neighbour.
        if (d.linefamily) {
            at.offset = first + (p - 1) * d.spacing;
        } else if (d.farside) {
            if (p < n) {
                at.offset = d.across - last - (p - 1) * d.spacing;
            } else {
                at.offset = first;
                kept = std::abs(at.offset - previous) > twoinches();
            }
        } else if (p == n) {
            at.offset = d.across - last;
            kept = std::abs(at.offset - previous) > twoinches();
        } else {
            at.offset = first + (p - 1) * d.spacing;
        }
        previous = at.offset;
        if (!kept) continue;
        if (!skipfailure([&] {
                // The same offset is measured on both opposite edges, P1-P2 and P3-P4, so each run
                // stands parallel to the box's sides.
                pointalongline(d.p1x, d.p1y, d.p2x, d.p2y, at.startx, at.starty, at.offset);
                pointalongline(d.p3x, d.p3y, d.p4x, d.p4y, at.endx, at.endy, at.offset);
            }))
            continue;
        // Clearances that use up the whole run leave no room for a bar, so the position is passed
        // over.
        if (d.runstartclear + d.runendclear >= bending::distance(at.startx, at.starty, at.endx, at.endy)) continue;
        // Must come before the clear ends are worked out, since they are measured along the run as
        // moved.
        if (d.endabovestart) at.endx = at.startx;
        skipfailure([&] {
            pointalongline(at.startx, at.starty, at.endx, at.endy, at.clearstartx, at.clearstarty, d.runstartclear);
            pointalongline(at.endx, at.endy, at.startx, at.starty, at.clearendx, at.clearendy, d.runendclear);
        });
        // The receiver may change the position; each step builds a new one, so a moved run does
        // not shift the next.
        place(at);
    }
}

namespace {

// Where a range's label goes over the box: on its top edge, a quarter of
// its height above, or over the labels of the ranges already on the same
// outline, so that none stands over another.
double rangelabely(const Rangbox& box, double height) {
    std::vector<double> taken;
    skipfailure([&] {
        const auto& document = caddoc();
        std::optional<SelectionSet> set = workingselectionset();
        if (!document || !set) return;
        // Group code 1001 filters on the application name in the extended data, so only entities
        // carrying this program's data are looked at.
        set->Select(platform::automation::selectallmode(document->program()), {}, {}, {1001}, {xdataappname});
        const int32_t textcode = cadsettings().entcodetext;
        for (const Entity& entity : set->entities())
            skipfailure([&] {
                // Each entity is read under its own guard, so one that cannot be read does not
                // hide the labels after it.
                if (entity.EntityType() != textcode || !entity.TextString().starts_with(labelstart)) return;
                const auto at = entity.InsertionPoint();
                if (std::abs(at.x - box.left) < height / 10) taken.push_back(at.y);
            });
    });
    // With a height of 10 and a top at 100 the first label goes to 102.5. The next range finds it
    // there and goes to 117.5, the one after to 132.5.
    double y = box.top + height / 4;
    const auto near = [&](double v) { return std::abs(v - y) < height; };
    while (std::any_of(taken.begin(), taken.end(), near)) y += 1.5 * height;
    return y;
}

}  // namespace

void rangtakeoff(const Pickentity& pick, const datafiles::Barline& line, int32_t callno,
                 std::vector<datafiles::Barline>& dwork, int32_t lineindex, std::vector<datafiles::Barline>* barlist) {
    auto& ts = takeoffstate();
    ts.marklabelcount = 0;
    Entity structure;
    skipfailure([&] {
        if (!pick.ispoint()) entityfromhandle(pick.Handle(), structure);
    });
    if (!structure) return;
    skipfailure([] { showpleasewait(); });

    Rangbox box;
    if (!skipfailure([&] {
            platform::automation::Point lower, upper;
            structure.GetBoundingBox(lower, upper);
            box = {lower.x, lower.y, upper.x, upper.y};
        })) {
        app::soundalert();
        return;
    }

    // A direction is lapped when its stock in use is shorter than the
    // structure: the vertical stock is input 10 only when that is given.
    const auto& in = line.dfinputs;
    ts.rangvertneedslaps = ts.ranghorzneedslaps = false;
    // These flags are set before the label is written, because the label gives a lap only for a
    // direction that needs one.
    ts.rangvertneedslaps = input(line, in[10] >= 1 ? 10 : 2) < std::abs(box.top - box.bottom);
    ts.ranghorzneedslaps = input(line, 2) < std::abs(box.right - box.left);
    const bool vonly = in[17] == 1, honly = in[17] == 2;

    if (cadsettings().cadopt121) {
        skipfailure([&] {
            const double height = activetextheight();
            std::string handle;
            cadaddtextforline(0, 0, box.left, rangelabely(box, height), rangstructurelabel(line), height, callno,
                              handle, 0, 0);
        });
    }

    // The shapes inside the box, for the openings of the runs.
    std::vector<std::shared_ptr<Pickentity>> inside;
    // Stays 0 if the reading fails, which then counts as a box without openings.
    int32_t insidecount = 0;
    skipfailure([&] { readcalloutsfromdwg(pick, inside, insidecount, box.left, box.bottom, box.right, box.top, false, false); });
    std::vector<Entity> openings;
    skipfailure([&] { openings = rangopeningcandidates(structure, inside, insidecount, line); });

    ts.rangvertruncount = ts.rangvertruncountopenings = ts.ranghorzruncount = ts.ranghorzruncountopenings = 0;
    ts.rangfirstvertical = true;
    ts.rangfirsthorizontal = ts.ranghorizontalruns = false;
    ts.rangpiecenumber = 0;
    const Rangclearances clearances = rangclearances(line);
    // Only the structure itself found in its box: nothing cuts the runs.
    const bool noopenings = insidecount <= 1;
    std::vector<datafiles::Barline> ownlist;
    if (!barlist) {
        // The stand-alone list is long enough for the line to sit at its own index: for index 3 it
        // has four entries, the line last. A negative index is treated as 0.
        ownlist.resize(static_cast<std::size_t>(std::max(lineindex, 0)) + 1);
        ownlist.back() = line;
        barlist = &ownlist;
    }
    bool firstdirection = true;

    // Vertical runs come first, and the write-out relies on it: it splits the lines into two
    // groups at the first one marked as horizontal.
    for (int16_t direction : {int16_t{2}, int16_t{1}}) {
        if (direction == 1 && vonly) continue;
        if (direction == 2 && honly) {
            ts.rangfirstvertical = false;
            continue;
        }
        const Rangdirection d = rangdirection(direction, line, box, clearances);
        // Holds pointers to the line and to this pass's direction, so it must not outlive the
        // pass.
        const Rangpiecesource source{&line, lineindex, callno, &d, clearances.general, box};
        Rangpieces pieces;
        rangbarpositions(d, [&](Rangposition& at) { rangposition(structure, openings, source, at, pieces); });
        // Grouping needs all lengths of the direction, so it follows the position loop, and it
        // comes before the drawing, which works from the same records.
        grouprangepieces(pieces.pieces, d.laptolerance, firstdirection, noopenings);
        drawrangepieces(pieces.pieces, structure, line, direction, noopenings, *barlist, dwork);
        firstdirection = false;
        ts.rangfirsthorizontal = ts.ranghorizontalruns = true;
    }
    // Runs once, after both directions have added their lines, because it folds repeats and
    // rebuilds the list in place.
    skipfailure([&] { rangwriteout(line, dwork); });
}

}  // namespace cad
