// The weight-by-size table in the footers of the cut sheet and the 11x17
// sheet: the weight of the sheet's lines by bar size #2 to #11, the rest
// under OTHER, the sheet's total and the whole list's (LOAD). Each sheet's
// table covers the lines printed since the previous footer's table.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "app/state/state.h"
#include "bending/weights/weighttotals.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistprint.h"

namespace printing {

using bending::Weighttotalsarray;

namespace {

constexpr double rowstep = 1.2;

double totalweight(const Weighttotalsarray& totals, int32_t item) {
    return totals(item, Weighttotalsarray::allclasses, Weighttotalsarray::weight, Weighttotalsarray::alllines,
                  Weighttotalsarray::allcoatings);
}

}  // namespace

// A run starts with an empty table, so a second printout never shows the
// weight of the list printed before it.
void Detailinglistprintout::resetweighttable() {
    listweight = 0;
    sizeweights.fill(0);
}

void Detailinglistprintout::listtotalweight() {
    if (listweight != 0) return;
    Weighttotalsarray totals;
    bending::weighttotalsall(printlines, totals, false);
    listweight = totals.grandtotalweight();
}

void Detailinglistprintout::weightbysize() {
    firstprintedindex = lastprintedindex + 1;
    lastprintedindex = 0;
    listtotalweight();
    Weighttotalsarray totals;
    bending::weighttotalsall(sheetlines, totals, false);
    sizeweights.fill(0);
    sizeweights[14] = listweight;
    const auto& materials = app::state().core.materialtable;
    for (int32_t m = 1; m < totals.items(); ++m) {
        const double w = totalweight(totals, m);
        if (w == 0) continue;
        sizeweights[13] += w;
        const std::string shortname =
            static_cast<std::size_t>(m) < materials.size() ? materials[static_cast<std::size_t>(m)].mat6.text() : "";
        const int16_t row = app::sizesummaryrow(shortname);
        if (row >= 1 && row < 11 && app::isrebarsize(shortname) && !app::ismetricsize(shortname))
            sizeweights[static_cast<std::size_t>(row) + 1] += w;
        else
            sizeweights[12] += w;
    }
    // Kilograms of a metric job shown in pounds; never the other way.
    if (app::state().core.lengthmetric && app::state().printing.dlconvertunits)
        for (double& w : sizeweights) w *= 2.2046;
}

void Detailinglistprintout::printsizetablelabels(double origin, double firstrow) {
    static const char* const firstcolumn[] = {"#2", "#3", "#4", "#5", "#6", "#7"};
    static const char* const secondcolumn[] = {"#8", "#9", "#10", "#11", "OTHER", "SHEET", "LOAD"};
    int16_t left = 0, right = -1;
    for (int i = 0; i < 6; ++i) {
        std::string label = firstcolumn[i];
        dlprintxy(label, origin, firstrow + rowstep * i, left);
    }
    for (int i = 0; i < 7; ++i) {
        std::string label = secondcolumn[i];
        dlprintxy(label, origin + 18, firstrow + rowstep * i, right);
    }
}

void Detailinglistprintout::printsizetablevalues(double origin, double firstrow) {
    int16_t left = 0, right = -1;
    for (std::size_t entry = 2; entry <= 14; ++entry) {
        if (sizeweights[entry] == 0) continue;
        const bool second = entry >= 8;
        const double row = firstrow + rowstep * static_cast<double>(entry - (second ? 8 : 2));
        std::string equals = "=";
        dlprintxy(equals, origin + (second ? 18.5 : 2.5), row, left);
        std::string value = std::to_string(static_cast<int64_t>(std::floor(sizeweights[entry])));
        dlprintxy(value, origin + (second ? 25 : 9), row, right);
    }
}

void Detailinglistprintout::printsheetsizetable(double origin, double firstrow) {
    sheetlines.assign(1, datafiles::Barline{});
    for (int32_t i = std::max(firstprintedindex, 1); i <= lastprintedindex && i < static_cast<int32_t>(printlines.size());
         ++i)
        sheetlines.push_back(printlines[static_cast<std::size_t>(i)]);
    weightbysize();
    printsizetablevalues(origin, firstrow);
}

}  // namespace printing
