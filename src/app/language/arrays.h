#pragma once
// Arrays indexed from 1, as the program's record arrays and text tables
// are: a std::vector whose element 0 is unused, so that a[i] is record i.
// An empty vector is an array not yet allocated. These helpers give such a
// vector the original dynamic array's bounds and re-dimensioning.
#include <cstdint>
#include <vector>

namespace app {

// The upper bound: the index of the last element, 0 when none.
template <class T>
int32_t ubound(const std::vector<T>& a) {
    return a.empty() ? 0 : static_cast<int32_t>(a.size()) - 1;
}

// Re-dimensions to 1 To upper with every element cleared.
template <class T>
void redim(std::vector<T>& a, int32_t upper) {
    a.assign(upper < 0 ? 1 : static_cast<std::size_t>(upper) + 1, T{});
}

// Re-dimensions to 1 To upper keeping the elements both sizes hold.
template <class T>
void redimpreserve(std::vector<T>& a, int32_t upper) {
    a.resize(upper < 0 ? 1 : static_cast<std::size_t>(upper) + 1);
}

}  // namespace app
