#pragma once
// Bend-type tables name their codes as one text of blank-separated codes
// ("T51 T63"), so that a row reads as the table it was written from.
#include <cstddef>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace bending {

// Calls f with each code of the list, in order; f returns true to stop.
template <class F>
bool eachcode(std::string_view codes, F f) {
    std::size_t at = 0;
    while (at < codes.size()) {
        const std::size_t start = codes.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        std::size_t end = codes.find(' ', start);
        if (end == std::string_view::npos) end = codes.size();
        if (f(codes.substr(start, end - start))) return true;
        at = end;
    }
    return false;
}

// True when `code` is one of the blank-separated codes; exact comparison,
// and an empty code is never named.
inline bool namedin(std::string_view codes, std::string_view code) {
    return eachcode(codes, [code](std::string_view name) { return name == code; });
}

// An index of constant rows by the codes they name (the rows' `codes`
// member); a code named by several rows finds the first. The rows must
// outlive the index (they are the program's constant tables).
template <class Rows>
auto indexbycode(const Rows& rows) {
    using Row = std::remove_cvref_t<decltype(*std::begin(rows))>;
    std::unordered_map<std::string_view, const Row*> index;
    for (const Row& row : rows)
        eachcode(row.codes, [&](std::string_view name) {
            index.emplace(name, &row);
            return false;
        });
    return index;
}

}  // namespace bending
