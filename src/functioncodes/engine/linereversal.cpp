#include "functioncodes/engine/linereversal.h"

#include <algorithm>

namespace functioncodes {

void reverselinekeepgroups(std::vector<datafiles::Barline>& lines) {
    if (lines.size() < 3) return;
    std::reverse(lines.begin() + 1, lines.end());
    // Each group's function line, now its last, goes back in front of the
    // group's first line; the lines between move down one place.
    const std::size_t n = lines.size() - 1;
    std::size_t i = 1;
    while (i <= n) {
        const int16_t group = lines[i].functiongroup;
        std::size_t last = i;
        if (group != 0) {
            for (std::size_t j = i + 1; j <= n; ++j)
                if (lines[j].functiongroup == group) last = j;
        }
        if (last == i) {
            ++i;
            continue;
        }
        std::rotate(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.begin() + static_cast<std::ptrdiff_t>(last),
                    lines.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        i = last + 1;
    }
}

}  // namespace functioncodes
