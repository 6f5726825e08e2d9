/*
 * Finds the extent of a function group in a bar list and shows the lines that a function line
 * generates. The search goes back from the given line, then forward over short gaps, and writes
 * the group number into the gap lines it crosses. The display expands a copied line into a list of
 * its own.
 */
#include "functioncodes/functiongroups.h"

#include <algorithm>
#include <string>

#include "app/numbers.h"
#include "app/state.h"
#include "app/text.h"
#include "bending/functionlineweightlist.h"
#include "functioncodes/engine.h"

namespace functioncodes {

void functiongroupptrsidentify(std::vector<datafiles::Barline>& lines, int32_t& first, int32_t& last, bool& found) {
    found = false;
    const auto count = static_cast<int32_t>(lines.size()) - 1;
    // On this return and the next, first and last keep the caller's values.
    if (first < 1 || first > count) return;
    auto group = [&](int32_t i) { return lines[static_cast<std::size_t>(i)].functiongroup; };
    const int16_t g = group(first);
    if (g == 0) return;
    // The walk back stops at a line without a group; gaps are bridged going forward only.
    int32_t s = first;
    while (s > 1 && group(s - 1) == g) --s;
    int32_t e = s;
    int32_t i = s;
    while (i <= count) {
        if (group(i) == g) {
            e = i;
            found = true;
            ++i;
            continue;
        }
        if (group(i) != 0) break;
        // Up to five lines without a group (blank lines, notes typed between
        // generated lines) join the group when it goes on after them.
        int32_t next = 0;
        for (int32_t k = i; k <= std::min(i + 5, count); ++k) {
            if (group(k) > 0) {
                next = k;
                break;
            }
        }
        if (next == 0 || group(next) != g) break;
        for (int32_t k = s; k <= next; ++k) lines[static_cast<std::size_t>(k)].functiongroup = g;
        i = next;
    }
    first = s;
    last = e;
}

void DetEstfcncomputeandshowgeneratedbarlines(int32_t line) {
    const auto& lines = app::state().detailing.barlist;
    if (line < 1 || line >= static_cast<int32_t>(lines.size())) return;
    // A copy: expanding a line outside estimating mode empties its quantity.
    datafiles::Barline fcnline = lines[static_cast<std::size_t>(line)];
    std::vector<datafiles::Barline> generated(2);
    double weight = 0;
    fcncompute(fcnline, generated, weight);
    const std::string title = app::trimnulls(fcnline.code.raw()) + " function on line " + app::numbertext(line) +
                              " -- Derived Barlines Follow";
    bending::functionlineweightlist(lines[static_cast<std::size_t>(line)], generated, title, true);
}

}  // namespace functioncodes
