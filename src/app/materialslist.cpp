/*
 * Scans the size table upward from row 1, so the first of several equal names wins.
 */
#include "app/materialslist.h"

#include "app/state.h"
#include "app/text.h"

namespace app {

int16_t findmateriallistname(const std::string& text) {
    if (isblank(state().settings.opt163)) return 0;
    const auto& table = state().core.sizetable;
    // A row past 32767 would not fit the int16_t result.
    for (std::size_t r = 1; r < table.size() && r <= 32767; ++r) {
        if (table[r].size() > 1 && sametext(table[r][1], text)) return static_cast<int16_t>(r);
    }
    return 0;
}

}  // namespace app
