#include "tools/linefields.h"

#include "detailing/screen/cadfrmbarlst.h"

namespace tools {

bool linefieldsmatch(detailing::CADfrmBarlst& screen, std::string& text, int32_t index, int col) {
    // The line-number column holds the line's place, no field of it.
    if (col < 1 || col > detailing::gridcolumns || col == 9) return false;
    if (index < 1 || index >= static_cast<int32_t>(screen.barlist().size())) return false;
    text = screen.linecelltext(index, col);
    return true;
}

}  // namespace tools
