/*
 * Takes no text as a lap code and gives length 0.
 */
#include "bending/lapcodes.h"

namespace bending {

bool parselapcode(const std::string&) { return false; }

int32_t laplength(const std::string&, const datafiles::Barline&, int16_t, bool) { return 0; }

}  // namespace bending
