// beamtakeoff (declared in familytakeoffs.h): a BEAM line's bars drawn at
// its grade beam outline. Span by span, left to right, the elevation's top,
// bottom and centre bars (beambars.cpp) and ties (beamsection.cpp); the
// last span of several is drawn end for end so that its outer support
// shows on the right. Above span 1 the beam's section, and, with CAD
// preference line 106, a plan strip of the bars three beam depths above
// the elevation. When the beam's own expansion joined its bars across
// spans, those continuous bars are drawn once along the whole beam in
// place of the spans' own. The bar list is left as it is.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/numerictexts.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "bending/marks/linecompare.h"
#include "cad/families/beamwork.h"
#include "cad/families/familycontract.h"
#include "cad/families/familytakeoffs.h"
#include "cad/families/runcallouts.h"
#include "cad/families/runstock.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/stocksplitcad.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"

namespace cad {

using app::clng;
using platform::skipfailure;

int32_t Beam::in(int32_t k) const { return line->dfinputs.at(static_cast<std::size_t>(k)); }

// Counts both supports in full, so neighbouring spans overlap by the support they share. Supports
// of 12 and a clear span of 120 give 144, while the next span starts only 132 further on.
double Beam::spanlength() const {
    return static_cast<double>(s.outersupport) + s.clearspan + s.centralsupport;
}

// The list starts out as two blank lines, so its size alone proves nothing; a layer number in
// input 1 of the first used entry marks a real continuous bar. Entry 0 is not used.
bool Beam::continuous() const { return continuousbars.size() > 1 && continuousbars[1].dfinputs[1] > 0; }

bool Beam::bottomlapped() const { return app::state().settings.opt599; }

bool Beam::planstrips() const { return cadsettings().cadopt106; }

double Beam::diameter(int32_t size) {
    const auto& core = app::state().core;
    return functioncodes::lengthtocadunits(static_cast<int16_t>(size), core.lengthimperial, core.sizeimperial);
}

// The size is put on a scratch line for the lookup, which leaves the beam's own line alone. A
// lookup that fails before it sets the lap gives 0.
int32_t Beam::tablelap(int32_t size) {
    datafiles::Barline scratch;
    setgroupsize(scratch, size);
    int32_t lap = 0, stock = 0;
    skipfailure([&] { app::linestocklap(scratch, lap, stock); });
    return lap;
}

// Reflects the bar about the middle of the last span and leaves its start on the right. With X0 at
// 0 and a span 100 units long, a bar from 2 to 60 comes out as 98 to 40, so a hook at xs moves to
// the outer support. A second call would bring the bar back to its old extent, so mirror a bar
// once only.
void Beam::mirror(Beambar& bar) const {
    if (!lastspan) return;
    if (bar.xs > bar.xe) std::swap(bar.xs, bar.xe);
    const double far = X0 + spanlength() / v;
    bar.xs = far - (bar.xs - X0);
    bar.xe = far - (bar.xe - X0);
}

void Beam::run(Beambar bar, bool strip) {
    setgroupsize(*line, bar.size);
    mirror(bar);
    skipfailure([&] {
        drawstructurebarrun(99999, labels, callno, v, *line, 1, clng(bar.length), bar.xs, bar.y, bar.xe, bar.y);
    });
    // Only the start hook is drawn here; endhook is not looked at. A top bar's hook points down
    // and the others point up, from half a diameter above the bar's line. Since xs was mirrored
    // above, the hook lands at the outer end in the last span as well.
    if (bar.hook > 0) {
        skipfailure([&] {
            const double h = clng(bar.hook / v);
            const double end = bar.layer == Beamlayer::top ? bar.y - h : bar.y + h;
            drawstructurebarrun(0, false, callno, v, *line, 1, 0, bar.xs, bar.y + bar.d / 2, bar.xs, end);
        });
    }
    // The strip gets the mirrored copy, because planstrip does no mirroring of its own.
    if (strip) planstrip(bar);
}

// Cuts a bar into stock lengths and draws them with their callout. The hooks in bar are real
// lengths and go into the split, while starthook and endhook are the same hooks already divided by
// v for drawing; the two sets must agree.
void Beam::splitrun(Beambar bar, std::vector<datafiles::Barline>& list, int32_t index, int32_t hookmode,
                    double starthook, double endhook) {
    mirror(bar);
    skipfailure([&] {
        datafiles::Barline scratch;
        setgroupsize(scratch, bar.size);
        int32_t lap = 0, stock = 0;
        // Only the stock length is used from this lookup. The lap in the split is bar.lap, which
        // the caller has already settled.
        app::linestocklap(scratch, lap, stock);
        const int32_t length = clng(bar.length);
        const Stocksplitcad split =
            splitrunstockcad(length, stock, bar.lap, clng(bar.hook), clng(bar.endhook), v);
        std::vector<datafiles::Barline> runlines;
        setgroupsize(*line, bar.size);
        drawruncalloutplain(list, index, 0, callno, v, bar.xs, bar.y, bar.xe, bar.y, length / v, stock / v,
                            bar.lap / v, split.fullbars, split.remainderlen / v, bar.size, bar.d, false, runlines,
                            false, split.hookedstocklen / v, starthook, endhook, 0, 0, 0,
                            clng(split.splitadjust / v), hookmode, false, 0, 0, false, false);
    });
}

// Two centre bars share a row, one at each side, so a quantity of 5 makes 3 rows at a quarter,
// half and three quarters of the depth. Hooks are cleared first. The plan strip is left to the
// caller, which draws it once and not once per row.
void Beam::centrerows(Beambar bar, double raise) {
    bar.hook = bar.endhook = 0;
    const int32_t rows = (std::min(s.centreqty, mostbars) + 1) / 2;
    // Stays 1 if the split fails, so the rows are then drawn as single unsplit bars.
    int32_t pieces = 1;
    skipfailure([&] {
        datafiles::Barline scratch;
        setgroupsize(scratch, bar.size);
        int32_t lap = 0, stock = 0;
        app::linestocklap(scratch, lap, stock);
        const Stocksplitcad split = splitrunstockcad(clng(bar.length), stock, bar.lap, 0, 0, v);
        pieces = split.fullbars + split.remaindercount;
    });
    for (int32_t f = 1; f <= rows; ++f) {
        Beambar row = bar;
        row.y = Y0 + static_cast<double>(f) / (rows + 1) * s.depth / v + raise;
        // The flag is used up by the first row, so the extra lift applies to that row alone.
        if (raiseonce) {
            raiseonce = false;
            row.y += 1.1 * bar.d;
        }
        if (pieces > 1)
            splitrun(row, *barlist, lineindex, 0, 0, 0);
        else
            run(row, false);
    }
}

void Beam::planstrip(const Beambar& bar) {
    const bool lapped = twotop;
    // Cleared before the first return, so that the flag cannot carry over to a later bar when
    // strips are switched off.
    twotop = false;
    if (!planstrips()) return;
    int32_t n = bar.layer == Beamlayer::top ? s.topqty : bar.layer == Beamlayer::bottom ? s.botqty : s.centreqty;
    n = std::min(n, mostbars);
    // Seen from above the centre rows lie over one another, so two lines stand for them all.
    if (bar.layer == Beamlayer::centre && n > 1) n = 2;
    // This also keeps the division by n - 1 below from dividing by zero.
    if (n < 2) return;
    setgroupsize(*line, bar.size);
    const double across = static_cast<double>(s.width) - s.tieclearleft - s.tieclearright;
    const double base = Y0 + 3.0 * s.depth / v;
    for (int32_t k = 1; k <= n; ++k) {
        // Spreads the bars evenly between the side clearances. A width of 24 with clearances of 2,
        // v of 4 and 3 bars gives offsets of 0.5, 3 and 5.5.
        double w = s.tieclearright / v + static_cast<double>(k - 1) / (n - 1) * across / v;
        // Moves the second of two lapped top bars off the first one's lines, the first line
        // inwards and the others back, so that both can be seen.
        if (lapped) w += k == 1 ? 1.5 * bar.d : -1.5 * bar.d;
        const bool label = labels && k == n && bar.layer == Beamlayer::top;
        skipfailure([&] {
            drawstructurebarrun(99999, label, callno, v, *line, 1, clng(bar.length), bar.xs, base + w, bar.xe,
                                base + w);
        });
    }
}

namespace {

// The beam's own expansion, so that the continuous bars drawn are this
// beam's and never those another line's expansion left behind.
std::vector<datafiles::Barline> expandedcontinuousbars(const datafiles::Barline& line) {
    // This is a reference to shared state, emptied before the expansion refills it. The return
    // makes a copy, which matters because drawing the section runs the expansion again while the
    // beam still needs these bars.
    auto& left = app::state().functioncodes.fcngeneratedlines;
    left.assign(2, datafiles::Barline{});
    datafiles::Barline copy = line;
    std::vector<datafiles::Barline> generated(2);
    double weight = 0;
    skipfailure([&] { functioncodes::fcncompute(copy, generated, weight); });
    return left;
}

// The continuous bars layer by layer along the whole beam, each bar one
// lap before the last one's end; every second bar drawn is raised so that
// the laps show.
void continuousbars(Beam& b) {
    const auto& s = b.s;
    int32_t drawn = 0;
    for (const Beamlayer layer : {Beamlayer::top, Beamlayer::bottom, Beamlayer::centre}) {
        // These bottom bars are embedded span by span, so beamtakeoff has beamspanbars draw them;
        // its test and this one must stay in step, or they would be drawn twice or not at all.
        if (layer == Beamlayer::bottom && b.style() == 2 && !b.bottomlapped()) continue;
        const int32_t size = layer == Beamlayer::top ? s.topsize : layer == Beamlayer::bottom ? s.botsize : s.centresize;
        int32_t lap = layer == Beamlayer::top ? s.toplap : layer == Beamlayer::bottom ? s.botlap : b.in(39);
        if (size <= 0) continue;
        // Joined by the table's lap when none is given, as the expansion joins them.
        if (lap <= 0) lap = Beam::tablelap(size);
        const double d = Beam::diameter(size);
        const int32_t rows = layer == Beamlayer::centre ? (std::min(s.centreqty, Beam::mostbars) + 1) / 2 : 1;
        // Each centre row repeats the layer's whole chain of bars, starting again from the beam's
        // left end.
        for (int32_t j = 1; j <= rows; ++j) {
            double a = 0;
            bool first = true;
            for (std::size_t i = 1; i < b.continuousbars.size(); ++i) {
                const datafiles::Barline& cont = b.continuousbars[i];
                // Relies on the values of Beamlayer being the layer numbers the expansion writes
                // in input 1.
                if (cont.dfinputs[1] != static_cast<int32_t>(layer)) continue;
                // A bent bar runs over its middle leg only, as its hooks are drawn separately; a
                // straight one runs over its full length.
                const double length = bending::linehasbend(cont) ? cont.dim[2] : cont.taglen;
                Beambar bar;
                bar.layer = layer;
                bar.size = size;
                bar.d = d;
                bar.length = length;
                bar.lap = lap;
                bar.xs = b.X0 + a + s.endclearance / b.v;
                bar.xe = bar.xs + length / b.v;
                bar.y = layer == Beamlayer::top      ? b.toplevel()
                        : layer == Beamlayer::bottom ? b.bottomlevel()
                                                     : b.Y0 + static_cast<double>(j) / (rows + 1) * s.depth / b.v;
                // The count runs on through rows and layers: after three top bars the first bottom
                // bar is the fourth drawn, and so is raised.
                if (app::iseven(++drawn)) bar.y += 1.25 * d;
                bar.hook = cont.dim[1];
                bar.endhook = cont.dim[7];
                // Only the first bar of a chain starts at the beam's end, so a start hook on a
                // later bar is moved to its far end.
                if (!first && bar.hook > 0) std::swap(bar.hook, bar.endhook);
                first = false;
                const double starthook = clng(bar.hook / b.v), endhook = clng(bar.endhook / b.v);
                b.splitrun(bar, b.continuousbars, static_cast<int32_t>(i), layer == Beamlayer::top ? 3 : 0,
                           starthook, endhook);
                setgroupsize(*b.line, size);
                b.planstrip(bar);
                // With a length of 240, a lap of 24 and v of 4, the next bar starts 54 units on,
                // while this one ends at 60, leaving the lap of 6 units.
                a += (length - lap) / b.v;
            }
        }
    }
}

}  // namespace

void beamtakeoff(int32_t lineindex, std::vector<datafiles::Barline>& lines, int32_t callno, double scale,
                 const Pickentity& structure, datafiles::Barline& line) {
    Beam b;
    b.lineindex = lineindex;
    b.barlist = &lines;
    b.line = &line;
    b.callno = callno;
    // Everything below divides by v, so a scale of zero or less is replaced by 4.
    b.v = scale > 0 ? scale : 4;
    if (!structureorigin(structure, b.x0, b.y0)) return;
    skipfailure([&] { b.n = functioncodes::beamspancount(line); });
    b.continuousbars = expandedcontinuousbars(line);
    const bool continuous = b.continuous();

    // Span 1 is read ahead of the loop because the starting x depends on its outer support.
    skipfailure([&] { b.s = functioncodes::beamspanparametersget(1, b.n, line); });
    double x = b.x0 - 0.4 * b.s.outersupport / b.v;
    for (b.z = 1; b.z <= b.n; ++b.z) {
        // If this read fails, the parameters of the span before remain in use.
        skipfailure([&] { b.s = functioncodes::beamspanparametersget(b.z, b.n, line); });
        b.X0 = x;
        if (b.z == 1) b.XS = x;
        b.Y0 = b.y0 + 0.55 * b.s.depth / b.v;
        b.endspan = b.s.hasendclearance;
        b.lastspan = b.z == b.n && b.n > 1;
        b.labels = true;
        // Done at span 1 because the chain is measured from that span's X0 and Y0. lastspan is
        // also false there, so splitrun does not mirror bars that run along the whole beam.
        if (continuous && b.z == 1) skipfailure([&] { continuousbars(b); });
        // For a continuous beam this adds only the embedded bottom bars, since beamspanbars leaves
        // out its top and centre bars then.
        if (!continuous || (b.style() == 2 && !b.bottomlapped())) skipfailure([&] { beamspanbars(b); });
        b.labels = false;
        skipfailure([&] { beamspanties(b); });
        if (b.z == 1) skipfailure([&] { beamsection(b); });
        // Leaves out the central support, which is the next span's outer support: 12 and 120 at v
        // of 4 move x on by 33 units.
        if (b.z < b.n) x += (static_cast<double>(b.s.outersupport) + b.s.clearspan) / b.v;
    }
}

}  // namespace cad
