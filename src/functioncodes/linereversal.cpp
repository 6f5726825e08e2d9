/*
 * Reverses a list of bar lines in place while keeping each function line ahead of its group. For a
 * function line F with lines a and b, then x, the plain reversal gives x b a F and the rotation
 * makes it x F b a.
 */
#include "functioncodes/linereversal.h"

#include <algorithm>

#include "functioncodes/functionlines.h"

namespace functioncodes {

void reverselinekeepgroups(std::vector<datafiles::Barline>& lines) {
    if (lines.size() < 3) return;
    std::reverse(lines.begin() + 1, lines.end());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int16_t group = lines[i].functiongroup;
        if (group <= 0 || !isfunctionline(lines[i])) continue;
        std::size_t head = i;
        while (head > 1 && lines[head - 1].functiongroup == group) --head;
        std::rotate(lines.begin() + static_cast<std::ptrdiff_t>(head), lines.begin() + static_cast<std::ptrdiff_t>(i),
                     lines.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

}  // namespace functioncodes
