/*
 * Places text in fixed-width report lines by overwriting, and saves the finished report with
 * errors reworded to name the path.
 */
#include "app/state/reportlines.h"

#include <algorithm>
#include <exception>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"

namespace app {

void placetext(std::string& line, int32_t column, std::string_view text) {
    // Clamping comes before the cast, since a negative offset would wrap to a huge one.
    const std::size_t start = static_cast<std::size_t>(std::max(column, 1) - 1);
    if (start >= line.size()) return;
    const std::size_t n = std::min(text.size(), line.size() - start);
    line.replace(start, n, text.substr(0, n));
}

void placeending(std::string& line, int32_t lastcolumn, std::string_view text) {
    // Five characters ending at column 20 start at 16.
    placetext(line, lastcolumn - static_cast<int32_t>(text.size()) + 1, text);
}

int32_t centredcolumn(int32_t width, std::size_t length) {
    // Signed arithmetic lets a text longer than the width give a negative result instead of
    // wrapping.
    const int64_t column = (static_cast<int64_t>(width) - static_cast<int64_t>(length)) / 2;
    return column < 1 ? 1 : static_cast<int32_t>(column);
}

void writereportfile(const std::string& text) {
    const std::string& path = state().settings.reportfile;
    try {
        retryfilestep([&] { platform::writewholefile(path, text); });
    } catch (const std::exception& e) {
        // A platform error keeps its number; other exceptions get the path/file access one.
        const int number = dynamic_cast<const platform::Error*>(&e) ? static_cast<const platform::Error&>(e).number()
                                                                     : platform::errPathFileAccess;
        throw platform::Error(number, "The report file " + path + " could not be written.");
    }
}

}  // namespace app
