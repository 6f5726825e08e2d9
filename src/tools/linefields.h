#pragma once
// A field of a bar line as the bar-list grid shows it, for copying it into
// the same column of another line.
#include <cstdint>
#include <string>

namespace detailing {
class CADfrmBarlst;
}

namespace tools {

// Puts into text the field of column col of line index as the grid shows
// it; false when the column holds no field of the line.
bool linefieldsmatch(detailing::CADfrmBarlst& screen, std::string& text, int32_t index, int col);

}  // namespace tools
