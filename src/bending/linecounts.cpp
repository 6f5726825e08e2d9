/*
 * Counts the pieces of a bar line and sorts lines into material, function and comment lines. The
 * material test rests on the piece count, and the weight-total test on the material test, so a
 * change to the count reaches both.
 */
#include "bending/linecounts.h"

#include "app/materiallookups.h"
#include "app/state.h"
#include "functioncodes/functionlines.h"

namespace bending {

double linepiececount(const datafiles::Barline& line) {
    // An unset multiplier counts as 1, but a zero quantity still gives 0: quantity 10 with times 3
    // makes 30, or -30 on a minus line.
    auto factor = [](double v) { return v == 0 ? 1.0 : v; };
    double count = factor(line.estmult) * factor(line.req) * factor(line.times) * line.qty;
    if (line.plusminus.raw() == "-") count = -count;
    return count;
}

bool ismaterialline(const datafiles::Barline& line) {
    if (functioncodes::isfunctionline(line)) return false;
    if (linepiececount(line) == 0) return false;
    if (line.szgr.isblank()) return false;
    if (app::hasrebarsize(line)) return line.taglen != 0 || line.cutlen != 0;
    return true;
}

bool countsinweighttotals(const datafiles::Barline& line) {
    return ismaterialline(line) || (functioncodes::isfunctionline(line) && app::state().core.modeestimating);
}

bool isfunctionlinenotcomment(const datafiles::Barline& line) {
    return functioncodes::isfunctionline(line) && !functioncodes::iscommentline(line);
}

int16_t functioncodeindex(std::string& code) {
    int16_t index = 0;
    functioncodes::findfunctioncode(code, index);
    return index;
}

}  // namespace bending
