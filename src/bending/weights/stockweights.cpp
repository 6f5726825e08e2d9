/*
 * Divides a bar list's rebar weight into stock and non-stock bars and words the result for
 * printouts. stockweights asks the bundling table first and then the fixed lengths in stocklength,
 * and adds each rebar line to one of two sums that stockweightstext formats. weighttotalsbundled
 * goes by the table alone, so a bar that is stock only by its fixed length is left out of its
 * stock-only totals. Neither loop takes a table hold itself; one held by the caller covers them.
 */
#include "bending/weights/stockweights.h"

#include <cmath>

#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "bending/weights/stocklengths.h"
#include "bending/weights/weights.h"

namespace bending {

namespace {

// A tag length that always means a stock bar.
bool stocklength(const datafiles::Barline& line) {
    const auto& core = app::state().core;
    const int32_t tag = line.taglen;
    // Only this test asks for a straight bar. The ones below go by tag length alone, so 18100
    // counts as stock even on a bent line.
    if (core.sizehardmetric && core.lengthmetric && !linehasbend(line) &&
        (tag == 6000 || tag == 9000 || tag == 12000 || tag == 18000 || tag == 18100))
        return true;
    if (!core.sizehardmetric) return tag == 12000 || tag == 18100;
    return tag == 18100;
}

// Cuts the fraction off, so 453.6 shows as 453.
std::string whole(double value) { return app::strnumber(std::floor(value)); }

}  // namespace

void stockweights(const std::string& tablename, const std::vector<datafiles::Barline>& lines, double& stock,
                  double& nonstock, bool withwaste) {
    stock = 0;
    nonstock = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const datafiles::Barline& line = lines[i];
        if (!app::linematerialindex(line)) continue;
        const double weight = withwaste ? lineweightwithwaste(line) : lineweight(line);
        const bool instock = isstocklengthbar(tablename, line) != 0 || stocklength(line);
        (instock ? stock : nonstock) += weight;
    }
}

std::string stockweightstext(const std::string& tablename, const std::vector<datafiles::Barline>& lines,
                             bool withwaste) {
    const auto& s = app::state();
    if (!s.settings.opt207) return "";
    double stock = 0, nonstock = 0;
    stockweights(app::uppercase(app::trimnulls(tablename)), lines, stock, nonstock, withwaste);
    if (s.core.sizehardmetric && s.core.lengthmetric) {
        // The total is cut after adding, so it can be one more than the two parts shown: 10.6 and
        // 10.6 print as 10, 10 and 21.
        return "  Stock Rebar kg =" + whole(stock * 0.4536) + "  Non-Stock Rebar kg =" + whole(nonstock * 0.4536) +
               "  Total Rebar kg =" + whole((stock + nonstock) * 0.4536);
    }
    return "  Stock Rebar lbs =" + whole(stock) + "  Non-Stock Rebar lbs =" + whole(nonstock) +
           "  Total Rebar lbs =" + whole(stock + nonstock);
}

void weighttotalsbundled(const std::vector<datafiles::Barline>& lines, Weighttotalsarray& totals,
                         bool stockonly) {
    // Same size as the list, so chosen lines keep their line numbers; the places of the others
    // stay default records.
    std::vector<datafiles::Barline> chosen(lines.size());
    for (size_t i = 1; i < lines.size(); ++i) {
        const datafiles::Barline& line = lines[i];
        if (app::isrebarsize(line.szgr.raw()) && (!stockonly || isstocklengthbar("", line) != 0))
            chosen[i] = line;
    }
    weighttotalsrange(1, static_cast<int32_t>(chosen.size()) - 1, chosen, totals, false);
}

}  // namespace bending
