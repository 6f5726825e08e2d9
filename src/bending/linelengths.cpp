/*
 * Completes a bar line's dependent values: arc dimensions, then the tag length, then the cut
 * length. computetagandcutlengthsfor drives the chain, and the order matters because each stage
 * reads what the one before stored in the line: the arc rules may change the bend type, the tag
 * length is worked out from type and dimensions, and the bend deduction is taken from the tag
 * length. The stages run inside step, so one that fails with platform::Error leaves its result as
 * it was and the later ones still run. The job's unit settings in app::state() decide conversions
 * and rounding.
 */
#include "bending/linelengths.h"

#include <algorithm>
#include <cmath>

#include "app/barsizes.h"
#include "app/conversions.h"
#include "app/numbers.h"
#include "app/state.h"
#include "app/text.h"
#include "app/waits.h"
#include "bending/arcsolvers.h"
#include "bending/bendtypes.h"
#include "bending/cutlength.h"
#include "bending/lengthentry.h"
#include "bending/linecompare.h"
#include "bending/taglength.h"
#include "platform/error.h"
#include "platform/ui.h"

namespace bending {

namespace {

constexpr double pi = 3.14159;

// A step that fails (an overflow, a value out of range) is skipped and the
// recompute goes on with the next one, its target keeping its value.
template <class Step>
void step(Step&& work) {
    // Only platform::Error is swallowed; another exception leaves the recompute. Assignments the
    // work made before throwing are not undone, so a step that must change all or nothing has to
    // do its checks first.
    try {
        work();
    } catch (const platform::Error&) {
    }
}

// The two-line notice of a change the arc rules make to a line.
void dimensionnotice(const std::string& first, const std::string& second) {
    app::soundalert();
    platform::msgbox("   " + first + "   \r   " + second + "   ", platform::vbOKOnly, "");
}

// The two arc rules call each other. Type 9 hands over only when pi * R < B and type 37 hands back
// only when pi * R > B, so with B and R unchanged a line cannot bounce between them.
void typethirtysevenarc(std::string& bendtype, const std::string& typetext, Dimvalues& d, int16_t showwarnings);

// Type 9 arc: B the arc length, R the radius, O the chord, H the rise.
void typeninearc(std::string& bendtype, const std::string& typetext, Dimvalues& d, int16_t showwarnings) {
    solvearclengths(d[2], d[12], d[9], d[10]);
    // Tested after the solve, which may have filled in B or R. With R 100 half the circle is
    // 314.159, so B 314 stays type 9 and B 315 becomes type 37.
    if (d[2] > 0 && d[12] > 0 && pi * d[12] < d[2]) {
        if (showwarnings) {
            dimensionnotice("ARCLENGTH OVER HALF THE CIRCUMFERENCE: ", "MUST CHANGE FROM TYPE 9 TO TYPE 37     ");
        }
        bendtype = largearcbendtype();
        typethirtysevenarc(bendtype, typetext, d, showwarnings);
    }
}

// Type 37 arc: an arc of at least half its circle, O the diameter and H
// the rise over the complementary arc's chord.
void typethirtysevenarc(std::string& bendtype, const std::string& typetext, Dimvalues& d, int16_t showwarnings) {
    double b = d[2];
    const double r = d[12];
    // B is missing but H lies between R and 2R, so the arc left out of the circle is solved
    // instead and subtracted from the circumference. For R 100 and H 150 that arc has a rise of 50
    // and a length of about 209, giving B about 628 - 209 = 419.
    if (d[2] == 0 && d[12] > 0 && d[10] > d[12] && d[10] < 2.0 * d[12]) {
        int32_t m = 0, radius = d[12], chord = 0, rise = 2 * d[12] - d[10];
        solvearclengths(m, radius, chord, rise);
        b = 2 * pi * r - m;
        step([&] { d[2] = app::clng(b); });
    }
    // Without both B and R nothing more can be derived, and a zero R would be a divisor below.
    if (b == 0 || r == 0) return;
    if (pi * r <= b) {
        // Works back from the complementary arc, replacing O and H even if they were given. For R
        // 100 and B 419, m is 209.3, the chord c about 173.1 and its rise s about 49.9, so O
        // becomes 200 and H 150.
        const double m = 2 * pi * r - b;
        const double c = 2 * r * std::sin(0.5 * m / r);
        // At exactly half a circle the half chord equals R, and rounding could push the difference
        // just below zero; max keeps the square root defined.
        const double s = r - std::sqrt(std::max(0.0, r * r - (0.5 * c) * (0.5 * c)));
        step([&] { d[9] = floortolong(2 * r); });
        step([&] { d[10] = floortolong(2 * r - s); });
        return;
    }
    // typetext is the type the line came in with; if it belongs to the 37 family, the line keeps
    // its type and dimensions although the arc is under half a circle.
    if (is37family(typetext)) return;
    if (showwarnings) {
        dimensionnotice("ARCLENGTH UNDER HALF THE CIRCUMFERENCE ", "MUST CHANGE FROM TYPE 37 TO TYPE 9     ");
    }
    bendtype = "9";
    typeninearc(bendtype, typetext, d, showwarnings);
}

// The dimension rules built so far: the circular arcs.
void derivemissingdims(std::string& bendtype, Dimvalues& d, int16_t showwarnings) {
    const std::string typetext = app::trimnulls(bendtype);
    const double typenumber = leadingnumber(typetext);
    if (typetext == "9C" || typetext == "9D") return;
    // 9A goes to the type 37 rules below, while 9F and 9FX, like 9C and 9D above, keep their
    // dimensions as given.
    if (typenumber == 9 && !app::sametext(typetext, "9A") && !app::sametext(typetext, "9F") &&
        !app::sametext(typetext, "9FX")) {
        typeninearc(bendtype, typetext, d, showwarnings);
    } else if (typetext == "9A" || typenumber == 37) {
        typethirtysevenarc(bendtype, typetext, d, showwarnings);
    }
}

Dimvalues dimsof(const datafiles::Barline& line) {
    Dimvalues d{};
    for (int slot = 1; slot <= 12; ++slot) d[slot] = line.dim[slot];
    return d;
}

}  // namespace

void derivelinedims(int16_t size, std::string& bendtype, Dimvalues& dims, int16_t& failflag, int16_t onedimension,
                    int32_t dimindex, int16_t showwarnings) {
    (void)failflag, (void)onedimension, (void)dimindex;
    Dimvalues work = dims;
    if (!app::state().core.sizeimperial) size = app::sizeasimperial(static_cast<double>(size));
    (void)size;  // the arc rules need no bar size
    step([&] { derivemissingdims(bendtype, work, showwarnings); });
    const auto& core = app::state().core;
    for (int slot = 1; slot <= 12; ++slot) {
        // Asked with the type the rules left behind, since a special type exempts single slots
        // from the rounding.
        if (core.lengthmetric && app::state().settings.opt362 && !isspecialtype(bendtype, slot))
            work[slot] = app::rounddowntofive(work[slot]);
        dims[slot] = work[slot];
    }
}

int16_t benddeduction(std::string& bendtype, int16_t& size, Dimvalues& dims, int32_t& tag, int32_t& extra) {
    const std::string spiral = app::rtrimnulls(bendtype);
    // Leaves before any argument is touched, so a spiral's type is not padded and its tag is not
    // converted.
    if (spiral == "SPS" || spiral == "SP" || spiral == "T99") return 0;
    Dimvalues work = dims;
    const auto& s = app::state();
    if (s.datafiles.altsizeset) {
        size = static_cast<int16_t>(metricsizeindex(std::to_string(size)));
    } else {
        if (!s.core.sizeimperial) size = app::sizeasimperial(static_cast<double>(size));
        if (s.core.lengthmetric) tag = app::mmtoquarters(tag);
    }
    bendtype = (app::trimnulls(bendtype) + "   ").substr(0, 3);
    int16_t bendclass = 0;
    int32_t bends = 0;
    (void)extra;
    double x = bentbarcutlength(bendtype, size, work, tag, bendclass, bends);
    // Zeroed only after the call above, so any dimensions that call adjusts still reach dims.
    if (s.settings.opt153) x = 0;
    double d = x;
    if (!s.datafiles.altsizeset) {
        // Doubling turns x into quarter inches, the unit quarterstomm takes: x 3 gives 6 quarters,
        // or about 38 mm in a metric job.
        d = 2 * x;
        if (s.core.lengthmetric) d = app::quarterstomm(app::clng(d));
    }
    dims = work;
    return app::cint(d);
}

void computetagandcutlengths(datafiles::Barline& line, int16_t& failflag, int16_t onedimension, int32_t dimindex) {
    computetagandcutlengthsfor(line, failflag, onedimension, dimindex, -1);
}

void computetagandcutlengthsfor(datafiles::Barline& line, int16_t& failflag, int16_t onedimension,
                                int32_t dimindex, int16_t showwarnings) {
    failflag = 0;
    if (!linehasbend(line)) {
        line.taglenentered = 0;
        line.cutlenentered = 0;
    } else {
        const int16_t size = app::barsizenumber(line.szgr.raw());
        std::string bendtype = line.typ.raw();
        Dimvalues dims = dimsof(line);
        step([&] { derivelinedims(size, bendtype, dims, failflag, onedimension, dimindex, showwarnings); });
        // Stored before the lengths are worked out, because both steps below read type and
        // dimensions from the line.
        for (int slot = 1; slot <= 12; ++slot) line.dim[slot] = dims[slot];
        line.typ = bendtype;

        if (!line.taglenentered && !(line.taglen != 0 && !bendtypeindex(line.typ.raw()))) {
            step([&] {
                line.taglen = taglengthforbendtype(line.typ.raw(), dimsof(line), line.szgr.raw());
                line.taglenentered = 0;
            });
        }
        if (!line.cutlenentered && !(line.cutlen != 0 && !bendtypeindex(line.typ.raw())) && linehasbend(line)) {
            step([&] {
                std::string type = line.typ.raw();
                int16_t deductionsize = size;
                // benddeduction changes its arguments, so it gets copies; in a metric job tag may
                // come back in quarter inches, which is why the subtraction uses line.taglen.
                Dimvalues work = dimsof(line);
                int32_t tag = line.taglen, extra = 0;
                const int16_t deduction = benddeduction(type, deductionsize, work, tag, extra);
                const int64_t cut = static_cast<int64_t>(line.taglen) - deduction;
                // Thrown before the first assignment, so type, dimensions and cut length stay
                // together as they were. The 64-bit difference cannot overflow before this check.
                if (cut < INT32_MIN || cut > INT32_MAX) throw platform::Error(platform::errOverflow, "Overflow");
                line.typ = type;
                for (int slot = 1; slot <= 12; ++slot) line.dim[slot] = work[slot];
                line.cutlen = static_cast<int32_t>(cut);
                line.cutlenentered = 0;
            });
        }
    }
    // Outside the branch so that straight bars are covered too. The reverse is not done: a missing
    // cut length is not filled from the tag length here.
    if (line.taglen == 0 && line.cutlen > 0) line.taglen = line.cutlen;
    if (app::state().settings.opt362) step([&] { app::roundlinemetric(line); });
}

}  // namespace bending
