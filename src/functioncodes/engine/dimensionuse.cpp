/*
 * Answers which dimension slots a bend type uses by looking up each slot's letter in the type's
 * letter list.
 */
#include "functioncodes/engine/dimensionuse.h"

#include "bending/dimensions/dimletters.h"

namespace functioncodes {

bool bendtypeusesdim(const std::string& code, int32_t slot) {
    if (slot < 1 || slot > 12) return false;
    return bending::bendtypedimletters(code).find(bending::dimletter(slot)) != std::string::npos;
}

// The result is not stored in `slot`: a type with A, B and G gives 7 from slot 2.
int16_t nextuseddim(const std::string& code, int16_t& slot) {
    if (slot < 0) slot = 0;
    const std::string letters = bending::bendtypedimletters(code);
    for (int16_t k = static_cast<int16_t>(slot + 1); k <= 12; ++k) {
        if (letters.find(bending::dimletter(k)) != std::string::npos) return k;
    }
    return 0;
}

}  // namespace functioncodes
