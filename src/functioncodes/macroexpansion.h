#pragma once
// The macro line of the function-code engine: a MACR line takes its bar
// length from a stored macro formula (input 4 names it).
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records.h"

namespace functioncodes {

// Appends the macro's bar line to lines, count being the engine's count.
// Macro formulas are not evaluated in this program yet: the alert sounds
// and nothing is generated.
void macroexpand(datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines, int16_t& count);

// The description of the macro with that ID for the user: the macro file,
// the ID, the formula and the usage note. A macro without a formula sounds
// the alert and says its note is empty.
std::string macrousagenote(const datafiles::Barline& line, const std::string& id);

}  // namespace functioncodes
