#pragma once
// trimmedview for the loops that trim a field for every bar line, where a
// call per field shows: the part of the text trimnulls keeps (leading then
// trailing nulls, then blanks), as a view of it.
#include <string_view>

namespace app {

inline std::string_view trimmedinline(std::string_view text) {
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == '\0') ++i;
    while (i < n && text[i] == ' ') ++i;
    while (n > i && text[n - 1] == '\0') --n;
    while (n > i && text[n - 1] == ' ') --n;
    return text.substr(i, n - i);
}

}  // namespace app
