#include "functioncodes/functiongroups.h"

namespace functioncodes {

void functiongroupptrsidentify(const std::vector<datafiles::Barline>& lines, int32_t& first, int32_t& last,
                               bool& found) {
    found = false;
    const auto count = static_cast<int32_t>(lines.size()) - 1;
    if (first < 1 || first > count) return;
    const int16_t group = lines[static_cast<std::size_t>(first)].functiongroup;
    if (group == 0) return;
    int32_t a = first, b = first;
    while (a > 1 && lines[static_cast<std::size_t>(a - 1)].functiongroup == group) --a;
    while (b < count && lines[static_cast<std::size_t>(b + 1)].functiongroup == group) ++b;
    first = a;
    last = b;
    found = true;
}

void DetEstfcncomputeandshowgeneratedbarlines(int32_t /*line*/) {}

}  // namespace functioncodes
