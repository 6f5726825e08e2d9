/*
 * Expands one function line into bar lines and totals their weight. fcncompute takes the length
 * unit from the job state and calls fcncomputecore, which builds one Fcnengine per call. There run
 * looks up the function code, expand branches on it to fill the lines, and finish completes,
 * weighs and marks them. The steps share fcnline, lines and fcnindex, so their order is fixed. A
 * failed expansion is caught in run, so finish still works on whatever lines were made.
 */
#include "functioncodes/engine/engine.h"

#include <exception>
#include <string>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "app/units/materiallookups.h"
#include "app/language/text.h"
#include "bending/catalogue/benddeduction.h"
#include "bending/lengths/linelengths.h"
#include "bending/weights/linetotals.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/marks.h"
#include "functioncodes/engine/enginecall.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/engine/macroexpansion.h"
#include "functioncodes/areas/wiremesh.h"

namespace functioncodes {

Fcnengine::Fcnengine(datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines, bool lengthsimperial)
    : fcnline(fcnline), lines(lines), lengthsimperial(lengthsimperial) {}

void Fcnengine::run(double& weight) {
    weight = 0;
    // Nothing the bend deduction reads changes during one expansion, and
    // the finishing of arcs recomputes the same lines several times.
    bending::Deductionmemo deductions;
    // The caller's one blank element, should it have passed none.
    if (lines.size() < 2) app::redimpreserve(lines, 1);
    // Length units to the inch, taken from the job state and not from the lengthsimperial given to
    // the constructor.
    unitsperinch = app::state().core.lengthimperial ? 4.0 : 25.0;
    step([&] {
        std::string code = fcnline.code.raw();
        // The lookup may rewrite its copy of the code, so the line's field is assigned only when
        // the text really differs.
        findfunctioncode(code, fcnindex);
        if (code != fcnline.code.text()) fcnline.code = code;
    });
    // Kept before the expansion, since finish sets the line's own quantity to 0 unless the job is
    // an estimate.
    fcnqty = fcnline.qty;
    try {
        expand();
    } catch (const Generatedlinesfull&) {
        // Every further line would fail: the expansion ends here.
    } catch (const std::exception&) {
        // A failure outside any step ends the expansion; its lines stay.
    }
    finish(weight);
}

// Codes listed together share one expansion. Macros and wire mesh are expanded by free functions,
// which therefore get the function line and the generated lines as arguments. An unlisted code
// adds nothing, and finish then sees the lines as the caller passed them.
void Fcnengine::expand() {
    switch (fcnindex) {
    case fcnlinecode:
        expandline();
        break;
    case fcngrid:
    case fcngrix:
        expandgrid();
        break;
    case fcnvary:
        expandvary();
        break;
    case fcndnut:
        expanddnut();
        break;
    case fcnelli:
        expandelli();
        break;
    case fcncirc:
        expandcirc();
        break;
    case fcnradi:
        expandradi();
        break;
    case fcnsprl:
        expandsprl();
        break;
    case fcncti:
    case fcnctis:
        expandcircularties();
        break;
    case fcnrti:
    case fcnrtis:
    case fcn3rt:
    case fcn3rts:
    case fcnbdt:
    case fcnbdts:
        expandrectangularties();
        break;
    case fcncolv:
        expandcolv();
        break;
    case fcndrpr:
        expanddrpr();
        break;
    case fcncolm:
        expandcolm();
        break;
    case fcnstif:
        expandstif();
        break;
    case fcnbeam:
        expandbeam();
        break;
    case fcnpanl:
        expandpanl();
        break;
    case fcnmacr:
        macroexpand(fcnline, lines, gencount);
        break;
    case fcnmlen:
        expandmlen();
        break;
    case fcncmuv:
        expandcmuv();
        break;
    case fcnmesh:
        meshexpand(fcnline, gencount, lines);
        break;
    case fcnocta:
    case fcnhexa:
        expandpolygonmat();
        break;
    case fcnfcon:
        expandfcon();
        break;
    case fcnfpad:
        expandfpad();
        break;
    default:
        // NONE, C, RANG, unknown codes and codes without an expansion.
        break;
    }
}

// Works in a fixed order: sizes and lengths are settled line by line, then the weight is summed,
// then marks are set. Each line's size and length work runs in steps of its own, so that a failure
// in one does not keep the remaining lines from being completed.
void Fcnengine::finish(double& weight) {
    const auto& s = app::state();
    const int32_t last = app::ubound(lines);
    for (int32_t i = 1; i <= last; ++i) {
        datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
        // A size worked out as a number ("5") is written as the bar list
        // writes a typed one, so that it weighs as its material.
        step([&] {
            // A function line among the generated ones keeps its size text as it is.
            if (isfunctionline(line)) return;
            const std::string size = line.szgr.raw();
            const std::string named = app::generatedbarsize(size, fcnline.szgr.raw());
            if (named != size) line.szgr = named;
        });
        step([&] {
            // A drilled pier's T99 lines have lengths its expansion worked out.
            if (drilledpierflag && app::sametext(line.typ.raw(), "T99")) return;
            int16_t failflag = 0;
            bending::computetagandcutlengths(line, failflag, 0, 0);
            // A straight bar is cut at its tag length, as a typed one is.
            if (!bending::linehasbend(line) && !isfunctionline(line) && line.taglen > 0 && line.cutlen == 0)
                line.cutlen = line.taglen;
        });
        // Drilled pier lines take these four fields from the function line here, over whatever
        // their expansion put there; T99 lines get them too, although their lengths are left alone
        // above.
        if (drilledpierflag) {
            line.plusminus = fcnline.plusminus;
            line.req = fcnline.req;
            line.times = fcnline.times;
            line.estmult = fcnline.estmult;
        }
    }
    weight = sumgeneratedweights();

    const bool estimating = s.core.modeestimating;
    // Outside estimating the generated lines carry the quantities, so the function line's own is
    // cleared; an estimate keeps it.
    if (!estimating) fcnline.qty = 0;
    // Blanking comes before the automatic marking below, which may give the same lines a new mark;
    // the other way round it would wipe the marks just set.
    if (!estimating && ((s.settings.opt539 && fcnindex == fcnpanl) || (s.settings.opt520 && fcnindex == fcnbeam))) {
        for (int32_t i = 1; i <= last; ++i) lines[static_cast<std::size_t>(i)].mark = "";
    }
    if (s.settings.opt242 > 0 && !estimating) {
        for (int32_t i = 1; i <= last; ++i) {
            step([&] {
                const std::string mark = bending::lineautomark(lines, i, s.core.lengthimperial);
                // A blank result leaves the mark the line already has.
                if (!app::isblank(mark)) lines[static_cast<std::size_t>(i)].mark = mark;
            });
        }
    }
}

// Each line is added in its own step: if linetotals throws, that line contributes nothing and the
// sum goes on with the next.
double Fcnengine::sumgeneratedweights() const {
    double total = 0;
    const int32_t last = app::ubound(lines);
    for (int32_t i = 1; i <= last; ++i)
        step([&] { total += bending::linetotals(lines[static_cast<std::size_t>(i)], lengthsimperial); });
    return total;
}

// Passes gencount, so the prefix concerns the line count reached so far; worktext is scratch space
// that ends with the call.
void Fcnengine::addlengthprefix(const std::string& prefix) {
    std::string worktext;
    step([&] { prefixdescription(gencount, lines, prefix, worktext); });
}

void fcncomputecore(datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines, double& weight,
                    bool lengthsimperial) {
    // A new engine for every call, so no count or flag is carried from one function line to the
    // next; results come back through fcnline, lines and weight.
    Fcnengine call(fcnline, lines, lengthsimperial);
    call.run(weight);
}

void fcncompute(datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines, double& weight) {
    // Lengths count as imperial unless the job is flagged metric.
    fcncomputecore(fcnline, lines, weight, !app::state().core.lengthmetric);
}

void fcnsetlinefields(std::vector<datafiles::Barline>& lines, int32_t index, const datafiles::Barline& source,
                      int32_t quantity, int16_t setquantity) {
    // An index outside the vector is ignored without an error; element 0 is accepted.
    if (index < 0 || index >= static_cast<int32_t>(lines.size())) return;
    datafiles::Barline& line = lines[index];
    line.fab = source.fab;
    line.lab = source.lab;
    line.ep = source.ep;
    line.req = source.req;
    line.plusminus = source.plusminus;
    line.times = source.times;
    line.szgr = source.szgr;
    line.relcode = source.relcode;
    line.estmult = source.estmult;
    // With setquantity 0 the line keeps its quantity and `quantity` is ignored. Mark, type and
    // lengths are untouched in either case.
    if (setquantity) line.qty = quantity;
}

}  // namespace functioncodes
