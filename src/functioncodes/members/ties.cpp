// Spirals (SPRL) and circular ties (CTI, CTIS), and the line routines that
// the ring codes and the drilled pier share: arc and hoop lines, spiral
// lines in whole-turn stock pieces, and a pier's circular-tie line.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/weights/standardlengths.h"
#include "app/units/barsizes.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/enginecall.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/areas/rings.h"

namespace functioncodes {

namespace {

constexpr double pi = 3.14159;

// The whole part of a real value as a 32-bit number; beyond it an overflow.
int32_t wholepart(double value) {
    // The range is tested before the cast, which would be undefined for a value that does not fit.
    // The floor takes negative values downward, so -0.5 gives -1.
    if (!std::isfinite(value) || value >= 2147483648.0 || value < -2147483648.0)
        throw platform::Error(platform::errOverflow, "Overflow");
    return static_cast<int32_t>(std::floor(value));
}

// Turns as the D dimension keeps them: as whole feet in quarter inches.
int32_t turnsdimension(int32_t turns) { return app::state().core.lengthimperial ? mullong(turns, 48) : turns; }

}  // namespace

// Adds one ring piece from the shared run state. The shape depends on whether a single piece
// closes the ring and, if not, on whether the piece is longer than half the circle.
void Fcnengine::arcbarlineappend() {
    if (runqty <= 0) return;
    appendgeneratedline(lines, gencount, fcnline, runqty);
    datafiles::Barline& line = lines[static_cast<std::size_t>(gencount)];
    line.taglen = app::roundlength(runlength);
    line.comment = runtext;
    if (singlehoop) {
        line.typ = "T3";
        line.dim[9] = mullong(2, arcradius);
        line.dim[11] = arclap;
        // Runs last because it replaces the T3 set above when the code is CTIS.
        t3adims(fcnindex, fcnline, lines, gencount);
    } else if (pi * arcradius < runlength) {
        line.typ = bending::largearcbendtype();
        line.dim[2] = runlength;
        line.dim[9] = mullong(2, arcradius);
        line.dim[12] = arcradius;
    } else {
        line.typ = "9";
        line.dim[2] = runlength;
        line.dim[12] = arcradius;
    }
}

void Fcnengine::t3adims(int16_t index, const datafiles::Barline& line, std::vector<datafiles::Barline>& generated,
                        int16_t lineindex) {
    if (index != fcnctis) return;
    // Both ends of the hoop get the same extension. The checked access makes a bad index an error
    // instead of a write outside the list.
    step([&] {
        datafiles::Barline& hoop = generated.at(static_cast<std::size_t>(lineindex));
        hoop.typ = "T3A";
        const int16_t extension = bending::standardlength(1, "T3A", app::barsizenumber(line.szgr.text()), true);
        hoop.dim[1] = extension;
        hoop.dim[7] = extension;
    });
}

// Settles diameter, height, pitch and turns from whichever inputs are given, then leaves the
// cutting into pieces to spiralstocksplit.
void Fcnengine::expandsprl() {
    auto& in = fcnline.dfinputs;
    spiralstock = in[5];
    // Sounds when there is neither a diameter with turns nor a diameter with height and pitch; the
    // routine still goes on.
    if ((in[1] <= 0 || in[4] <= 0) && (in[1] <= 0 || in[2] <= 0 || in[3] <= 0)) app::soundalert();
    spiralallowance = 2.0 * in[6];
    spiraldiameter = 0;
    spiralheight = 0;
    spiralpitch = 0;
    if (in[1] > 0 && in[2] > 0 && in[3] > 0) {
        spiraldiameter = in[1];
        spiralheight = in[2];
        spiralpitch = in[3];
        // Rounds the turns up and adds three: 2000 at a pitch of 75 gives 27 and then 30, while an
        // exact 20 gives 23. This replaces any turns entered.
        in[4] = addlong(wholepart(static_cast<double>(in[2]) / in[3] + 0.999), 3);
    } else if (in[2] == 0 && in[1] > 0 && in[4] > 0) {
        spiraldiameter = in[1];
        spiralpitch = in[3];
    } else if (in[1] == 0) {
        in[4] = 0;
    }
    // An allowance larger than the diameter ends at 0, which makes the length 0 and so adds no
    // line.
    spiraldiameter = std::max(0.0, spiraldiameter - spiralallowance);
    runqty = app::clng(fcnqty);
    spiralturns = in[4];
    const std::string adjustment = app::trimnulls(app::numbertocode(in[7]));
    if (!adjustment.empty() && app::isnumeric(adjustment)) {
        const double change = app::val(adjustment);
        // Only a whole adjustment that leaves more than three turns is used: 30 with -2 becomes
        // 28, but 5 with -2 stays 5.
        if (change == std::floor(change) && spiralturns + change > 3) spiralturns = addlong(spiralturns, app::clng(change));
    }
    spiralstocksplit();
}

// Cuts a spiral into pieces of whole turns and adds a line for each kind of piece, reusing the
// shared quantity, turns, length and height for each one.
void Fcnengine::spiralstocksplit() {
    const double D = spiraldiameter;
    const int32_t T = spiralturns, S = spiralstock;
    int32_t perpiece = 0;
    if (D > 0) {
        // One turn is cut to a whole length first: diameter 600 gives 1884, so a stock length of
        // 12000 holds 6 turns. The test for more than 0 avoids a division by zero.
        const int32_t round = wholepart(pi * D);
        if (round > 0) perpiece = wholepart(static_cast<double>(S) / round);
    }
    // A piece must hold at least two turns, because the piece count below divides by perpiece - 1.
    const bool split = wholepart(pi * D * T) > S && perpiece > 1 && S != 0 && app::state().settings.opt165;
    if (!split) {
        spirallength = wholepart(pi * D * T);
        // A drilled pier keeps the height already set for it; input 2 is the height only for a
        // plain spiral.
        if (!drilledpierflag) spiralheight = fcnline.dfinputs[2];
        if (spirallength > 0) spirallineappend();
        return;
    }
    // The fewest pieces with n x t >= T + (n - 1): one turn overlaps at each splice.
    const int64_t needed = (int64_t{T} - 1 + (perpiece - 2)) / (perpiece - 1);
    // With 20 turns and 6 to a piece, 23 / 5 gives 4 pieces.
    const int32_t n = longresult(std::max<int64_t>(1, needed));
    const double f = fcnqty;
    // When the turns come out even with three extra at each splice, all pieces are alike: 9 turns
    // at 6 a piece make two pieces of 6, each 3 pitches high.
    if (int64_t{n} * perpiece == int64_t{T} + 3 * (int64_t{n} - 1)) {
        runqty = app::clng(f * n);
        spiralturns = perpiece;
        spirallength = wholepart(pi * D * perpiece);
        spiralheight = (perpiece - 3) * spiralpitch;
        spirallineappend();
        return;
    }
    // Otherwise all pieces but one are full stock lengths and the last takes the turns left: 20
    // turns at 6 a piece give three full pieces and one of 2 turns.
    runqty = app::clng(f * (n - 1));
    spirallength = S;
    spiralturns = perpiece;
    spiralheight = perpiece * spiralpitch;
    spirallineappend();
    runqty = app::clng(f);
    spiralturns = sublong(T, mullong(n - 1, perpiece));
    spirallength = wholepart(pi * D * spiralturns);
    spiralheight = spiralturns * spiralpitch;
    // No closing line is added when no turns are left for it.
    if (spirallength > 0) spirallineappend();
}

// The one exit for spiral pieces: on a drilled pier they become circular-tie lines, otherwise SP
// lines.
void Fcnengine::spirallineappend() {
    if (drilledpierflag) {
        circulartielineappend();
        return;
    }
    if (runqty <= 0) return;
    appendgeneratedline(lines, gencount, fcnline, runqty);
    datafiles::Barline& line = lines[static_cast<std::size_t>(gencount)];
    line.taglen = app::roundlength(spirallength);
    line.typ = "SP";
    line.dim[1] = app::clng(spiralheight);
    line.dim[2] = std::max(0, app::clng(fcnline.dfinputs[1] - spiralallowance));
    line.dim[3] = fcnline.dfinputs[3];
    // In imperial jobs turns are stored as feet in quarter inches, so 20 turns become 960.
    line.dim[4] = turnsdimension(spiralturns);
}

// Length, height and quantity come from the spiral run, but diameter, turns and pitch from the
// pier's own tie values.
void Fcnengine::circulartielineappend() {
    appendgeneratedline(lines, gencount, fcnline, runqty);
    datafiles::Barline& line = lines[static_cast<std::size_t>(gencount)];
    line.taglen = app::roundlength(spirallength);
    line.typ = "T99";
    line.dim[1] = app::clng(spiralheight);
    line.dim[2] = app::clng(piertiediameter);
    line.dim[4] = turnsdimension(piertieturns);
    // Without a pitch, dimension 3 keeps what the appended line holds.
    if (piertiepitch > 0) line.dim[3] = app::clng(piertiepitch);
}

void Fcnengine::expandcircularties() {
    auto& in = fcnline.dfinputs;
    const int32_t clearance = in[7];
    const int32_t ties = fcnbarcountspacing(fcnline, sublong(in[2], mullong(2, clearance)), in[3], in[6]);
    int32_t stock = in[4], lap = in[5];
    // The clearance comes off both sides: 1200 with 50 gives a diameter of 1100 and a radius of
    // 550.
    const int32_t diameter = sublong(in[1], mullong(2, clearance));
    const int32_t radius = app::clng(diameter / 2.0);
    const int32_t perimeter = app::clng(pi * diameter);
    int32_t full = 0, closing = 0, closinglength = 0;
    double feet = 0;
    fcncircularbars(perimeter, stock, lap, full, closing, closinglength, feet, fcnline, false, radius, false);
    // One piece in all means the ring closes on itself with a lap. This must be set before
    // arcbarlineappend, which chooses the hoop shape by it.
    singlehoop = addlong(full, closing) == 1;
    arcradius = radius;
    arclap = lap;
    runtext.clear();
    // Full pieces first, then the closing ones, each times the number of ties. A kind with no
    // pieces has quantity 0 and adds no line.
    runqty = mullong(ties, full);
    runlength = stock;
    arcbarlineappend();
    runqty = mullong(ties, closing);
    runlength = closinglength;
    arcbarlineappend();
}

}  // namespace functioncodes
