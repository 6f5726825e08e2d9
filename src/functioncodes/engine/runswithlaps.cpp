/*
 * Turns one run of bars into generated lines. splitrunstock cuts the run into full stock bars and
 * a last piece; the text for the shop is built next, then the full bars are appended, then the
 * last piece with its hooks, as two halves when one bar cannot carry them. The kind picks the
 * texts and the special cases. lines and count are shared with the caller, the line at index count
 * being the newest, and a closing pass multiplies the quantities of CIRC and DRPR.
 */
#include "functioncodes/engine/runswithlaps.h"

#include <cmath>

#include "app/language/arrays.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/engine/stocksplits.h"

namespace functioncodes {

namespace {

std::string trimmednumber(double value) { return app::trimnulls(app::strnumber(value)); }

std::string printtext(int32_t length) { return app::trimnulls(app::lengthtoprinttext(length)); }

// The spacing after " @ " when its text is short, after " @" when not.
std::string atspacing(const std::string& sp) { return (sp.size() <= 4 ? " @ " : " @") + sp; }

// The lap in whole inches with its leading blank, and the unit symbol.
std::string beamlaptext(int32_t lap) { return app::strnumber(app::toinches(lap)) + app::lengthunitsymbol(); }

// The VARY group's heading line, before the first run's lines.
void addvaryheading(std::vector<datafiles::Barline>& lines, int16_t& count, int32_t multiplier, int32_t spacing,
                    int32_t fullbars, int32_t lap) {
    std::string text;
    if (spacing != 0) {
        text = "Spacing " + atspacing(printtext(spacing));
        if (fullbars >= 1) text += ", Lap " + printtext(lap) + "  ";
        text += " ";
    }
    text += trimmednumber(multiplier) + " Different Run Lengths: ";
    // The limit is tested before anything is touched, so a full list leaves lines and count as
    // they were when the exception goes up.
    if (count >= maxgeneratedlines) throw Generatedlinesfull{};
    const int16_t next = integerresult(int32_t{count} + 1);
    // The slot is made when the caller's array does not hold it yet.
    if (app::ubound(lines) < next) app::redimpreserve(lines, next);
    count = next;
    datafiles::Barline& line = lines[static_cast<std::size_t>(count)];
    line = datafiles::Barline{};
    line.code = "C";
    line.commentexpanded = commenttextcase(text);
}

}  // namespace

void fcnrunswithlaps(int16_t kind, int16_t position, int32_t multiplier, std::vector<datafiles::Barline>& lines,
                     int16_t& count, datafiles::Barline& workline, int32_t runlength, int32_t stocklength,
                     int32_t laplength, int32_t runs, int32_t spacing, int32_t starthook, int32_t endhook,
                     int32_t startangle, int32_t endangle, const std::string& callertext) {
    const bool vary = kind == runkindvary, circ = kind == runkindcirc, beam = kind == runkindbeam,
               drpr = kind == runkinddrpr, fcon = kind == runkindfcon;
    // Three feet in the units in force: 914 mm, or 144 quarter inches. It is tested only where the
    // lap is 0, to tell a last piece too short to stand by itself.
    const int32_t threshold = app::state().core.lengthmetric ? 914 : 144;
    const bool runcountwhenspliced = app::state().settings.opt443;

    int32_t n = 0, rc = 0, rem = 0, overflow = 0;
    double runfeet = 0;
    splitrunstock(runlength, stocklength, laplength, n, rc, rem, runfeet, starthook, endhook, overflow);
    // Taken before any line is added, so that the closing pass over the quantities reaches this
    // run's lines and leaves earlier ones alone.
    const int16_t firstadded = integerresult(int32_t{count} + 1);

    if (vary && position == 1) addvaryheading(lines, count, multiplier, spacing, n, laplength);

    // A joint exists with two full bars, or with one full bar and a last piece. With the setting
    // on, a run without a joint does not get its run count in the text.
    const bool lapsneeded = n > 1 || (n == 1 && rem >= 1);
    const std::string sp = printtext(spacing), lt = printtext(laplength);
    std::string text;
    double centreoffset = 0;
    if (vary) {
        text = "Run #" + trimmednumber(position) + " of" + app::strnumber(multiplier);
    } else {
        if (!runcountwhenspliced || lapsneeded) {
            text = trimmednumber(runs) + " run";
            if (runs > 1) text += "s";
        }
        if (runs > 1 && spacing != 0) text += atspacing(sp);
        if (drpr || fcon) text = callertext;
        // Once text and lap together reach 18 characters, the blanks around "Lap" are dropped. A
        // pier without a lap names couplers instead.
        if (lapsneeded) {
            if (drpr && laplength == 0) text += ", use Couplers";
            else if (text.size() + lt.size() < 18) text += ", Lap " + lt;
            else text += ",Lap" + lt;
        }
    }
    if (circ) {
        // Input 10 at 1 puts the first bar on the centre line; otherwise the bars start half a
        // spacing away from it. With a spacing of 48, position 2 lies 48 off centre in the first
        // case and 72 in the second.
        const double steps = workline.dfinputs[10] == 1 ? position - 1 : position - 1 + 0.5;
        centreoffset = app::roundhalfeven(steps * spacing);
        text = centreoffset == 0 ? "@ center line"
                                 : app::trimnulls(app::lengthtotext(app::clng(centreoffset))) + " off of center";
    }
    const char* beamlayer = position == 1 ? " Top" : position == 2 ? " Bot" : position == 3 ? " Ctr" : nullptr;
    if (beam) {
        if (beamlayer) text = callertext + beamlayer;
        if (n != 0) text += " Stk, Lap" + beamlaptext(laplength);
    }

    // A pier's short last piece would need a coupler of its own: the last
    // full bar takes it.
    if (drpr && n >= 1 && rc == 1 && laplength == 0 && rem < threshold) {
        // With stock bars of 960 quarter inches and a run of 2000, two full bars leave 80, below
        // 144, so one full bar stays and the last piece becomes 1040. This has to come before the
        // start hook is placed, which depends on the final n.
        n = sublong(n, 1);
        rem = addlong(rem, stocklength);
    }

    if (drpr && n >= 1 && rc == 1 && starthook > 0) {
        // The start hook uses up part of a stock bar: from 960 a hook of 48 leaves 912 straight,
        // and the last piece grows by 48 so that the run keeps its length. starthook is then
        // cleared, or the hook would be placed twice. n still counts this bar, so n - 1 plain ones
        // follow.
        addhookedbarline(lines, count, workline, 1, sublong(stocklength, starthook), text, starthook, 0, "",
                         startangle, endangle);
        rem = addlong(rem, starthook);
        starthook = 0;
        if (n > 1) addhookedbarline(lines, count, workline, n - 1, stocklength, text, 0, 0, "", 0, 0);
    } else {
        addhookedbarline(lines, count, workline, n, stocklength, text, 0, 0, "", 0, 0);
    }
    const int32_t a = starthook, b = endhook;

    // Only a run with both full bars and a last piece gets a new text here; otherwise the last
    // piece keeps the text of the full bars.
    if (runs >= 1 && n >= 1 && rem >= 1) {
        if (circ) {
            text = centreoffset == 0 ? "@ ctr"
                                     : app::trimnulls(app::lengthtotext(app::clng(centreoffset))) + " off ctr";
            text += " Lap w/above";
        } else {
            text = vary ? "run=" : "1 run=";
            // n is already the bars of one run, whatever the count of runs.
            text += trimmednumber(n);
            text += stocklengthtext(stocklength);
            text += a > 0 && b > 0 ? " + 2 short" : " + 1" + shortpiecetext(rem, a, b);
        }
        if (beam && beamlayer) {
            const char* laps = position == 1 ? " T.B. Lap" : position == 2 ? " Bot Lap" : " Ctr Lap";
            text = callertext + laps + beamlaptext(laplength) + " w/stk";
        }
    }

    // Without hooks, a last piece within the stock length is one plain bar. A pier's joined piece
    // can be longer and goes on to the branches below.
    if (a == 0 && b == 0 && rem <= stocklength) {
        addhookedbarline(lines, count, workline, rc, rem, text, 0, 0, "", 0, 0);
    } else if (rem == 0) {
        if (a > 0 && b > 0) {
            if (a == b && startangle == endangle && !drpr) {
                addhookedbarline(lines, count, workline, mullong(2, n), laplength, text, a, 0, "", startangle,
                                 endangle);
            } else {
                addhookedbarline(lines, count, workline, n, laplength, text, a, 0, "", startangle, endangle);
                addhookedbarline(lines, count, workline, n, laplength, text, 0, b, "", startangle, endangle);
            }
        } else {
            addhookedbarline(lines, count, workline, n, laplength, text, a, b, "", startangle, endangle);
        }
    } else {
        if (!drpr && overflow > 0) {
            // The last piece has no room for the hooks, so it goes in straight and a further piece
            // of the lap's length carries them. Setting rem to laplength makes the code below
            // build that piece; with two hooks and a lap of 120, each half comes to (120 + 120) /
            // 2 = 120.
            addhookedbarline(lines, count, workline, rc, overflow, text, 0, 0, "", 0, 0);
            rem = laplength;
        }
        if (overflow <= 0 && n == 0) {
            // With no full bar the whole run is this one piece, so it takes the hooks of both
            // ends.
            addhookedbarline(lines, count, workline, rc, rem, text, a, b, "", startangle, endangle);
        } else if (addlong(addlong(rem, a), b) <= stocklength && !(a > 0 && b > 0) &&
                   (laplength != 0 || rem >= threshold)) {
            addhookedbarline(lines, count, workline, rc, app::roundinchup(rem), text, a, b, "", startangle,
                             endangle);
        } else {
            // The halves lap each other, so the lap is added before dividing: a pier's piece of
            // 900 with a lap of 100 gives two of 500, which cover 900 again. Equal hooks and
            // angles make one line of twice the quantity, anything else a line for each end.
            const int32_t half = app::roundinchup(divlong(addlong(rem, laplength), 2));
            if (a == b && startangle == endangle) {
                text = app::replacetext(text, "Lap", "1EE-Lap");
                addhookedbarline(lines, count, workline, mullong(2, rc), half, text, a, 0, "", startangle,
                                 endangle);
            } else {
                addhookedbarline(lines, count, workline, rc, half, text, a, 0, "", startangle, endangle);
                addhookedbarline(lines, count, workline, rc, half, text, 0, b, "", startangle, endangle);
            }
        }
    }

    // Bars on both sides of the centre; a pier's lines times its factor.
    const bool doubled = circ && !(workline.dfinputs[10] == 1 && position == 1);
    // CIRC's first position is left single when input 10 is 1, because that bar lies on the centre
    // line and has no twin.
    if (doubled || drpr) {
        for (int32_t i = firstadded; i <= count; ++i) {
            datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
            line.qty = mullong(line.qty, doubled ? 2 : multiplier);
        }
    }
}

}  // namespace functioncodes
