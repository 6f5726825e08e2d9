#pragma once
// The macro line of the function-code engine: a MACR line takes its bar
// length from a stored macro formula (input 4 names it).
#include <cstdint>
#include <vector>

#include "datafiles/records.h"

namespace functioncodes {

// Appends the macro's bar line to lines, count being the engine's count.
// Macro formulas are not evaluated in this program yet: the alert sounds
// and nothing is generated.
void macroexpand(datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines, int16_t& count);

}  // namespace functioncodes
