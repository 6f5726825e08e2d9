#include "tools/fields/fbcrmarker.h"

#include <cstdlib>

namespace tools {

void appendfbcrmarker(std::string& text, int i, int16_t code, bool shortform) {
    if (code == 0) return;
    // Widened first: the absolute value of the lowest code needs 17 bits.
    const int32_t packed = std::abs(static_cast<int32_t>(code));
    if (i != packed / 100 && i != packed % 100) return;
    std::string mark = code > 0 ? "FB" : "CR";
    if (shortform && text.size() > 4) mark.resize(1);
    text += mark;
}

}  // namespace tools
