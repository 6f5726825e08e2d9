/*
 * Lays mat bars and edge bars over a regular hexagon or octagon. expandpolygonmat reads the
 * inputs, reduces the figure by its clearance, and places full-length bars through the middle and
 * ever shorter ones outwards. Each bar length is split into stock pieces, added as lines and
 * described by matrundesctext. Edge bars come last because they change the engine's bar size and
 * mode flags, which are put back before the end.
 */
#include "functioncodes/areas/polygonmats.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/lengths/linelengths.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/enginecall.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/engine/stocksplits.h"

namespace functioncodes {

namespace {

constexpr double pi = 3.14159;

int32_t nearest(double value) { return app::clng(value); }

// Rounds down, also below 0, so -0.3 gives -1. Values an int32_t can't hold, and those that are
// not finite, throw before the cast, which would be undefined for them.
int32_t wholepart(double value) {
    if (!std::isfinite(value) || value >= 2147483648.0 || value < -2147483648.0)
        throw platform::Error(platform::errOverflow, "Overflow");
    return static_cast<int32_t>(std::floor(value));
}

std::string printtext(double length) { return app::trimnulls(app::lengthtoprinttext(nearest(length))); }

// The bent-height limit of edge bars (settings line 343, kept in quarter
// inches) in the job's length unit.
int32_t bentheightlimit() { return app::quarterstojobunits(app::state().settings.arcsplitlength); }

// Positions along one direction of a mat; more than the lines an
// expansion can hold would only be cut off.
constexpr int32_t maxpositions = maxgeneratedlines;

}  // namespace

Polygonmatinputs hexaparametersget(const datafiles::Barline& line) {
    const auto& in = line.dfinputs;
    Polygonmatinputs p;
    p.radius = in[1];
    p.side = in[2];
    p.clearance = in[3];
    p.spacing = in[4];
    p.stock = in[5];
    p.lap = in[6];
    p.matlayers = in[7];
    p.edgesize = in[8];
    p.edgelayers = in[9];
    p.edgelap = in[10];
    p.width = in[11];
    return p;
}

Polygonmatinputs octaparametersget(const datafiles::Barline& line) {
    Polygonmatinputs p = hexaparametersget(line);
    // Only an input of exactly 1 asks for centre bars.
    p.centrebar = line.dfinputs[13] == 1;
    return p;
}

void matrundesctext(datafiles::Barline& line, double position, int32_t fullbars, int32_t remaindercount,
                    double lap, double spacing, bool centrebar, int32_t, bool fullstock, int32_t quantity,
                    int32_t length) {
    if (quantity <= 0 || length <= 0) return;
    const auto step = [](auto&& statement) { return platform::skipfailure(statement); };
    std::string text, lappart;
    int32_t p = 0;
    // A distance that rounds to 0, or fails to round, is described as the centre.
    step([&] { p = app::roundinch(nearest(position)); });
    const bool spliced = int64_t{fullbars} + remaindercount > 1;
    step([&] {
        if (p != 0) {
            text = app::trimnulls(app::lengthtotext(p)) + " off of center";
            return;
        }
        text = "spa" + printtext(spacing);
        // The shorter bars of a spliced run give the spacing only; where the first bar sits is
        // left to the full-stock line.
        if (spliced && !fullstock) return;
        text += centrebar ? ", plc from CL" : ", 1st bar " + printtext(spacing / 2) + " from CL";
    });
    step([&] {
        if (spliced) lappart = " Lap " + printtext(lap) + (fullstock ? "" : " w/above");
    });
    // Shortening goes in steps and stops as soon as the text fits: first "ctr", then " of " goes,
    // and last the whole lap part.
    const auto fits = [&] { return text.size() + lappart.size() <= 30; };
    if (!fits()) text = app::replacetext(text, "center", "ctr");
    if (!fits()) text = app::replacetext(text, " of ", " ");
    if (!fits()) lappart.clear();
    line.comment = text + lappart;
}

void Fcnengine::expandpolygonmat() {
    const bool octa = fcnindex == fcnocta;
    const std::string keptsize = fcnline.szgr.raw();
    Polygonmatinputs p = octa ? octaparametersget(fcnline) : hexaparametersget(fcnline);
    if (p.matlayers < 1) p.matlayers = 1;
    // Written as negated comparisons so that a NaN input is refused too. The stock must exceed the
    // lap, because each further bar gains only the difference.
    if (!(p.radius > 0 || p.side > 0 || p.width > 0) || !(p.spacing > 0) || p.stock <= 0 || !(p.stock > p.lap))
        return;

    // Half the angle a side spans at the centre: 22.5 degrees for the octagon, 30 for the hexagon.
    const double t = octa ? pi / 8 : pi / 6;
    const double sp = p.spacing;
    double r = p.radius, s = p.side, a = 0;
    commentlinemode = true;
    // The width wins over the side, the side over the radius.
    if (p.width > 0) {
        r = p.width / 2 / std::cos(t);
        // Clears a given side, which would otherwise replace the radius just derived from the
        // width.
        s = 0;
    }
    // A hexagon side of 100 gives a radius of 50 / 0.5 = 100.
    if (s > 0) r = s / 2 / std::sin(t);
    else s = 2 * std::sin(t) * r;
    // The figure inside the clearance: a centre to side, s its side, r
    // centre to corner.
    a = std::sqrt(r * r - (s / 2) * (s / 2)) - p.clearance;
    s = 2 * a * std::tan(t);
    r = std::sqrt((s / 2) * (s / 2) + a * a);

    int32_t lap = 0, n = 0, rc = 0, rem = 0;
    step([&] { lap = nearest(p.lap); });
    // A heading is a run of quantity 1 and length 0 that carries only text.
    const auto heading = [&](const std::string& text) {
        runqty = 1;
        runlength = 0;
        runtext = text;
        step([&] { addrunline(); });
    };
    const auto split = [&](double run) {
        // Zeroed first, so a split that fails yields no bars instead of those of the previous run.
        n = rc = rem = 0;
        step([&] {
            int32_t overflow = 0;
            double feet = 0;
            splitrunstock(nearest(run), p.stock, lap, n, rc, rem, feet, 0, 0, overflow);
        });
    };
    const auto addbars = [&](int32_t each, int32_t length, double position, bool fullstock, bool centrebar) {
        // each: the bars a run position stands for; times the run's pieces.
        runqty = 0;
        runtext = "";
        const int32_t pieces = fullstock ? n : rc;
        if (!step([&] { runqty = mullong(each, pieces); }) || runqty <= 0 || length <= 0) return;
        runlength = length;
        const int16_t before = gencount;
        step([&] { addrunline(); });
        // Without a new line the index would point at an earlier bar and overwrite its comment.
        if (gencount == before) return;
        matrundesctext(lines[static_cast<std::size_t>(gencount)], position, n, rc, p.lap, sp, centrebar,
                       p.edgelayers, fullstock, runqty, length);
    };
    // The full-stock line goes first because the remainder's comment refers to it as "w/above".
    const auto addrun = [&](int32_t each, double position, bool centrebar) {
        addbars(each, p.stock, position, true, centrebar);
        addbars(each, rem, position, false, centrebar);
    };

    // The bars through the middle, m on each side of the centre line.
    int32_t m = 0;
    step([&] {
        // Side 100 at spacing 12: starting half a spacing off the centre line, 4 bars fit each
        // side (6, 18, 30, 42). With a centre bar m counts that one as well: 5 (0 to 48).
        m = octa && p.centrebar ? nearest(wholepart(s / 2 / sp) + 1.0) : nearest(wholepart((s / 2 - sp / 2) / sp) + 1.0);
    });
    split(2 * a);
    int32_t each = 0;
    if (octa) {
        heading("Octagon Mat Bars");
        // Two directions with two sides each give 4m. A centre bar is shared by both sides, so one
        // is taken off per direction: m of 5 gives 18.
        step([&] { each = mullong(p.matlayers, p.centrebar ? sublong(mullong(4, m), 2) : mullong(4, m)); });
        addrun(each, 0, p.centrebar);
    } else {
        heading("Hexagon Mat Bars");
        heading("Vert Face to Face");
        step([&] { each = mullong(p.matlayers, mullong(2, m)); });
        addrun(each, 0, false);
    }

    int32_t layers2 = 0, layers4 = 0;
    step([&] { layers2 = mullong(p.matlayers, 2); });
    step([&] { layers4 = mullong(p.matlayers, 4); });
    if (octa) {
        // The outer bars, the same both ways; the last one at the side.
        double x = p.centrebar ? m * sp : (m + 0.5) * sp;
        for (int32_t k = 0; x <= a + sp / 2 && k < maxpositions; ++k, x += sp) {
            // A position up to half a spacing beyond the side is pulled back onto it; the next
            // step is then past the limit and ends the loop.
            x = std::min(x, a);
            // The corner cuts at 45 degrees shorten the bar at both ends, so at the side itself it
            // is as long as the side.
            split((a - (x - s / 2) / std::tan(pi / 4)) * 2);
            addrun(layers4, x, false);
        }
    } else {
        heading("Vert Mat");
        double x = (m + 0.5) * sp;
        for (int32_t k = 0; x <= r && k < maxpositions; ++k, x += sp) {
            // Shrinks from the full height at the end of the flat side to 0 at the corner; addbars
            // drops lengths of 0.
            split((a - (x - s / 2) * std::tan(pi / 3)) * 2);
            addrun(layers2, x, false);
        }
        heading("Horz Mat");
        double y = 0.5 * sp;
        for (int32_t k = 0; y <= a && k < maxpositions; ++k, y += sp) {
            // Runs from nearly corner to corner at the centre line down to the side's length at
            // the flat side.
            split((r - y / std::tan(pi / 3)) * 2);
            addrun(layers2, y, false);
        }
    }

    if (p.edgesize != 0) {
        if (p.edgelayers < 1) p.edgelayers = 1;
        polygonedgemode = true;
        fcnline.szgr = app::trimnulls(app::strnumber(p.edgesize));
        // How far a bent leg rises off its side: the octagon turns 45 degrees and the hexagon 60,
        // so a leg of 40 rises 28 or 35.
        const auto offset = [&](int32_t leg) {
            return nearest(octa ? leg * std::cos(pi / 4) : leg * std::sin(pi / 3));
        };
        int32_t quantity = 0;
        step([&] {
            polygonside = nearest(s);
            // Bars sit on every other side. Each leg reaches half a lap past the middle of the
            // neighbouring side, where it meets the next bar's leg with the full lap.
            polygonleg = nearest(s / 2 + p.edgelap / 2);
            polygonoffset = offset(polygonleg);
        });
        step([&] { quantity = mullong(p.edgelayers, octa ? 4 : 3); });
        const std::string figure = octa ? "Octagon" : "Hexagon";
        const auto edgebars = [&] {
            runqty = quantity;
            runtext = "";
            if (!step([&] { runlength = addlong(polygonside, mullong(2, polygonleg)); })) return;
            step([&] { addrunline(); });
        };
        if (polygonoffset > bentheightlimit()) {
            // Too high to bend: straight bars lap short-legged bent ones.
            heading(figure + " Edge Bars, use Str Bars to Lap Bent");
            // The straight bars must be added with the edge form off; it comes on again for the
            // bent ones.
            polygonedgemode = false;
            runqty = quantity;
            runlength = polygonleg;
            runtext = "";
            step([&] { addrunline(); });
            polygonedgemode = true;
            step([&] {
                polygonleg = nearest(p.edgelap);
                polygonoffset = offset(polygonleg);
            });
            edgebars();
        } else {
            heading(figure + " Edge Bars");
            if (octa && fcnline.dfinputs[12] == 1) {
                octagonflag = true;
                step([&] { quantity = mullong(p.edgelayers, 2); });
            }
            edgebars();
        }
        // Goes over all lines so far, mat bars included, not just the edge bars.
        for (int32_t i = 1; i <= gencount; ++i) {
            step([&] {
                int16_t failflag = 0;
                bending::computetagandcutlengths(lines[static_cast<std::size_t>(i)], failflag, 0, 0);
            });
        }
        fcnline.szgr = keptsize;
        polygonedgemode = false;
        octagonflag = false;
    }
    commentlinemode = false;
}

}  // namespace functioncodes
