// The portrait bar list's weight summary: the weight totals of the
// printable lines with scrap added, then a table of pieces and weights by
// size and bend class (total, straight, light bent, heavy bent), a totals
// row and, for a metric job printed in kilograms, the totals in pounds.
#include <cmath>
#include <string>

#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "app/units/coatings.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/accessorylines.h"
#include "bending/weights/weighttotals.h"
#include "exchange/estimatingprint.h"
#include "printing/barlist/barlistpage.h"
#include "printing/barlist/printbarlist.h"
#include "printing/shoplists/scrapweights.h"

namespace printing {

namespace {

using Totals = bending::Weighttotalsarray;

app::PrintingState& page() { return app::state().printing; }

void at(std::string text, double column, int16_t row, bool right = false) {
    int16_t align = right ? 1 : 0;
    printxybarlist(text, column, row, align);
}

void framedtitle(const std::string& title, int16_t row) {
    double left = 0, right = 76;
    printrowgrid(row, left, right, 0);
    at(title, 28, row);
}

// Heading, class, Qty column and Weight column of the four table columns.
struct Summarycolumn {
    const char* heading;
    int cls;
};
constexpr Summarycolumn summarycolumns[4] = {{"        TOTAL           ", Totals::allclasses},
                                             {"        STRAIGHT        ", Totals::straight},
                                             {"       LIGHT BENT       ", Totals::lightbent},
                                             {"        HEAVY BENT      ", Totals::heavybent}};
// The four Qty columns end at 15, 32, 49 and 66, and the weights 8 further at 23, 40, 57 and 74,
// inside the frame's right edge at 76.
double qtycolumn(int k) { return 15 + 17 * k; }
double weightcolumn(int k) { return qtycolumn(k) + 8; }

// Prints the row's cells; true when the TOTAL weight cell was printed.
bool summarycells(const Totals& totals, int32_t item, int coating, double factor, int16_t row) {
    bool totalweight = false;
    for (int k = 0; k < 4; ++k) {
        // Rounding comes before the test, so 0.4 counts as nothing and its cell stays empty. In
        // the default rounding mode halves go to the even number: 2.5 becomes 2.
        const double qty = std::nearbyint(totals(item, summarycolumns[k].cls, Totals::pieces, 1, coating));
        const double weight =
            std::nearbyint(factor * totals(item, summarycolumns[k].cls, Totals::weight, 1, coating));
        if (qty > 0) at(app::fitnumber(qty, 7), qtycolumn(k), row, true);
        if (weight > 0) {
            at(app::fitnumber(weight, 7), weightcolumn(k), row, true);
            if (k == 0) totalweight = true;
        }
    }
    return totalweight;
}

}  // namespace

// The totals are worked out first because the table and its size labels read them from the totals
// member.
void Barlistprintout::weightsummary() {
    page().barlistcalls.push_back("weight summary");
    summaryweighttotals();
    portraitweightsummary();
}

// Fills totals and adds scrap. When opt380 is set in style 1, 2 or 5, the totals are also kept
// apart by coating, which needs a temporary change of the program's modes and report flags.
void Barlistprintout::summaryweighttotals() {
    app::State& s = app::state();
    app::PrintingState& p = page();
    coatingsplit = s.settings.opt380 && (p.barliststyle == 1 || p.barliststyle == 2 || p.barliststyle == 5);
    if (!coatingsplit) {
        bending::weighttotalsall(lines, totals, false);
        addscraptoweights(totals);
        return;
    }
    // The modes and flags go back as they were: the run may be outside
    // bar-listing mode, and forcing it on would change later checks.
    const bool barlisting = s.core.modebarlisting, estimating = s.core.modeestimating;
    const int16_t flag1 = p.reportmodeflag1, flag2 = p.reportmodeflag2, flag3 = p.reportmodeflag3;
    s.core.modebarlisting = false;
    s.core.modeestimating = true;
    p.reportmodeflag1 = p.reportmodeflag2 = p.reportmodeflag3 = 1;
    bending::weighttotalsall(lines, totals, false);
    // The order matters: scrap is added with flag 3 back at its own value while flags 1 and 2 are
    // still raised and the estimating mode still holds.
    p.reportmodeflag3 = flag3;
    addscraptoweights(totals);
    p.reportmodeflag1 = flag1;
    p.reportmodeflag2 = flag2;
    s.core.modebarlisting = barlisting;
    s.core.modeestimating = estimating;
}

// Builds the text of the SIZE column. The grand total index gives "TOTALS", and an index outside
// the material table gives an empty label.
std::string Barlistprintout::summarysizelabel(int32_t item, int coating) const {
    const app::State& s = app::state();
    const app::PrintingState& p = s.printing;
    if (item == totals.grandtotal()) return "TOTALS";
    std::string label;
    if (item >= 1 && static_cast<std::size_t>(item) < s.core.materialtable.size()) {
        const app::Materialrecord& m = s.core.materialtable[static_cast<std::size_t>(item)];
        const std::string name = m.mat6.raw();
        std::string d1, d2, d3;
        app::sizedescriptions(name, grade, d1, d2, d3);
        d1 = app::trimnulls(d1);
        d2 = app::trimnulls(d2);
        d3 = app::trimnulls(d3);
        label = d2;
        // The size rules below apply to category "R"; other materials keep their second
        // description.
        if (app::trimnulls(m.category.raw()) == "R") {
            if (app::ismetricsize(name)) {
                // When both descriptions agree the size is marked "Smooth"; otherwise the second
                // one is used.
                label = app::sametext(d1, d2) ? d1 + " Smooth" : d2;
            } else if (s.settings.opt144 && p.convertlengths && s.core.lengthmetric && s.core.sizesoftmetric) {
                // The conversion writes its result into label. If it reports failure, the label is
                // built from the bar number with "#" in front.
                if (!app::sizetextasimperial(d1, label))
                    label = "#" + app::numbertext(app::sizeasimperial(static_cast<double>(app::barsizenumber(d1))));
            } else if (app::uppercase(d2).find('G') != std::string::npos) {
                label = app::trimnulls(app::sizetoprinttext(d1));
                // The grade is added here only when the job has none of its own.
                if (app::isblank(grade)) label += " Gr " + d3;
            }
        }
    }
    // The coating code follows the bare size, so a trailing mm is taken off first. Index 1 is the
    // figure not split by coating and gets no code.
    if (coatingsplit && coating > 1) label = app::stripmmsuffix(label) + app::coatingcode(static_cast<int16_t>(coating));
    return app::trimnulls(label);
}

// Draws the table from the finished totals. r counts rows from the top of the table and toprows is
// added to get the row on the page, so a page change or a shift of the whole table touches toprows
// and r, not the drawing calls.
void Barlistprintout::portraitweightsummary() {
    const app::State& s = app::state();
    app::PrintingState& p = page();
    scheduletitle.clear();
    pageheader();
    // With toprows 10 the title stands at row 8, the headings at 10 and SIZE at 12. Style 3 begins
    // seven rows lower.
    int16_t r = p.barliststyle == 3 ? 5 : -2;
    // On a totals-only page the whole table moves ten rows down.
    if (p.bltotalspageonly) p.toprows = static_cast<int16_t>(p.toprows + 10);
    // True when exactly one of the two holds: a metric job left unconverted, or an imperial one
    // with converted weights.
    const bool kilograms = s.core.lengthmetric != p.convertweights;
    framedtitle(kilograms ? "METRIC WEIGHT SUMMARY (KG)" : "IMPERIAL WEIGHT SUMMARY (LBS)",
                static_cast<int16_t>(r + p.toprows));

    r = p.barliststyle == 3 ? static_cast<int16_t>(r + 2) : 0;
    int16_t row = static_cast<int16_t>(r + p.toprows);
    for (int k = 0; k < 4; ++k) at(summarycolumns[k].heading, 23 + 17 * k, row, true);
    printweightrowgrid(row, 0, 76);
    r = static_cast<int16_t>(r + 2);
    row = static_cast<int16_t>(r + p.toprows);
    at("SIZE", 1, row);
    for (int k = 0; k < 4; ++k) {
        at("Qty", qtycolumn(k), row, true);
        at("Weight", weightcolumn(k), row, true);
    }
    printweightrowgrid(row, 0, 76);

    const int32_t n = totals.grandtotal();
    for (int32_t item = 1; item <= n; ++item) {
        // With a split, sizes run over coatings 2 to the smaller of the two limits, so four
        // coatings give 2, 3 and 4. The totals row, and all rows without a split, use index 1
        // alone.
        const int last = coatingsplit && item < n ? std::min(totals.coatings(), Totals::manycoatings) : 1;
        const int first = coatingsplit && item < n ? 2 : 1;
        for (int t = first; t <= last; ++t) {
            // Skipped before r moves on, so an unused size leaves no gap.
            if (totals(item, Totals::allclasses, Totals::pieces, 1, t) <= 0) continue;
            p.pagelabelpending = true;
            r = static_cast<int16_t>(r + 2);
            row = static_cast<int16_t>(r + p.toprows);
            at(summarysizelabel(item, t), 1, row);
            const bool totalweight = summarycells(totals, item, t, p.weightfactor, row);
            // Linear feet go with materials whose weight factor is "F", on the first coating
            // index, and only where a TOTAL weight was printed.
            if (totalweight && t == first && item < n &&
                static_cast<std::size_t>(item) < s.core.materialtable.size() &&
                app::trimnulls(s.core.materialtable[static_cast<std::size_t>(item)].wtfactor.raw()) == "F" &&
                totals(item, Totals::allclasses, Totals::feet, 1, t) != 0) {
                std::string feet = std::string(8, ' ') +
                                   app::formatvalue(app::trimnulls(app::strnumber(
                                                        totals(item, Totals::allclasses, Totals::feet, 1, t))),
                                                    "#####.0");
                // The eight leading blanks and the cut to the last eight characters align the
                // number right: 123.5 gets three blanks before it.
                if (!p.countingpass) exchange::printtextatcell(feet.substr(feet.size() - 8) + " LnFt.", 48, row, false);
            }
            printweightrowgrid(row, 0, 76);
            // Tested after the row is drawn. On the new page r is 0 and toprows 10, so the next
            // row lands at 12.
            if (p.barliststyle == 5 && row >= pagelength) {
                printpagelabel();
                newpageunlesscounting(p.pagenumber);
                p.pagelabelpending = true;
                r = 0;
                p.toprows = 10;
            }
        }
    }

    // A metric job left in kilograms gets its grand total once more in pounds.
    if (s.core.lengthmetric && !p.convertweights) {
        r = static_cast<int16_t>(r + 6);
        framedtitle("IMPERIAL WEIGHT SUMMARY (LBS)", static_cast<int16_t>(r + p.toprows));
        if (n >= 1 && totals(n, Totals::allclasses, Totals::pieces, 1, 1) > 0) {
            p.pagelabelpending = true;
            r = static_cast<int16_t>(r + 2);
            row = static_cast<int16_t>(r + p.toprows);
            at("TOTALS", 1, row);
            // The factor 2.2046 takes the place of p.weightfactor, so a total of 1000 prints as
            // 2205.
            summarycells(totals, n, 1, 2.2046, row);
            printweightrowgrid(row, 0, 76);
        }
    }
    r = static_cast<int16_t>(r + 2);

    // Style 5 lists the accessory lines below the table, two rows apart.
    if (p.barliststyle == 5) {
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (!bending::isaccsizeline(lines[i])) continue;
            portraitlinevalues(static_cast<int32_t>(i));
            r = static_cast<int16_t>(r + 2);
            cellrow = static_cast<int16_t>(r + p.toprows);
            // cellrow was set by hand just above; the flag is up while compactrow prints there and
            // is dropped at once, so that other rows are not affected.
            fixedrow = true;
            compactrow(static_cast<int32_t>(i));
            fixedrow = false;
        }
    }
    closingnotes(r);
    // Records where the page's content ends, as a row on the page and not within the table.
    bodyrow = static_cast<int16_t>(r + p.toprows);
    printpagelabel();
}

}  // namespace printing
