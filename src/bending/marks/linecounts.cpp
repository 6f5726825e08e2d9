/*
 * Turns a bar line into a signed piece count and decides from it what the line may add to a total.
 * The count feeds the material test, on which the weight-total test and the scan for material
 * kinds are built; the zero-quantity scan uses the count directly. No line is changed here, and
 * the one outside state read is the estimating switch.
 */
#include "bending/marks/linecounts.h"

#include "app/units/materiallookups.h"
#include "app/state/state.h"
#include "bending/marks/linecompare.h"
#include "functioncodes/engine/functionlines.h"

namespace bending {

namespace {

double factor(double v) { return v == 0 ? 1.0 : v; }

// The field read in place: a line's totals ask for its count several times.
bool negated(const datafiles::Barline& line) { return line.plusminus.view() == "-"; }

}  // namespace

double linepiececount(const datafiles::Barline& line) {
    // Quantity does not go through factor, so a quantity of 0 makes the count 0. Multiplier 0, REQ
    // 2, TIMES 3 and quantity 4 give 1 x 2 x 3 x 4 = 24, or -24 with the minus sign.
    double count = factor(line.estmult) * factor(line.req) * factor(line.times) * line.qty;
    if (negated(line)) count = -count;
    return count;
}

double linemultiplier(const datafiles::Barline& line) {
    const double m = factor(line.estmult) * factor(line.req) * factor(line.times);
    return negated(line) ? -m : m;
}

namespace {

// The rebar question comes as a callable so that the lookup runs only for lines that passed the
// cheaper tests.
template <class Rebarsize>
bool materialline(const datafiles::Barline& line, const Rebarsize& rebarsize) {
    if (functioncodes::isfunctionline(line)) return false;
    if (linepiececount(line) == 0) return false;
    if (line.szgr.isblank()) return false;
    if (rebarsize()) return line.taglen != 0 || line.cutlen != 0;
    return true;
}

}  // namespace

bool ismaterialline(const datafiles::Barline& line) {
    return materialline(line, [&line] { return app::hasrebarsize(line); });
}

bool ismaterialline(const datafiles::Barline& line, bool rebarsize) {
    return materialline(line, [rebarsize] { return rebarsize; });
}

bool countsinweighttotals(const datafiles::Barline& line) {
    return ismaterialline(line) || (functioncodes::isfunctionline(line) && app::state().core.modeestimating);
}

bool countsinweighttotals(const datafiles::Barline& line, bool rebarsize) {
    return ismaterialline(line, rebarsize) ||
           (functioncodes::isfunctionline(line) && app::state().core.modeestimating);
}

bool isfunctionlinenotcomment(const datafiles::Barline& line) {
    return functioncodes::isfunctionline(line) && !functioncodes::iscommentline(line);
}

int32_t countzeroqtylines(const std::vector<datafiles::Barline>& lines) {
    // Counted in 32 bits: a list may hold more lines than an Integer.
    int32_t last = static_cast<int32_t>(lines.size()) - 1;
    while (last >= 1 && islineblank(lines[static_cast<std::size_t>(last)])) --last;
    // Blank lines are dropped only at the end of the list; a zero-count line further up is
    // counted, function lines included.
    int32_t count = 0;
    for (int32_t i = 1; i <= last; ++i)
        if (linepiececount(lines[static_cast<std::size_t>(i)]) == 0) ++count;
    return count;
}

void countmaterialitems(const std::vector<datafiles::Barline>& lines, bool& bentrebar, bool& straightrebar,
                        bool& othermaterial) {
    bentrebar = straightrebar = othermaterial = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const datafiles::Barline& line = lines[i];
        if (!ismaterialline(line)) continue;
        // Tested before the bend type, so a bent line without a material index still counts as
        // other material.
        if (!app::linematerialindex(line))
            othermaterial = true;
        else if (linehasbend(line))
            bentrebar = true;
        else
            straightrebar = true;
    }
}

int16_t functioncodeindex(std::string& code) {
    int16_t index = 0;
    functioncodes::findfunctioncode(code, index);
    return index;
}

}  // namespace bending
