#pragma once
// The materials list table (state().core.sizetable): size/grade names with
// descriptions that the material lookups fall back on for texts the
// material table does not hold.
#include <cstdint>
#include <string>

namespace app {

// The row whose name (column 1) equals the text, letter case and blanks
// ignored; 0 when none, and always 0 while settings line 163 names no
// materials list file. Searches the table as it stands: building it from
// its file is the table loader's work.
int16_t findmateriallistname(const std::string& text);

}  // namespace app
