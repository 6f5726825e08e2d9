/*
 * Converts lengths between quarter inches and millimetres and rounds them as the open job and the
 * settings ask. The mode flags and options are read from state() at each call, so the same length
 * can give another result once they change; setjobqtrflag writes the flag that wholeinchoption,
 * and through it roundlength, reads. Computed results leave through clng, which throws on overflow
 * instead of wrapping.
 */
#include "app/language/conversions.h"

#include <cmath>

#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/dimensions/dimletters.h"

namespace app {

namespace {

// Whole-number arithmetic is done in 64 bits; a result outside the 32-bit
// range is the runtime's overflow, as the original Long arithmetic raised.
int32_t tolong(int64_t value) { return clng(static_cast<double>(value)); }

// The largest integer not above a / b, for b > 0.
int64_t floordiv(int64_t a, int64_t b) {
    // Division truncates toward zero, so a negative value with a remainder needs one less: -3 / 4
    // gives 0, corrected to -1.
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace

int32_t quarterstomm(int32_t quarters) { return clng(quarters / 0.15748); }

int32_t mmtoquarters(int32_t millimetres) {
    return clng(static_cast<double>(millimetres) * 4 * 0.03937);
}

int32_t toquarters(int32_t length) {
    return state().core.lengthimperial ? length : mmtoquarters(length);
}

int32_t quarterstojobunits(int32_t quarters) {
    return state().core.lengthimperial ? quarters : quarterstomm(quarters);
}

int32_t toinches(int32_t length) {
    if (state().core.lengthmetric) return length;
    // Halves go to the even inch here, unlike in roundinch: 10 quarters give 2 inches, while
    // roundinch gives 12 quarters, which is 3.
    return clng(length / 4.0);
}

int32_t roundtoinch(int32_t length, bool force, bool up) {
    if (!force && state().core.lengthmetric) return length;
    int64_t c = floordiv(length, 4);
    int64_t d = length - 4 * c;  // 0 to 3, negative lengths included
    if (up ? d >= 1 : d >= 2) ++c;
    return tolong(4 * c);
}

int32_t roundinch(int32_t length) { return roundtoinch(length, false, false); }

int32_t roundinchup(int32_t length) { return roundtoinch(length, false, true); }

bool wholeinchoption() {
    if (state().core.jobqtrflag) return false;
    return state().settings.wholeinchrounding;
}

void setjobqtrflag(const datafiles::Jobrecord& job) {
    state().core.jobqtrflag = uppercase(trimnulls(job.roundtaglenroundcu.raw())) == "Y";
}

int32_t roundlength(int32_t length) { return wholeinchoption() ? roundinch(length) : length; }

int32_t roundlengthoption(int32_t length) {
    const auto& settings = state().settings;
    if ((!settings.snapinchtofoot && !settings.dropquarterinches) || state().core.lengthmetric)
        return roundlength(length);
    int64_t c = 4 * floordiv(length, 4);
    int64_t kept = settings.dropquarterinches ? 0 : length - c;
    int64_t inches = c / 4;
    int64_t feet = floordiv(inches, 12);
    int64_t m = inches - 12 * feet;
    // An 11 may become 12 without touching feet, because the sum below carries it: 188 quarters
    // are 3 feet 11 inches, and 4 * (36 + 12) gives 192.
    if (settings.snapinchtofoot) {
        if (m == 11) m = 12;
        else if (m == 1) m = 0;
    }
    return tolong(4 * (12 * feet + m) + kept);
}

int32_t rounddowntofive(int32_t value) {
    int64_t a = 10 * floordiv(value, 10);
    int64_t r = value - a;
    return tolong(a + (r < 5 ? 0 : 5));
}

void roundlinemetric(datafiles::Barline& line) {
    if (!state().core.lengthmetric) return;
    line.taglen = rounddowntofive(line.taglen);
    line.cutlen = rounddowntofive(line.cutlen);
    for (int i = 1; i <= 12; ++i)
        if (!bending::isspecialtype(line.typ, i)) line.dim[i] = rounddowntofive(line.dim[i]);
}

int32_t weighttoquarters(double pounds, const std::string& sizegrade) {
    const int32_t index = findsize(sizegrade);
    const auto& table = state().core.materialtable;
    if (index < 1 || index >= static_cast<int32_t>(table.size())) return 0;
    const double perfoot = table[index].lbsperunit;
    if (perfoot == 0) return 0;  // a size without a weight has no length for it
    // Pounds over pounds per foot are feet, and a foot has 48 quarters: 10 pounds at 2 per foot
    // give 240.
    return clng(pounds * 48.0 / perfoot);
}

}  // namespace app
