#pragma once
// The manual's guidelines of a function code: its section of the manual
// text Z97MANUA.TXT in the system folder's MISC folder, shown in the big
// file viewer. A section starts on a line holding "ZORVA 97 >>" and the
// section's number, and ends before the first later line holding the
// number of the section after it.
#include <string>
#include <vector>

#include "platform/forms/forms.h"

namespace tools {

// Where the manual text lies.
std::string fcnmanualfile();

// The section lines of a code (trimmed, case counts): at most 500, each
// without its trailing blanks and NULs, trailing blank lines dropped. None
// for a code without a section or when the manual is missing.
std::vector<std::string> fcnmanualsection(const std::string& code);

// Shows the guidelines of the code (trimmed) in the big file viewer, under
// the title "*****************  CODE: Guidelines ... CODE *****************":
// the report file holds the title, an empty line, the section and an empty
// line. A missing manual sounds the alert first. The viewer settings set
// for it are put back to 0 once it closes.
void showfcnmanual(const std::string& code, platform::Form& screen);

// The manual a fresh installation lays down: one section per row of the
// section table, headed by the marker and the row's number, giving each of
// the row's codes with its input prompts; an ESTIMATING heading closes it.
std::string defaultfcnmanual();
// Writes it where the manual lies, unless a manual is there already.
void writedefaultfcnmanual();

}  // namespace tools
