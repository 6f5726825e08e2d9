// Round and oval areas: DNUT (concentric rings, or a sector of them), ELLI
// (concentric ellipses), CIRC (a circle spanned one way by straight bars)
// and RADI (bars radiating from the centre in up to three groups).
#include <algorithm>
#include <cmath>
#include <string>

#include "app/language/arrays.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/arcs/arcsplitting.h"
#include "bending/lengths/lengthentry.h"
#include "bending/lengths/linelengths.h"
#include "cad/sidefiles/drawnitems.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/enginecall.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/areas/rings.h"
#include "functioncodes/engine/runswithlaps.h"
#include "functioncodes/engine/stocksplits.h"

namespace functioncodes {

namespace {

constexpr double pi = 3.14159;
constexpr double twopi = 6.28318;

std::string trimmed(const std::string& text) { return app::trimnulls(text); }

// Rounds down, also below zero (-0.5 gives -1). The range is tested first because converting a
// value outside 32 bits is undefined in C++.
int32_t wholepart(double value) {
    if (!std::isfinite(value) || value >= 2147483648.0 || value < -2147483648.0)
        throw platform::Error(platform::errOverflow, "Overflow");
    return static_cast<int32_t>(std::floor(value));
}

// "spac @ 12" " in imperial mode, "spac @ 300mm " in metric mode.
std::string spacingtext(int32_t spacing) {
    if (app::state().core.lengthimperial)
        return "spac @ " + trimmed(app::lengthtoprinttext(spacing)) + app::lengthunitsuffix() + " ";
    return "spac @ " + trimmed(app::strnumber(app::toinches(spacing))) + app::lengthunitsymbol() + " ";
}

std::string laptext(int32_t lap) { return trimmed(app::strnumber(app::toinches(lap))) + app::lengthunitsymbol(); }

// Searches from the start after each removal, so a match formed by the joined ends goes too. The
// part must not be empty, or the search would find it forever.
void removeall(std::string& text, const std::string& part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
}

// The heading comment line in the caller's blank first element.
void addheading(std::vector<datafiles::Barline>& lines, int16_t& count, const std::string& text) {
    // Counting up first leaves element 0 unused. The list grows only when the caller's blank
    // element is not there to be filled.
    count = integerresult(int32_t{count} + 1);
    if (static_cast<int32_t>(lines.size()) <= count) app::redimpreserve(lines, count);
    datafiles::Barline& line = lines[static_cast<std::size_t>(count)];
    line.code = "C";
    line.commentexpanded = commenttextcase(text);
}

int32_t jobunits(int32_t quarters) { return app::quarterstojobunits(quarters); }

}  // namespace

// Lays rings from the outer radius inwards, cuts each into full stock bars and closing pieces, and
// adds them through the arc members, which must be set before each append. Once all rings stand,
// the tag and cut lengths are worked out over the finished list.
void Fcnengine::expanddnut() {
    auto& in = fcnline.dfinputs;
    int32_t clearance = in[6];
    const int32_t endclearance = in[8];
    int32_t spacing = in[3];
    const bool bendall = in[9] == 1;
    // One missing radius takes the other's value, which makes a single ring.
    if (in[1] == 0) in[1] = in[2];
    if (in[2] == 0) in[2] = in[1];
    if (in[1] < in[2]) app::swaplongs(in[1], in[2]);
    // A band no wider than two clearances would close up or turn inside out, so the clearance is
    // dropped. The 64-bit sums keep this test itself from overflowing.
    if (int64_t{in[1]} - in[2] <= 2 * int64_t{clearance}) clearance = 0;
    const int32_t outer = sublong(in[1], clearance), inner = addlong(in[2], clearance);
    // A missing or too wide spacing becomes the width of the band, which gives two rings, one at
    // each edge.
    if (outer > 0 && inner > 0 && outer != inner && (spacing > outer - inner || spacing == 0))
        spacing = outer - inner;
    if (outer <= 0) return;
    int32_t rings = outer == inner ? 1 : barcount(sublong(outer, inner), spacing);
    fcnline.qty = rings;
    int32_t stock = in[4], lap = in[5];
    int32_t angle = in[7];
    const bool sector = angle >= 5 && angle < 360;
    if (!sector) angle = 0;
    const auto& s = app::state();

    if (!s.core.modeestimating) {
        std::string text;
        if (sector) text = "circ sector" + app::strnumber(angle) + " deg. ";
        if (spacing == 0) {
            text += "place arc bars to make a circle";
        } else {
            text += spacingtext(spacing);
            text += sector ? " place ctr to ext edge" : " place from ctr to ext edge";
        }
        if (sector) removeall(text, "spac ");
        const std::string lappart = ", lap " + laptext(lap);
        if (text.size() + lappart.size() <= 50) text += lappart;
        addheading(lines, gencount, text);
    }

    const int32_t tenfeet = jobunits(480);
    // Room for up to two lines a ring, the heading and the unused element 0, capped so that a huge
    // ring count does not reserve without limit.
    lines.reserve(static_cast<std::size_t>(std::min<int64_t>(2 * int64_t{rings} + 2, maxgeneratedlines + 1)));
    for (int32_t i = 1; i <= rings; ++i) {
        int32_t r = outer;
        // The last ring is put on the inner radius itself, so the last gap may be narrower. Radii
        // 480 to 240 at a spacing of 100 give 480, 380, 280 and 240.
        if (rings > 1 && i > 1) r = i == rings ? inner : sublong(outer, mullong(i - 1, spacing));
        // A sector loses the end clearance at both ends and is rounded down: radius 480 over 90
        // degrees is 753.98, less twice 12 gives 729. A full circle is rounded to the nearest unit
        // and has no ends to clear.
        const int32_t P = sector ? wholepart(2 * pi * r * angle / 360 - 2.0 * endclearance) : app::clng(2 * pi * r);
        // Rings run outside in: past one of no length none is left.
        if (P <= 0) break;
        int32_t full = 0, closing = 0, closinglength = 0;
        double feet = 0;
        fcncircularbars(P, stock, lap, full, closing, closinglength, feet, fcnline, sector, r, bendall);
        singlehoop = addlong(full, closing) == 1 && !sector;
        arcradius = r;
        arclap = lap;

        if (s.settings.opt414 && !sector) {
            int32_t pieces = 1, length = P;
            // Cuts the circle into equal pieces when it does not fit one stock bar with its lap. A
            // girth of 3016 with stock 960 and lap 120 gives 3015 / 840, so 4 pieces of 754, each
            // 874 long with its lap. The last test keeps the divisor above zero.
            if (int64_t{P} + lap > stock && stock > 0 && P > 0 && stock - lap > 0) {
                pieces = addlong(wholepart(static_cast<double>(P - 1) / (stock - lap)), 1);
                length = app::clng(static_cast<double>(P) / pieces);
            }
            runqty = pieces;
            runlength = addlong(length, lap);
            runtext = trimmed(app::lengthtotext(r)) + " radius circle";
            arcbarlineappend();
            runtext.clear();
            continue;
        }

        if (s.settings.opt521 || sector) {
            // A closing piece needs a lap at both ends, hence at least two laps. A sector made of
            // one piece has no splice and keeps its length.
            if ((addlong(full, closing) > 1 || !sector) && closing > 0 && closinglength < 2 * int64_t{lap})
                closinglength = mullong(2, lap);
        } else {
            if ((closinglength < tenfeet || closinglength < 3 * int64_t{lap}) && full > 0 && closing > 0 &&
                full >= closing) {
                closinglength = std::max(closinglength, mullong(3, lap));
                const int32_t F = bending::lengthtofeet(stock, s.core.lengthimperial ? -1 : 0);
                // Steps the closing piece up to 5, 6, 8 or 10 feet. The 6-foot step is passed over
                // for 20 and 40-foot stock, which it does not divide evenly, and the 8-foot step
                // is for 40-foot stock only. So a piece of 5-6 becomes 6 feet from 30-foot stock,
                // 10 from 20-foot and 8 from 40-foot.
                if (closinglength < jobunits(240)) closinglength = jobunits(240);
                else if (closinglength < jobunits(288) && F != 20 && F != 40) closinglength = jobunits(288);
                else if (closinglength < jobunits(384) && F == 40) closinglength = jobunits(384);
                else if (closinglength < tenfeet) closinglength = tenfeet;
            }
            // A single closing piece less than 6 inches short of the stock length is not worth
            // cutting, so it becomes one more full bar.
            if (full > 0 && closing == 1 && stock - int64_t{closinglength} < jobunits(24) && closinglength > 0 &&
                closinglength < stock) {
                full = addlong(full, 1);
                closing = 0;
                closinglength = 0;
            }
        }

        const std::string lappart = " Lap " + laptext(lap);
        runtext = trimmed(app::lengthtotext(r)) + " rad ";
        const std::string word = sector ? "sector" : "circ";
        // The word is added only while the whole text, lap included, stays within 23 characters.
        if (runtext.size() + word.size() + lappart.size() <= 23) runtext += word;
        runtext += lappart;
        runqty = full;
        runlength = stock;
        arcbarlineappend();
        // The closing line refers to the full bars, so it must follow them; without full bars it
        // keeps the radius and lap text.
        if (full != 0) runtext = trimmed(app::lengthtotext(r)) + " rad, lap w/above";
        runqty = closing;
        runlength = closinglength;
        arcbarlineappend();
        runtext.clear();
    }

    // Twice over: recomputed, flat arcs made straight, high arcs split. A
    // straightened arc keeps its radius for the drawing while the outline
    // is being drawn with its bars, and afterwards when the line's drawn
    // item records its outline, drawn with or without bars.
    const bool keepradius = s.core.cadedition && (app::sametext(trimmed(s.detailing.pickedstructure), "DD") ||
                                                  cad::drawnitem(fcnline.callno).structuredrawn());
    for (int pass = 0; pass < 2; ++pass) {
        const int32_t last = app::ubound(lines);
        for (int32_t i = 1; i <= last; ++i) {
            datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
            step([&] {
                int16_t failflag = 0;
                bending::computetagandcutlengthsfor(line, failflag, 0, 0, 0);
                // Read before the straightening, so that the radius is still at hand for a bar
                // whose bend type comes out blank.
                const int32_t radius = line.dim[12];
                if (!bendall) bending::type9straight(line, 0, "");
                int16_t generated = 0;
                std::vector<datafiles::Barline> replaced;
                bending::splitarcbar(line, 0, lap, "", 0, generated, replaced);
                if (keepradius && app::isblank(line.typ.text()) && radius > 0) line.rcshoplen = radius;
            });
        }
    }
}

// Lays ellipses from the outside in and gives every piece its own bending radius, taken from where
// its middle falls on the perimeter, so each piece becomes a line with quantity 1.
void Fcnengine::expandelli() {
    auto& in = fcnline.dfinputs;
    const int32_t clearance = in[7], spacing = in[4];
    if (in[1] < in[2]) app::swaplongs(in[1], in[2]);
    const int32_t a0 = sublong(in[1], clearance), b0 = sublong(in[2], clearance);
    if (a0 <= 0) return;
    // At least the outer ellipse is laid, even when the band is too narrow for the spacing.
    const int32_t count = std::max(1, barcount(sublong(in[3], mullong(2, clearance)), spacing));
    fcnline.qty = count;
    int32_t stock = in[5], lap = in[6];
    const bool metric = !app::state().core.lengthimperial;
    for (int32_t i = 1; i <= count; ++i) {
        const double a = a0 - static_cast<double>(i - 1) * spacing, b = b0 - static_cast<double>(i - 1) * spacing;
        // Ellipses run outside in: none is left past the centre.
        if (a <= 0) break;
        const double perimeter = app::roundhalfeven(ellipseperimeter(a, b));
        // The short side can run out before the long one; such an ellipse has no usable perimeter
        // and is passed over.
        if (!(perimeter > 0) || perimeter >= 2147483648.0) continue;
        const int32_t P = static_cast<int32_t>(perimeter);
        int32_t full = 0, closing = 0, closinglength = 0;
        double feet = 0;
        fcncircularbars(P, stock, lap, full, closing, closinglength, feet, fcnline, false, 0, false);
        // Fewer than four pieces bend too high: recut from half the stock,
        // down to 10 feet.
        while (int64_t{full} + closing < 4) {
            // Halves until there are four pieces or the next half would be under 480 quarter
            // inches: stock of 1920 can go to 960 and then 480. The shorter stock is kept for the
            // ellipses further in, since the variable lives outside the ring loop.
            int32_t half = app::clng(stock / 2.0);
            if ((metric ? app::mmtoquarters(half) : half) < 480) break;
            int32_t f = 0, c = 0, cl = 0;
            fcncircularbars(P, half, lap, f, c, cl, feet, fcnline, false, 0, false);
            stock = half;
            full = f;
            closing = c;
            closinglength = cl;
        }
        const int32_t pieces = addlong(full, closing);
        for (int32_t j = 1; j <= pieces; ++j) {
            const double Lj = j <= full ? stock : closinglength;
            // The middle of the piece along the perimeter, measured from the middle of the first
            // stock bar: 0 for the first, stock less lap for the second. Half the piece's own
            // length is used, so a shorter closing piece is placed correctly too.
            const double m = (j - 1.0) * stock - stock / 2.0 + Lj / 2 - (j - 1.0) * lap;
            const double t = m / P;
            double f = P - m;
            if (t <= 0.25) f = m;
            else if (t <= 0.5) f = 0.5 * P - m;
            else if (t <= 0.75) f = 0.75 * P - m;
            // Runs evenly from the long half-axis at f = 0 to the short one at a quarter of the
            // perimeter: for 400 and 200, halfway between gives 300.
            arcradius = app::clng(a - (f / (0.25 * P)) * (a - b));
            runtext.clear();
            if (j == 1) {
                // The first piece names its ellipse; the clearance, spacing and lap go on the
                // second and third pieces of the outer one, so they appear once.
                runtext = i == 1 ? "outer run - center LW" : i == 2 ? "first inner ellipse" : "next inner ellipse";
            } else if (i == 1 && j == 2) {
                runtext = "clearance = " + trimmed(app::lengthtoprinttext(clearance));
            } else if (i == 1 && j == 3) {
                if (spacing > 0) runtext = "space @" + trimmed(app::lengthtoprinttext(spacing)) + ", ";
                runtext += "Lap " + trimmed(app::lengthtoprinttext(lap));
            }
            runqty = 1;
            runlength = app::clng(Lj);
            arclap = lap;
            singlehoop = false;
            arcbarlineappend();
            runtext.clear();
        }
    }
    arclinesfinish(lines, lap);
}

// Works on half the circle: each pass of the loop takes the chord at one distance from the centre
// and has it laid for both halves, which is why the count is made for one side and doubled.
void Fcnengine::expandcirc() {
    auto& in = fcnline.dfinputs;
    const bool centrebar = in[10] == 1;
    const int32_t hook = in[6], kind = in[7], spacing = in[2], clearance = in[5];
    const int32_t D = sublong(in[1], mullong(2, clearance));
    // The first bar stands half a spacing off the centre. A diameter of 480 with spacing 48 and
    // clearance 12 leaves 204, so 203 / 48 + 2 = 6 a side and 12 in all.
    int32_t N = mullong(2, barcount(app::clng(in[1] / 2.0 - spacing / 2.0 - clearance), spacing));
    // A circle wider than the spacing but too small for the count above still gets one pair.
    if (spacing / 2.0 < D / 2.0 && N == 0) N = 2;
    fcnline.qty = N;
    const int32_t stock = in[3], lap = in[4];
    const int32_t angle = kind == 1 ? 180 : kind == 2 ? 135 : 90;
    if (D <= spacing) return;
    if (!app::state().core.modeestimating) {
        const std::string rest = in[8] != 2 && in[9] <= 1 ? "one-way, place from center to ext edge"
                                                          : "1/2 EW place from center to ext edge";
        addheading(lines, gencount, spacingtext(spacing) + rest);
    }
    const double r = D / 2.0;
    for (int32_t i = 1; i <= N / 2; ++i) {
        // At a spacing of 48 the distances are 24, 72, 120 without a centre bar, and 0, 48, 96
        // with one.
        const double offset = centrebar ? (i == 1 ? 0.0 : (i - 1.0) * spacing) : (i - 0.5) * spacing;
        double chord = 0;
        if (offset < r) {
            chord = 2 * std::sqrt(r * r - offset * offset);
        } else if (fcnline.qty >= 2) {
            fcnline.qty -= 2;
        }
        datafiles::Barline& work = fcnline;
        fcnrunswithlaps(runkindcirc, integerresult(i), N, lines, gencount, work, wholepart(chord), stock, lap, N,
                        spacing, hook, hook, angle, angle, "");
    }
    for (int32_t i = 1; i <= gencount; ++i) {
        int32_t& qty = lines[static_cast<std::size_t>(i)].qty;
        // Both factors apply to the finished lines, so the split into stock bars and laps is made
        // once for a single layer.
        if (in[8] == 2) step([&] { qty = mullong(qty, 2); });
        if (in[9] > 1) step([&] { qty = mullong(qty, in[9]); });
    }
}

// Spaces the bars around the outer edge, so they close up towards the centre. Inner radii stop
// some bars short of it, and the bars are shared out among the groups these radii make.
void Fcnengine::expandradi() {
    auto& in = fcnline.dfinputs;
    int32_t angle = in[9];
    const bool sector = angle >= 5 && angle < 360;
    if (!sector) angle = 0;
    const int32_t clearance = in[5];
    const int32_t outer = sublong(in[1], clearance);
    const double around = sector ? angle / 360.0 * 2 * outer * pi : 2.0 * outer * pi;
    const int32_t N = barcount(app::clng(around), in[2]);
    fcnline.qty = N;
    const int32_t stock = in[3], lap = in[4];
    const auto addgroup = [&](int32_t bars, int32_t length) {
        int32_t full = 0, rc = 0, rem = 0, overflow = 0;
        double feet = 0;
        splitrunstock(length, stock, lap, full, rc, rem, feet, 0, 0, overflow);
        // Spliced bars come as separate lines of pieces, so a single quantity on the function line
        // would no longer fit.
        if (full > 0 && rc > 0) fcnline.qty = 0;
        if (bars <= 0) return;
        runtext.clear();
        runqty = mullong(bars, full);
        runlength = stock;
        addrunline();
        runqty = mullong(bars, rc);
        runlength = rem;
        addrunline();
    };
    int32_t radii[3] = {in[6], in[7], in[8]};
    if (radii[0] == 0 && radii[1] == 0 && radii[2] == 0) {
        addgroup(N, outer);
        return;
    }
    // Largest first, which puts the zeros last; the groups below rely on this to pair with the
    // radii that were given. The first group therefore has the shortest bars.
    std::sort(radii, radii + 3, [](int32_t x, int32_t y) { return x > y; });
    const int given = static_cast<int>(std::count_if(radii, radii + 3, [](int32_t v) { return v != 0; }));
    int32_t groups[3] = {N, 0, 0};
    if (given > 1) {
        fcnline.qty = 0;
        if (given == 2) {
            groups[0] = N / 2;
            groups[1] = N - groups[0];
        } else {
            // The last group takes whatever the whole divisions leave, so the sum stays N: 64 bars
            // split into 21, 21 and 22, or into 32, 16 and 16 when the first takes half.
            groups[0] = nearhalfandquarter(outer, radii[0], radii[1], radii[2]) ? N / 2 : N / 3;
            groups[1] = (N - groups[0]) / 2;
            groups[2] = N - groups[0] - groups[1];
        }
    }
    // A bar reaches from its inner radius to the outer edge, so its length is the difference.
    // Groups without bars add no lines.
    for (int j = 0; j < 3; ++j) addgroup(groups[j], sublong(outer, radii[j]));
}

}  // namespace functioncodes
