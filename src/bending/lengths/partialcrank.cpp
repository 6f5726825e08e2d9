/*
 * Recognises a bar line that ends in a partial crank and works out its leg, its deduction and the
 * number of full cranks. The leg and the deduction both go through ispartiallastcrank first, so
 * they agree on which lines qualify. Nothing is stored; the length mode is read from the shared
 * state.
 */
#include "bending/lengths/partialcrank.h"

#include <cstdint>

#include "app/state/state.h"
#include "bending/catalogue/bendtypes.h"
#include "platform/files/error.h"

namespace bending {

bool ispartiallastcrank(const std::string& code, const Dimvalues& values) {
    if (!is3family(code) && !isS4family(code)) return false;
    const int32_t twofeet = app::state().core.lengthimperial ? 96 : 2;
    return values[12] == twofeet && values[6] == 0 && values[7] == 0;
}

int32_t partiallastcranklength(const std::string& code, const Dimvalues& values) {
    if (!ispartiallastcrank(code, values)) return 0;
    if (code == "S4B") return values[5];
    if (code == "S4C") return values[4];
    if (code == "3A" || code == "3B" || code == "3C" || code == "3F" || code == "15") return values[11];
    return 0;
}

int32_t partialcrankdeduction(const std::string& code, const Dimvalues& values) {
    if (!ispartiallastcrank(code, values)) return 0;
    const int64_t c = values[3];
    // Summed in 64 bits so that the range check sees the true total: S4B with C 20 and E 30 gives
    // 50.
    int64_t total = c;
    if (code == "S4B") total += values[5];
    if (code == "S4C") total += values[4];
    if (total < INT32_MIN || total > INT32_MAX) throw platform::Error(platform::errOverflow, "Overflow");
    return static_cast<int32_t>(total);
}

bool wholecrankcount(int32_t remaining, int32_t j, int16_t& n) {
    if (remaining < INT16_MIN || remaining > INT16_MAX) throw platform::Error(platform::errOverflow, "Overflow");
    n = 0;
    if (j == 0) return false;
    const int32_t count = remaining / j;
    // 96 at pitch 32 gives 3 cranks; 100 gives 3 x 32 = 96, so false with n still 0.
    if (count * j != remaining) return false;
    n = static_cast<int16_t>(count < 0 ? 0 : count);
    return true;
}

}  // namespace bending
