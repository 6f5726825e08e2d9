/*
 * Accepts a column layout only when entries 1 to n are all usable and their positions use each
 * place from 1 to n exactly once. The table is only read, and the first failed test ends the
 * check.
 */
#include "tools/columnlayoutcheck.h"

#include "app/language/arrays.h"
#include "app/language/numbers.h"
#include "app/language/text.h"

namespace tools {

bool validatecolumnlayout(const std::vector<datafiles::Columnlayout>& table, int16_t /*mode*/) {
    const int32_t n = app::ubound(table);
    if (n < 1) return false;
    std::vector<int> taken(static_cast<std::size_t>(n) + 1, 0);
    for (int32_t k = 1; k <= n; ++k) {
        const auto& entry = table[static_cast<std::size_t>(k)];
        if (app::isblank(entry[5]) || app::isblank(entry[6])) return false;
        const double position = app::val(entry[5]);
        if (position < 1 || position > n) return false;
        const double length = app::val(entry[6]);
        double most = app::val(entry[3]);
        // Entry 20 may be up to 35 long even where its own maximum is smaller.
        if (k == 20 && most < 35) most = 35;
        if (length < 1 || length > most) return false;
        const std::string shown = app::uppercase(app::trimnulls(entry[7]));
        if (shown != "ON" && shown != "OFF") return false;
        // The range test above keeps this index inside taken.
        ++taken[static_cast<std::size_t>(position)];
    }
    for (int32_t g = 1; g <= n; ++g)
        if (taken[static_cast<std::size_t>(g)] != 1) return false;
    return true;
}

}  // namespace tools
