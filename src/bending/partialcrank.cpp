/*
 * Recognises a partial last crank and picks the dimension holding its leg; the length lookup asks
 * the recogniser first, so 0 means no such crank or a family code without a listed leg.
 */
#include "bending/partialcrank.h"

#include "app/state.h"
#include "bending/bendtypes.h"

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

}  // namespace bending
