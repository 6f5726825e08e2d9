// The fixed-column text copy of the detailing list (detlist.TXT): each
// printed row is built field by field in a 110-character line and handed
// to the copy, trailing blanks trimmed, when the row ends. The columns are
// the same for every layout; the alternative cut sheet columns and the
// 11x17 and 8.5x14 sheets keep no copy.
#include <algorithm>
#include <string>

#include "app/state/state.h"
#include "printing/detailinglist/detailinglist.h"

namespace printing {

namespace {

constexpr std::size_t linewidth = 110;

// The 1-based column where the field's text starts.
std::size_t fieldcolumn(int32_t field) {
    static constexpr std::size_t columns[] = {1, 7, 14, 23, 32, 41};
    if (field < 0 || field > 17) return 1;
    if (field <= 5) return columns[field];
    return static_cast<std::size_t>(6 * field + 12);
}

}  // namespace

void Detailinglistprintout::detlistline(std::string& text, int32_t field, bool endofline) {
    const app::SettingsState& v = app::state().settings;
    if (v.opt047 || v.opt131 || v.opt141 || v.opt142 || !v.opt030) return;
    if (detlistbuffer.empty()) detlistbuffer.assign(linewidth, ' ');
    const std::size_t start = fieldcolumn(field) - 1;
    // A text runs on into the next fields' room, never past the line's end.
    if (start < linewidth) {
        const std::size_t length = std::min(text.size(), linewidth - start);
        detlistbuffer.replace(start, length, text, 0, length);
    }
    if (!endofline) return;
    const std::size_t end = detlistbuffer.find_last_not_of(' ');
    const std::string line = end == std::string::npos ? std::string() : detlistbuffer.substr(0, end + 1);
    detlistbuffer.clear();
    if (detlistopen) detlisttext += line + "\r\n";
}

}  // namespace printing
