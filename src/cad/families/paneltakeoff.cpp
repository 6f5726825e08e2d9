// panltakeoff (declared in familytakeoffs.h): a PANL line's tilt-up panel
// drawn in elevation at its outline. The panel expansion gives the bar
// runs (edge bars, field bars, opening extras); each is drawn as one
// representative bar with its stock lengths and label, hooked where the
// hook codes ask. Then the corner bars, the diagonals at the opening
// corners, the sloped top edge of a peaked panel and the slab dowels.
// Only drawing: the bar list is left as it is.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "app/units/printedlengths.h"
#include "bending/weights/standardlengths.h"
#include "cad/families/familycontract.h"
#include "cad/families/familytakeoffs.h"
#include "cad/families/paneltakeoffwork.h"
#include "cad/families/runstock.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/takeoffstate.h"
#include "functioncodes/inputs/panelparameters.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"

namespace cad {

using datafiles::Barline;
using functioncodes::Panelrun;
using platform::skipfailure;

// Must run before d() and hooklength(), which read the size back out of the line's szgr. It can be
// const because only the line pointed to changes, not this object.
void Panelwork::size(int32_t sizenumber) const { setgroupsize(*line, sizenumber); }

// A size that cannot be converted gives 0, so the offsets built on the diameter shrink to nothing
// and the bar is still drawn.
double Panelwork::diameter(int32_t sizenumber) {
    const auto& core = app::state().core;
    double d = 0;
    skipfailure([&] {
        d = functioncodes::lengthtocadunits(static_cast<int16_t>(sizenumber), core.lengthimperial, core.sizeimperial);
    });
    return d;
}

double Panelwork::d() const {
    int32_t sizenumber = 0;
    skipfailure([&] { sizenumber = app::barsizenumber(line->szgr.text()); });
    return diameter(sizenumber);
}

// The length is divided by the scale first and then rounded to a whole drawing unit: 33 stored at
// scale 4 is 8.25 and becomes 8. A failure gives 0.
double Panelwork::hooklength() const {
    double hk = 0;
    skipfailure([&] {
        hk = app::clng(bending::standardlength(1, "2", app::barsizenumber(line->szgr.text()), false) / scale);
    });
    return hk;
}

// Takes its size from the line, so size() has to be called first. A failure costs this one bar or
// leg and the caller carries on.
void Panelwork::bar(bool flag, int32_t groupbars, double ax, double ay, double bx, double by) const {
    skipfailure([&] { drawstructurebarrun(0, flag, callno, scale, *line, groupbars, 0, ax, ay, bx, by); });
}

// Rebuilds the four coordinates from the run on each call, which also undoes any move made by
// representative(). For the edge kinds only the coordinate across the bar is replaced, so that the
// bar's side touches the cover line: with cover 8, scale 4 and a diameter of 0.5, kind 1 stands at
// x0 + 2 + 0.25.
void Panelwork::endpoints(const Panelrun& run) {
    x1 = x0 + run.x1 / scale;
    y1 = y0 + run.y1 / scale;
    x2 = x0 + run.x2 / scale;
    y2 = y0 + run.y2 / scale;
    const double d5 = diameter(in(5)), d4 = diameter(in(4));
    if (kind == 1) x1 = x2 = x0 + c / scale + d5 / 2;
    if (kind == 2) x1 = x2 = x0 + (W - c) / scale - d5 / 2;
    if (kind == 8) y1 = y2 = y0 + c / scale + d4 / 2;
    if (kind == 16) y1 = y2 = y0 + (H - c) / scale - d4 / 2;
}

// Call it after endpoints(), since the run's length is measured from the current points. With
// cadopt103 on, the label is switched on even when no line matches; then the override simply stays
// empty.
void Panelwork::marklookup(bool bylength, bool vertical) {
    if (!cadsettings().cadopt103) return;
    auto& ts = takeoffstate();
    labelflag = true;
    if (e == 2 && ts.calloutfacetext.find("EF") == std::string::npos)
        ts.calloutfacetext = app::rtrimnulls(ts.calloutfacetext) + " EF";
    // Cleared first so that a mark found for an earlier bar is not printed on this one.
    ts.runmarkoverride.clear();
    const double runlength = vertical ? (y2 - y1) * scale : (x2 - x1) * scale;
    const auto& generated = app::state().functioncodes.fcngeneratedlines;
    for (std::size_t i = 1; i < generated.size(); ++i) {
        const Barline& l = generated[i];
        // The table holds the panel taken off or entered last: only this
        // panel's own lines give its marks.
        if (l.callno != callno) continue;
        const std::string type = app::trimnulls(l.typ.raw());
        // By length, a difference of up to 2 stored units still matches: a run of 100 takes a line
        // whose dim[2] is 98 to 102. The first match wins.
        const bool match =
            bylength ? app::sametext(type, "2") && std::fabs(l.dim[2] - runlength) <= 2
                     : ((app::sametext(type, "34") || app::sametext(type, "48A")) && (hh == 3 || hh == 4)) ||
                           (app::sametext(type, "3") && hh == 0);
        if (!match) continue;
        ts.runmarkoverride = "MK " + app::trimnulls(l.mark.raw());
        return;
    }
}

namespace {

// Both ends are excluded, so a setting of 0 or 100 leaves the bar where the run put it.
bool counts(double percent) { return percent > 0 && percent < 100; }

bool ishorizontalextra(int32_t kind) { return kind == 64 || kind == 256 || kind == 1024 || kind == 4096; }
bool isverticalextra(int32_t kind) { return kind == 128 || kind == 512 || kind == 2048 || kind == 8192; }

// The face text of a field run: its spacing and the face words.
void fieldfacetext(const Panelwork& p) {
    auto& ts = takeoffstate();
    const bool vertical = p.kind == 4;
    const std::string word = vertical ? "VERT " : "HORZ ";
    const int32_t spacing = vertical ? p.in(9) : p.in(8);
    std::string text = word + "@ ";
    if (app::state().core.lengthmetric)
        text += app::trimnulls(app::strnumber(app::toinches(spacing))) + app::lengthunitsymbol();
    else
        text += app::trimnulls(app::lengthtoprinttext(spacing)) + app::lengthunitsuffix() + " ";
    // The direction word put in above is taken out again here, leaving the "@" and the spacing.
    // The text is appended to what is already there, which is why plainrun clears it after each
    // bar.
    ts.calloutfacetext = ts.calloutfacetext + " " + app::replacetext(text, word, "");
    if (p.m == 2) ts.calloutfacetext = app::rtrimnulls(ts.calloutfacetext) + " EF";
    if (p.m == 1) ts.calloutfacetext += " MID";
}

// The place of the representative bar of a field run (kinds 4 and 32),
// after its end points.
void representative(Panelwork& p) {
    const auto& cs = cadsettings();
    // Moving the bar makes sense only when one bar stands for the whole run, so a cadopt014 other
    // than 1 leaves it alone.
    if (!counts(cs.cadopt100) || cs.cadopt014 != 1) return;
    // drawrun sets n to m times the run's count, so this recovers the number of bar positions; m
    // of 0 is kept out of the division.
    const double groups = p.m != 0 ? static_cast<double>(p.n) / p.m : 0;
    if (p.kind == 4) {
        if (p.pk != 0) return;
        // Without openings or given corners the place is a share of the whole width: 25 percent of
        // 960 at scale 4 is 60 units from the left.
        if (p.q1 == 0 && !p.cornerpoints)
            p.x1 = p.x2 = p.x0 + cs.cadopt100 / 100 * p.W / p.scale;
        else if (counts(cs.cadopt105) && p.n > 1)
            p.x1 = p.x2 = p.x1 + cs.cadopt105 / 100 * (groups - 1) * p.in(9) / p.scale;
    } else {
        if (p.pk == 0 && p.q1 == 0)
            p.y1 = p.y2 = p.y0 + cs.cadopt100 / 100 * p.H / p.scale;
        else if (counts(cs.cadopt105) && p.n > 1)
            p.y1 = p.y2 = p.y1 + cs.cadopt105 / 100 * (groups - 1) * p.in(8) / p.scale;
    }
}

// Draws an unhooked run. Field runs first pass a filter that limits how many equal bars in a row
// appear; edge bars and extras go straight to the drawing.
void plainrun(Panelwork& p, const Panelrun& run) {
    const auto& cs = cadsettings();
    auto& ts = takeoffstate();
    const bool field = p.kind == 4 || p.kind == 32;
    const int32_t cap = std::max(cs.cadopt014, 1);
    // Vertical field bars of a peaked panel skip this filter, so each of their runs is drawn.
    if ((p.kind == 4 && p.pk == 0) || p.kind == 32) {
        p.endpoints(run);
        const bool vertical = p.kind == 4;
        const double start = vertical ? p.x1 : p.y1;
        double& previous = vertical ? p.previousx : p.previousy;
        int32_t& series = vertical ? p.seriesv : p.seriesh;
        int32_t& lastlength = vertical ? p.lastlengthv : p.lastlengthh;
        // A run starting at the same coordinate as the one before is another piece of the same bar
        // line. It keeps the series number, so the pieces of a line are judged alike.
        if (start != previous) {
            // With a cap of 2 and bars of length 400 at 10, 14 and 18, the series goes 1, 2, 3 and
            // the third is dropped. A length of 300 at the next place starts again at 1.
            series = p.L == lastlength ? series + 1 : 1;
            lastlength = p.L;
            previous = start;
        }
        if (!(cs.cadopt084 && cs.cadopt014 == 1) && series > cap) return;
    }
    if (field && cs.cadopt014 == 1) ts.calloutbarcount = p.count;
    // The end points must be set before representative(), which moves the bar from them. The
    // filter above has to see the place before that move.
    p.endpoints(run);
    if (field) representative(p);
    // The room beside a field bar's label is the gap to its neighbours.
    double spacing = 0;
    if (p.kind == 4) spacing = p.in(9) / p.scale;
    if (p.kind == 32) spacing = p.in(8) / p.scale;
    if (cs.cadopt087 && field) skipfailure([&] { fieldfacetext(p); });
    p.labelflag = field;
    if (cs.cadopt103 && (p.kind == 1 || p.kind == 2 || p.kind == 8 || p.kind == 16)) {
        p.labelflag = true;
        ts.calloutbarcount = p.e;
        if (cs.cadopt087) {
            ts.calloutfacetext.clear();
            if (p.e == 2) {
                // Two bars become a count of 1 with "EF" beside it, so the pair is not counted
                // twice in the label.
                ts.calloutbarcount = 1;
                ts.calloutfacetext = app::rtrimnulls(ts.calloutfacetext) + " EF";
            }
            if (p.e == 1) ts.calloutfacetext = app::rtrimnulls(ts.calloutfacetext) + " MID";
        }
    }
    skipfailure([&] {
        drawstructurebarrun(spacing, p.labelflag, p.callno, p.scale, *p.line, p.n, p.L, p.x1, p.y1, p.x2, p.y2);
    });
    ts.calloutfacetext.clear();
}

void drawrun(Panelwork& p, const Panelrun& run) {
    p.kind = run.kind;
    p.L = run.length;
    p.count = run.count;
    // The extras of one run times the run's count; the product goes with the single bar drawn.
    const int32_t extras = p.in(24) * run.count;
    switch (p.kind) {
    case 1:
    case 2:
        p.size(p.in(5));
        p.n = p.e;
        if (p.vh != 0)
            panelhookedvertical(p, run);
        else
            plainrun(p, run);
        return;
    case 4:
    case 32:
        p.size(p.in(p.kind == 4 ? 7 : 6));
        p.n = p.m * run.count;
        // Field pieces shorter than input 21 are left out of the drawing.
        if (p.L < p.in(21)) return;
        plainrun(p, run);
        return;
    case 8:
        p.size(p.in(4));
        p.n = p.e;
        if (p.hh > 0)
            panelhookedhorizontal(p, run);
        else
            plainrun(p, run);
        // Hook codes 3 and 4 also hook the top. With the flag set, this second call looks up the
        // mark and returns without drawing, and panelhookedhorizontal stays silent until
        // panelslopedtop clears the flag.
        if (p.pk > 0 && p.hh > 2) {
            // The top edge's hooks wait for the sloped top edge.
            p.peakhookspending = true;
            panelhookedhorizontal(p, run);
        }
        return;
    case 16:
        p.size(p.in(4));
        p.n = p.e;
        if (p.hh > 2)
            panelhookedhorizontal(p, run);
        else
            plainrun(p, run);
        return;
    default:
        if (p.kind < 64) return;
        p.size(p.in(22));
        p.n = extras;
        // Only extras running in the direction that exceeds the panel get hooks at both ends; the
        // others are drawn plain.
        if ((isverticalextra(p.kind) && p.fullV) || (ishorizontalextra(p.kind) && p.fullH))
            panelfullextra(p, run, isverticalextra(p.kind));
        else
            plainrun(p, run);
    }
}

}  // namespace

void panltakeoff(int32_t callno, double scale, const Pickentity& structure, Barline& line) {
    if (scale <= 0) return;
    Panelwork p;
    p.line = &line;
    p.callno = callno;
    p.scale = scale;
    if (!structureorigin(structure, p.x0, p.y0)) return;
    auto& in = line.dfinputs;
    // The defaults are written into the line itself, before the expansion reads the same inputs.
    if (in[31] == 0 && in[4] > 0 && in[5] > 0) in[31] = 1;
    if (in[32] == 0) in[32] = 1;
    p.W = in[1];
    p.H = in[2];
    p.c = in[3];
    p.e = in[31];
    p.m = in[32];
    // Worked out in 64 bits and then clamped, so extreme inputs cannot overflow.
    p.Wn = static_cast<int32_t>(std::clamp<int64_t>(int64_t{p.W} - 2 * int64_t{p.c}, INT32_MIN, INT32_MAX));
    p.pk = in[48] / scale;
    p.fullH = in[34] > p.W;
    p.fullV = in[35] > p.H;
    p.hh = static_cast<int16_t>(std::clamp(in[36], -32768, 32767));
    p.vh = static_cast<int16_t>(std::clamp(in[37], -32768, 32767));
    p.u = app::state().core.lengthimperial ? 4 : 25;

    // Wanted only for cornerpoints, which the field bar placing and the diagonals read later; the
    // zones are dropped.
    skipfailure([&] {
        functioncodes::Panelzones zones{};
        functioncodes::panelzonestable(line, p.cornerpoints, zones);
    });
    std::vector<Panelrun> runs(1);
    // Also fills q1 and q2, which representative() and paneldiagonals need. If it fails part way,
    // the runs already made are still drawn.
    skipfailure([&] {
        const auto& cs = cadsettings();
        functioncodes::panelexpand(line, line.dfinputs, runs, p.q1, p.q2, true,
                                   functioncodes::panelknockoutfield(line), cs.cadopt084 && cs.cadopt014 == 1);
    });
    for (const Panelrun& run : runs) {
        if (run.count <= 0) continue;
        skipfailure([&] { drawrun(p, run); });
    }
    // These follow the run loop because panelslopedtop draws the top hooks that the loop may have
    // left pending. Each step is guarded by itself, so one failure does not stop the next.
    skipfailure([&] { panelcornerbars(p); });
    skipfailure([&] { paneldiagonals(p); });
    skipfailure([&] { panelslopedtop(p); });
    skipfailure([&] { paneldowels(p); });
}

}  // namespace cad
