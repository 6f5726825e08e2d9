// The spiral rules of the dimension chain. A round spiral's turns D follow
// from its height A and pitch C (three more than the pitches in the
// height); a missing count is filled, a typed count far from the estimate
// is replaced only after asking, and a No leaves the whole line as it is.
// A rectangular spiral's overall height O is the sum of its closed turns
// and its pitched stretches. Turn counts are held as 48 a turn in imperial
// lengths and as plain numbers in metric lengths.
#include <string>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/startup/waits.h"
#include "bending/catalogue/bendroutines.h"
#include "bending/dimensions/dimrulestretches.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/forms/ui.h"

namespace bending {

namespace {

constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9;

// The count unit: a turn is 48 in imperial lengths, 1 in metric lengths.
double countunit() { return app::state().core.lengthimperial ? 48 : 1; }

// The typed turns don't fit the height and pitch: may they be replaced?
bool mayreplaceturns(const Dimvalues& d) {
    double typed = d[D], offered = spiralturnsestimate(d);
    if (app::state().core.lengthimperial) {
        typed = app::fix(typed / 48);
        offered = app::fix(app::roundhalfeven(offered) / 48);
    }
    const std::string prompt = "Warning: Bad Spiral line. Okay to modify turns from " + app::strnumber(typed) +
                               " to" + app::strnumber(offered);
    return platform::msgbox(prompt, platform::vbYesNo + platform::vbExclamation,
                            "Spiral Turns Appear Incorrect - WARNING!") == platform::vbYes;
}

// A the height, B the diameter, C the pitch, D the turns.
Ruleend spiralturns(Dimwork& w) {
    auto& d = w.d;
    if (!(d[A] > 0 && d[B] > 0 && d[C] > 0)) return Ruleend::endchain;
    if (d[D] > 0 && !spiralturnsimplausible(d)) return Ruleend::endchain;
    if (d[D] > 0 && w.showwarnings && !mayreplaceturns(d)) return Ruleend::endall;
    const double estimate = spiralturnsestimate(d);
    if (estimate < 32000) {
        Dimwork::step([&] { d[D] = app::clng(estimate); });
    } else {
        d[D] = 0;
        if (w.showwarnings) app::soundalert();
        dimrulenotice(w, "THERE ARE TOO MANY TURNS IN THIS SPIRAL", "MUST SET THE NUMBER OF TURNS = TO ZERO ");
    }
    return Ruleend::endchain;
}

// A and J the closed turns at the two ends, B, D and F the turns at the
// pitches C, E and G. A closed turn rises one bar diameter, taken in the
// job's length unit (the size number here is always the imperial one).
Ruleend rectangularspiral(Dimwork& w) {
    auto& d = w.d;
    const bool imperial = app::state().core.lengthimperial;
    const double closedturn = functioncodes::lengthtocadunits(w.sizeno, imperial, true) * (imperial ? 4 : 1);
    const double u = countunit();
    Dimwork::step([&] {
        const double height = closedturn * dimsum(int64_t{d[A]} + d[J]) / u + (d[B] / u) * d[C] +
                              (d[D] / u) * d[E] + (d[F] / u) * d[G];
        d[O] = app::clng(height);
    });
    return Ruleend::endchain;
}

constexpr Dimrule spirals[] = {
    {spiralturns, {.codes = "T99 SP SPS"}},
    {rectangularspiral, {.codes = "SPR"}},
};

}  // namespace

std::span<const Dimrule> spiralrules() { return spirals; }

}  // namespace bending
