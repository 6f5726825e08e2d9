/*
 * Runs the checks on one bar line in a fixed order and carries the outcome back through the
 * caller's result: 0 at the start, -1 after a warning that counts. Validation bundles the line,
 * the message switch and a reference to that result, so a warning reaches the caller at once. A
 * rule that returns true ends the run, while others only report and let it go on.
 * recomputevalidationcopy lets a dimension rule compare typed values with derived ones without
 * touching the line.
 */
#include "bending/validation/validation.h"

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/lengths/linelengths.h"
#include "bending/validation/validationcranks.h"
#include "bending/validation/validationdims.h"
#include "bending/validation/validationhooks.h"
#include "bending/validation/validationlengths.h"
#include "bending/validation/validationtriangles.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace bending {

bool Validation::metric() const { return app::state().core.lengthmetric; }

double Validation::toleranceunit() const { return metric() ? 25.0 : 4.0; }

std::string Validation::keytype() const { return app::uppercase(app::trimnulls(line.typ.raw())); }

std::string Validation::title(const std::string& suffix) const {
    return "Line" + app::strnumber(lineno) + suffix;
}

void Validation::warnunder(const std::string& prompt, const std::string& boxtitle) {
    // Set before the box and outside the message switch, so a silent run still reports the fault.
    result = -1;
    showbox(prompt, boxtitle);
}

void Validation::showbox(const std::string& prompt, const std::string& boxtitle) const {
    if (!showmessages) return;
    app::soundalert();
    platform::msgbox(prompt, platform::vbExclamation | platform::vbOKOnly, boxtitle);
}

int16_t recomputevalidationcopy(datafiles::Barline& copy) {
    // A copy's cut length is of no interest: marking it typed keeps the
    // deduction from running, so a failed deduction is not taken for a
    // shape that cannot be built.
    copy.cutlenentered = -1;
    // A recompute that fails before setting this leaves 0, which the caller reads as no shape
    // fault.
    int16_t failflag = 0;
    // A failing recompute leaves the copy as far as it got.
    platform::skipfailure([&] { computetagandcutlengthsfor(copy, failflag, 0, 0, 0); });
    return failflag;
}

namespace {

// A rule that fails is skipped, as a failing statement is.
template <class Rule>
bool ends(Rule&& rule) {
    // Stays false when the rule fails partway, so the next rule still runs; a result the rule had
    // already set is kept.
    bool stop = false;
    platform::skipfailure([&] { stop = rule(); });
    return stop;
}

}  // namespace

void barlinevalidationcheck(datafiles::Barline& line, int16_t& lineno, int16_t& showmessages, int16_t& result,
                            int16_t checklengths, int16_t checkemptytaglen, int16_t& changed) {
    result = 0;
    Validation v{line, lineno, showmessages != 0, result};

    if (ends([&] { return sizechecks(v); })) return;
    // Must come before rebarguard, which ends the run for a line without a rebar size and would
    // hide the pad warnings.
    if (ends([&] { return footingpadchecks(v); })) return;
    if (ends([&] { return rebarguard(v); })) return;
    if (ends([&] { return dimensionrules(v); })) return;
    if (ends([&] { return righttrianglerule(v); })) return;
    if (ends([&] { return arcrule9C9D(v); })) return;
    if (ends([&] { return arcrule9and37(v); })) return;
    if (ends([&] { return type13rules(v); })) return;
    if (ends([&] { return oppositesideandtyperules(v); })) return;
    platform::skipfailure([&] { hookrule(v); });
    platform::skipfailure([&] { missingdimensionnotice(v); });
    if (ends([&] { return jhookstep(v, changed); })) return;
    if (ends([&] { return lengtherrorrule(v, checklengths != 0); })) return;
    if (ends([&] { return zeroquantityrule(v); })) return;
    // Comes before crankmarkerrule, which can set the result back to 0, and does not end the run,
    // so crankcountstep can still ask for the legs of a bar without a tag length.
    if (checkemptytaglen != 0) platform::skipfailure([&] { zerotaglengthrule(v); });
    if (ends([&] { return crankmarkerrule(v); })) return;
    if (ends([&] { return crankcountstep(v, changed); })) return;
    platform::skipfailure([&] { spiralorlongbarrule(v); });
}

}  // namespace bending
