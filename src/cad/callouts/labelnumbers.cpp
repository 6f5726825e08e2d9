/*
 * Finds the highest call number or label by one pass over the bar list that starts at 0 and skips
 * element 0, so an empty list gives 0 and negative numbers do not count.
 */
#include "cad/callouts/labelnumbers.h"

#include <algorithm>

#include "app/language/numbers.h"
#include "app/language/variant.h"
#include "functioncodes/engine/functionlines.h"

namespace cad {

void Callnohigh(const std::vector<datafiles::Barline>& lines, int32_t& n) {
    n = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) n = std::max<int32_t>(n, lines[i].callno);
}

void Labelnohigh(const std::vector<datafiles::Barline>& lines, int32_t& n) {
    n = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const datafiles::Barline& line = lines[i];
        if (functioncodes::isfunctionline(line) || functioncodes::iscommentline(line)) continue;
        const std::string label = line.detlabel.text();
        if (label.empty() || !app::isnumeric(app::Variant(label))) continue;
        const double value = app::val(label);
        // The upper bound keeps the cast within int32_t; fractions are cut off, so "12.7" counts
        // as 12.
        if (value > n && value <= 2147483647.0) n = static_cast<int32_t>(value);
    }
}

}  // namespace cad
