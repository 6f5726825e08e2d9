#include "bending/benddeduction.h"

#include <string_view>

#include "app/barsizes.h"
#include "app/conversions.h"
#include "app/numbers.h"
#include "app/state.h"
#include "app/text.h"
#include "bending/cutlength.h"
#include "bending/lengthentry.h"

namespace bending {

namespace {

// The bend class the cut length routine last chose; it reads it back for
// its pin-size lookups on the next call.
int16_t bendclass = 0;

}  // namespace

double rawbenddeduction(std::string& bendtype, int16_t& size, Dimvalues& dims, int32_t& tag, int32_t& extra) {
    // Three characters: cut, or padded with blanks.
    bendtype = app::trimnulls(bendtype);
    bendtype.resize(3, ' ');
    double result = bentbarcutlength(bendtype, size, dims, tag, bendclass, extra);
    if (app::state().settings.opt153) result = 0;
    return result;
}

int16_t benddeduction(std::string& bendtype, int16_t& size, Dimvalues& dims, int32_t& tag, int32_t& extra) {
    // The type as rtrimnulls leaves it, as a view.
    std::string_view spiral = bendtype;
    while (!spiral.empty() && spiral.back() == '\0') spiral.remove_suffix(1);
    while (!spiral.empty() && spiral.back() == ' ') spiral.remove_suffix(1);
    if (spiral == "SPS" || spiral == "SP" || spiral == "T99") return 0;
    Dimvalues work = dims;
    const auto& s = app::state();
    if (s.datafiles.altsizeset) {
        size = static_cast<int16_t>(metricsizeindex(std::to_string(size)));
    } else {
        if (!s.core.sizeimperial) size = app::sizeasimperial(static_cast<double>(size));
        if (s.core.lengthmetric) tag = app::mmtoquarters(tag);
    }
    const double x = rawbenddeduction(bendtype, size, work, tag, extra);
    double d = x;
    if (!s.datafiles.altsizeset) {
        d = 2 * x;  // half inches to quarter inches
        if (s.core.lengthmetric) d = app::quarterstomm(app::clng(d));
    }
    dims = work;
    return app::cint(d);
}

}  // namespace bending
