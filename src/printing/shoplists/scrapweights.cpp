/*
 * Adds the scrap allowance to a bar list's weight totals in two passes over one array. The first
 * raises the weight cells of the material rows in place, by a per-size markup or by the flat
 * percentage; the second rebuilds the all-classes cells and the total row from the rounded
 * results. A second call on the same totals would add scrap again, so one call per set of totals
 * is the rule.
 */
#include "printing/shoplists/scrapweights.h"

#include <cmath>
#include <string>

#include "app/units/barsizes.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/units/unitpricing.h"
#include "app/startup/waits.h"

namespace printing {

namespace {

using Totals = bending::Weighttotalsarray;

// The imperial bar size of a material row; 0 for an accessory or a row
// outside the table.
int16_t rowsize(int32_t item) {
    const app::State& s = app::state();
    if (item < 1 || static_cast<std::size_t>(item) >= s.core.materialtable.size()) return 0;
    int16_t size = app::barsizenumber(s.core.materialtable[static_cast<std::size_t>(item)].mat6.raw());
    if (s.core.lengthmetric) size = app::sizeasimperial(static_cast<double>(size));
    return size;
}

}  // namespace

void addscraptoweights(Totals& totals) {
    app::State& s = app::state();
    const double p = s.settings.scrappercent;
    // The percentage gates the markup table too: at 0 nothing is raised, even with a table loaded.
    if (p <= 0 || p > 99) return;
    if (!s.core.markuppersizeloaded) app::readmarkuppersize();
    const bool table = s.core.markuppersizeloaded;

    app::soundfinished();
    app::showdisplaybox("Scrap% = " + (table ? std::string("Per Bar Size") : app::strnumber(p)), 0.2f);

    const int32_t n = totals.items();
    const int coatings = totals.coatings();
    for (int32_t i = 1; i < n; ++i) {
        const int16_t size = rowsize(i);
        // Sizes outside 1 to 20, such as the 0 from rowsize, take the flat percentage instead of
        // indexing the table.
        const bool sized = table && size >= 1 && size <= 20;
        for (int c = 1; c <= Totals::classes; ++c)
            for (int j = 1; j <= Totals::parts; ++j)
                for (int t = 1; t <= coatings; ++t) {
                    double& w = totals(i, c, Totals::weight, j, t);
                    if (w == 0) continue;
                    double q = 0;
                    if (sized) {
                        const auto& markup = s.core.markuppersize[static_cast<std::size_t>(size)];
                        q = markup[1];
                        // The all-coatings split takes the epoxy markup when every bar is epoxy.
                        const bool epoxy =
                            t == Totals::epoxy ||
                            (t == Totals::allcoatings && coatings >= Totals::epoxy &&
                             totals(i, c, Totals::weight, j, Totals::allcoatings) ==
                                 totals(i, c, Totals::weight, j, Totals::epoxy));
                        if (epoxy && markup[2] > 0) q = markup[2];
                    }
                    // A table entry of 0 also falls back to the percentage. A weight of 1234 at 3
                    // percent gives 1271.02 and is stored as 1271.
                    if (q == 0) q = p;
                    w = std::floor(w * (q + 100) / 100);
                }
    }

    for (int j = 1; j <= Totals::parts; ++j)
        for (int t = 1; t <= coatings; ++t) {
            // Row n was left out of the raising, so its old sums are cleared before the raised
            // rows are added.
            for (int c = 1; c <= Totals::classes; ++c) totals(n, c, Totals::weight, j, t) = 0;
            for (int32_t i = 1; i < n; ++i) {
                double sum = 0;
                // Summing the rounded cells keeps the printed figures adding up: 50 and 50 at 3
                // percent become 51 and 51, total 102, where 100 raised directly would give 103.
                for (int c = 1; c < Totals::allclasses; ++c) sum += totals(i, c, Totals::weight, j, t);
                totals(i, Totals::allclasses, Totals::weight, j, t) = sum;
                for (int c = 1; c <= Totals::classes; ++c)
                    totals(n, c, Totals::weight, j, t) += totals(i, c, Totals::weight, j, t);
            }
        }
}

}  // namespace printing
