#pragma once
// A length typed as a formula: the Length Formula Entry box asks for it
// and the answer comes back as length text for the caller's cell.
#include <string>

#include "datafiles/records/records.h"

namespace tools {

// Asks for the length in the Length Formula Entry box and returns it as
// length text (trimmed, upper-cased). A blank answer or Cancel gives the
// initial text back with a beep; an answer that is no positive length
// sounds the alert and gives the initial text back too. The line's size
// field names the bar size of the formula.
std::string lengthformulaentry(const std::string& initial, const datafiles::Barline& line);

}  // namespace tools
