/*
 * Checks a column layout in two passes: first each entry by itself, then the positions against one
 * another. In both, a fault clears the result and goes to tell, whose answer decides whether the
 * check continues. The table is only read, never corrected.
 */
#include "tools/screens/columnlayoutcheck.h"

#include "app/language/arrays.h"
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "platform/forms/ui.h"

namespace tools {

namespace {

// One fault. Silent in mode 0; otherwise the alert and the box, and false
// when the user cancels the rest of the check.
bool tell(int16_t mode, const std::string& text, const std::string& title) {
    // True means carry on, not that the entry is good; the caller has already cleared valid.
    if (mode == 0) return true;
    app::soundalert();
    return platform::msgbox(text, platform::vbOKCancel, title) != platform::vbCancel;
}

// A field that cannot even be read counts as blank: its test fails.
std::string field(const datafiles::Columnlayout& entry, std::size_t k) {
    try {
        return entry[k];
    } catch (...) {
        return {};
    }
}

}  // namespace

bool validatecolumnlayout(const std::vector<datafiles::Columnlayout>& table, int16_t mode) {
    const int32_t n = app::ubound(table);
    // With no entry after the unused element 0 there is nothing to check, and the answer is false
    // without a message in any mode.
    if (n < 1) return false;
    bool valid = true;
    for (int32_t i = 1; i <= n; ++i) {
        const auto& entry = table[static_cast<std::size_t>(i)];
        const std::string title = "Col Name:" + app::trimnulls(field(entry, 1));

        const std::string position = field(entry, 5);
        const double place = app::val(position);
        // A fraction such as 2.5 passes this range test, but it equals no whole position, so the
        // second pass reports position 2 or another as missing.
        if (app::isblank(position) || place < 1 || place > n) {
            valid = false;
            if (!tell(mode, "'New Col Position' must be between 2 and" + app::strnumber(n), title)) return false;
        }

        const std::string width = field(entry, 6);
        const double chars = app::val(width);
        const double most = app::val(field(entry, 3));
        // With 10 in field 3, entry 20 may still have 35 characters; 36 fails.
        const bool wide = i == 20 && chars <= 35;
        if (app::isblank(width) || chars < 1 || (chars > most && !wide)) {
            valid = false;
            if (!tell(mode, "'New Max Char' must be between 1 and" + app::strnumber(most), title)) return false;
        }

        const std::string shown = field(entry, 7);
        if (app::isblank(shown) || (!app::sametext(shown, "ON") && !app::sametext(shown, "OFF"))) {
            valid = false;
            if (!tell(mode, "'New ON or OFF' must be either: ON or OFF", title)) return false;
        }
    }
    // With three entries at positions 1, 2 and 2, position 2 is counted twice and position 3 not
    // at all, so both are reported.
    for (int32_t j = 1; j <= n; ++j) {
        int32_t count = 0;
        for (int32_t i = 1; i <= n; ++i)
            if (app::val(field(table[static_cast<std::size_t>(i)], 5)) == j) ++count;
        if (count == 1) continue;
        valid = false;
        if (!tell(mode,
                  "New column position" + app::strnumber(j) + " appears" + app::strnumber(count) + " times!",
                  "Invalid New Column Position Entries"))
            return false;
    }
    return valid;
}

}  // namespace tools
