/*
 * Compares two rectangles edge by edge and names the edge where the most space is missing.
 */
#include "platform/forms/taskbar.h"

#include <algorithm>

namespace platform {

std::string taskbaredgeof(const Screenrect& screen, const Screenrect& available) {
    if (screen.width <= 0 || screen.height <= 0 || available.width <= 0 || available.height <= 0) return "";
    // 64-bit so that far-off rectangles cannot overflow.
    const long long sright = static_cast<long long>(screen.left) + screen.width;
    const long long sbottom = static_cast<long long>(screen.top) + screen.height;
    const long long aright = static_cast<long long>(available.left) + available.width;
    const long long abottom = static_cast<long long>(available.top) + available.height;
    // A screen of 1024 by 768 with 1024 by 740 available from the same corner gives 0, 0, 0, 28,
    // hence "B". An available area reaching past the screen counts as 0, not as a negative strip.
    const long long strips[4] = {
        std::max(0LL, static_cast<long long>(available.left) - screen.left),
        std::max(0LL, static_cast<long long>(available.top) - screen.top),
        std::max(0LL, sright - aright),
        std::max(0LL, sbottom - abottom),
    };
    static const char* const edges[4] = {"L", "T", "R", "B"};
    int thickest = -1;
    for (int i = 0; i < 4; ++i)
        if (strips[i] > 0 && (thickest < 0 || strips[i] > strips[thickest])) thickest = i;
    return thickest < 0 ? "" : edges[thickest];
}

}  // namespace platform
