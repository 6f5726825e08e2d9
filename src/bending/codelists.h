#pragma once
// Bend-type tables name their codes as one text of blank-separated codes
// ("T51 T63"), so that a row reads as the table it was written from.
#include <cstddef>
#include <string_view>

namespace bending {

// True when `code` is one of the blank-separated codes; exact comparison,
// and an empty code is never named.
inline bool namedin(std::string_view codes, std::string_view code) {
    std::size_t at = 0;
    while (at < codes.size()) {
        const std::size_t start = codes.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        std::size_t end = codes.find(' ', start);
        if (end == std::string_view::npos) end = codes.size();
        if (codes.substr(start, end - start) == code) return true;
        at = end;
    }
    return false;
}

}  // namespace bending
