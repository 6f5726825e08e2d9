#pragma once
// A field of a bar line by the bar-list grid's column code, as text, for
// the ditto entry that copies the field of the line above.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace tools {

// Puts into text the trimmed text of the field that column code col holds
// (lengths in the standard length form, numbers without their leading
// blank); false, and text as it was, for a column that holds none.
bool linefieldsmatch(std::string& text, const datafiles::Barline& line, int32_t col);

}  // namespace tools
