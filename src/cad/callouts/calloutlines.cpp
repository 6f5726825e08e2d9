/*
 * Formats bar sizes for display and picks out group lines that are not function lines.
 */
#include "cad/callouts/calloutlines.h"

#include "app/units/barsizes.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/engine/functionlines.h"

namespace cad {

std::string barsizetext(const std::string& size) {
    int32_t n = app::barsizenumber(size);
    // Text without a recognised size number is shown as typed, less its nulls.
    if (n == 0) return app::trimnulls(size);
    const auto& s = app::state();
    bool imperial = s.core.sizeimperial;
    if (s.detailing.reversedsizeview) {
        const int32_t other = imperial ? app::sizeassoftmetric(n) : app::sizeasimperial(static_cast<double>(n));
        // A size with no counterpart in the other system keeps its own number and mark: 4 shows as
        // "#4" in imperial and 13 as "13m" in metric.
        if (other != 0) {
            n = other;
            imperial = !imperial;
        }
    }
    return imperial ? "#" + std::to_string(n) : std::to_string(n) + "m";
}

bool isfunctiongroupline(const datafiles::Barline& line) {
    return line.functiongroup != 0 && !functioncodes::isfunctionline(line);
}

}  // namespace cad
