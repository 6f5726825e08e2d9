#pragma once
// A length typed as a formula: the Length Formula Entry box asks for it
// and the answer comes back as length text for the caller's cell.
#include <string>

#include "datafiles/records/records.h"

namespace tools {

// The box's instructions in the current length mode (imperial adds the
// meaning of a point, settings line 158).
std::string lengthformulaprompt();
// Asks for the length in the Length Formula Entry box and returns it as
// length text (trimmed, upper-cased). A blank answer or Cancel gives the
// initial text back with a beep. The line's size field names the bar size
// of the formula: without one, a hook (S90, S135, S180) or diameter (D)
// term is refused with a message. An answer that is not one length as it
// stands ("10-0 5-0", "10-0*2") is read as a formula: it gives its value,
// or its message says why not. A refused answer, or a length a field
// cannot show, is told and proposed again for correction. With refused
// given, a blank answer or Cancel after a refusal leaves there the words
// of the last refusal, for the caller to tell what was not taken; else "".
std::string lengthformulaentry(const std::string& initial, const datafiles::Barline& line,
                               std::string* refused = nullptr);

}  // namespace tools
