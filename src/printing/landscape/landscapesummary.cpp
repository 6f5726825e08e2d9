// The weight summary on page 1 of every landscape copy: pieces, weight
// and optionally lines per size, split into heavy bent, light bent,
// straight, optionally stock lengths, and total; a Mesh Total row and the
// TOTALS row, the totals in pounds for a metric job printed in kilograms,
// the note line and the threading and labour line. A summary longer than
// the page goes on on the next page under "(Continued) ".
#include <cmath>
#include <string>

#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/weights.h"
#include "printing/landscape/landscapebarlist.h"
#include "printing/landscape/landscapeprint.h"
#include "printing/core/printprimitives.h"
#include "tools/fields/linetexts.h"

namespace printing {

namespace {

using Totals = bending::Weighttotalsarray;

app::PrintingState& page() { return app::state().printing; }

// Takes its text by value, since printxyshifted may trim the variable it is given, and passes the
// drawing flag on so that a counting pass prints nothing.
void textat(std::string text, double column, double row, bool right = false) {
    int16_t align = right ? -1 : 0;
    printxyshifted(page().landscapedrawing ? -1 : 0, text, column, row, align);
}

double totalat(const Totals& totals, int32_t m, int c, int q, int t) {
    // A size or coating outside the array counts as 0, so callers may ask without checking; class
    // and quantity are not checked.
    if (m < 1 || m > totals.items() || t < 1 || t > totals.coatings()) return 0;
    return totals(m, c, q, 1, t);
}

}  // namespace

// Nudges column j of group k, in tenths of an inch. Headings and cells add the same value, which
// keeps them aligned. In group 1 the lines column would stand at 15 + 2 x 8 = 31; it moves to 29
// without stock and to 26 with it.
double Landscapebarlistprintout::landscapesummaryshift(int k, int j) const {
    const bool stock = app::state().settings.opt545;
    if (j == 3) {
        if (!stock) return -2;
        return k <= 3 ? -5 : k == 4 ? -6 : -4;
    }
    if (j == 2 && k == 4 && stock) return -1;
    return 0;
}

// Prints the title, the group names and the column names, one list line each. lineonpage rises by
// one and summaryrow by two each time, because a line is two rows. columnstep and linesoption must
// be set before.
void Landscapebarlistprintout::landscapesummaryheading() {
    app::PrintingState& p = page();
    const app::State& s = app::state();
    const bool stock = s.settings.opt545;
    ++p.lineonpage;
    double left = 0, right = 100;
    printlandscaperowgrid(app::cint(landscaperow()), left, right, 0);
    // Kilograms are printed for a metric job left unconverted or an imperial one converted; in the
    // other two cases the unit is pounds.
    const bool kilograms = s.core.lengthmetric != p.convertweights;
    std::string title;
    if (kilograms) {
        title = "METRIC WEIGHT SUMMARY (KG)";
    } else if (s.settings.opt150) {
        const int32_t items = totals.grandtotal();
        double total = totalat(totals, items, Totals::allclasses, Totals::weight, 1);
        // A metric job gets here only with weights converted, so its kilogram total is scaled:
        // 1000 becomes 2204.6 and prints as 2205.
        if (s.core.lengthmetric) total *= 2.2046;
        title = "WEIGHT SUMMARY (" + app::trimnulls(app::fitnumber(app::roundhalfeven(total), 7)) + " LBS)";
    } else {
        title = "WEIGHT SUMMARY (LBS)";
    }
    if (continued) title = "(Continued) " + title;
    summaryrow += 2;
    textat(title, 37, landscaperow());

    ++p.lineonpage;
    summaryrow += 2;
    const int n = stock ? 5 : 4;
    const char* headings[] = {"HEAVY BENT", " LIGHT BENT", "  STRAIGHT", stock ? "   STOCK" : "   TOTAL", "   TOTAL"};
    for (int k = 1; k <= n; ++k) textat(headings[k - 1], 13 + (k - 1) * columnstep, landscaperow());
    printlandscapeinfobox(app::cint(landscaperow()), 0, 100);

    ++p.lineonpage;
    summaryrow += 2;
    textat("SIZE", 1, landscaperow());
    const char* subheadings[] = {"Qty", "Weight", stock ? "Lin" : "Lines"};
    for (int k = 1; k <= n; ++k)
        for (int j = 1; j <= (linesoption ? 3 : 2); ++j)
            textat(subheadings[j - 1], 15 + (k - 1) * columnstep + (j - 1) * 8 + landscapesummaryshift(k, j),
                   landscaperow(), true);
    printlandscapeinfobox(app::cint(landscaperow()), 0, 100);
}

double Landscapebarlistprintout::summarycellvalue(int32_t m, int t, int k, int j, double factor) const {
    const app::SettingsState& settings = app::state().settings;
    const bool stock = settings.opt545;
    const int q = j == 1 ? Totals::pieces : j == 2 ? Totals::weight : Totals::linecount;
    // Only weights are scaled; piece and line counts pass unchanged.
    const double f = q == Totals::weight ? factor : 1.0;
    const double stockvalue = app::roundhalfeven(f * totalat(stocktotals, m, Totals::allclasses, q, t));
    if (stock && k == 4) return stockvalue;
    const int cls = k == 1 ? Totals::heavybent : k == 2 ? Totals::lightbent : k == 3 ? Totals::straight
                                                                                    : Totals::allclasses;
    double value = totalat(totals, m, cls, q, t);
    // Under this setting the stockmill class is added to the straight group, before rounding.
    if (settings.opt535 && cls == Totals::straight) value += totalat(totals, m, Totals::stockmill, q, t);
    value = app::roundhalfeven(f * value);
    // Both figures are rounded before the subtraction, so the printed straight and stock add up to
    // the rounded straight total: 100.4 and 30.6 give 100 - 31 = 69.
    if (stock && cls == Totals::straight) value -= stockvalue;
    return value;
}

void Landscapebarlistprintout::summarycells(int32_t m, int t, int lastj, double factor) {
    const int n = app::state().settings.opt545 ? 5 : 4;
    for (int k = 1; k <= n; ++k)
        for (int j = 1; j <= lastj; ++j) {
            const double value = summarycellvalue(m, t, k, j, factor);
            if (value > 0)
                textat(app::fitnumber(value, 7), 15 + (k - 1) * columnstep + (j - 1) * 8 + landscapesummaryshift(k, j),
                       landscaperow(), true);
        }
}

std::string Landscapebarlistprintout::summarysizelabel(int32_t m, int t) const {
    const app::State& s = app::state();
    const app::PrintingState& p = s.printing;
    // The grand total row has to return before the material table is read below.
    if (m == totals.grandtotal()) return "TOTALS";
    std::string d1, d2, d3;
    app::sizedescriptiontexts(m, call.grade, d1, d2, d3);
    d1 = app::trimnulls(d1);
    d2 = app::trimnulls(d2);
    d3 = app::trimnulls(d3);
    std::string label = d2;
    const app::Materialrecord& material = s.core.materialtable[static_cast<std::size_t>(m)];
    if (app::trimnulls(material.category.raw()) == "R") {
        if (app::ismetricsize(material.mat6.raw())) {
            label = app::sametext(d1, d2) ? d1 + " Smooth" : d2;
        } else if (s.settings.opt144 && p.convertlengths && s.core.lengthmetric && s.core.sizesoftmetric) {
            label = "#" + app::trimnulls(
                              app::strnumber(app::sizeasimperial(static_cast<double>(app::barsizenumber(d1)))));
        } else if (app::uppercase(d2).find('G') != std::string::npos) {
            label = app::trimnulls(app::sizetoprinttext(d1));
            // The grade is added only when the release has none of its own and the label does not
            // show it yet: "#5" with d3 "60" becomes "#5 Gr 60".
            if (app::isblank(call.grade) && !d3.empty() && label.find(d3) == std::string::npos)
                label += " Gr " + d3;
        }
    }
    label = app::trimnulls(label);
    // Coating 1 adds nothing; higher ones append their code after an underscore unless it is
    // blank.
    if (t > 1) {
        const std::string code = app::coatingcode(static_cast<int16_t>(t));
        if (!app::isblank(code)) label = app::stripmmsuffix(label) + "_" + code;
    }
    return label;
}

// Takes the same path when counting and when printing: the drawing calls test the flag themselves,
// while lineonpage and summaryrow move either way, so the counted length matches the printed one.
// The grand total is the last item and so closes the table.
void Landscapebarlistprintout::landscapeweightsummary() {
    app::PrintingState& p = page();
    const app::State& s = app::state();
    const bool stock = s.settings.opt545;
    landscapesummaryheading();
    const int32_t items = totals.grandtotal();
    const int lastj = linesoption ? 3 : 2;
    for (int32_t m = 1; m <= items; ++m) {
        int first = 1, last = 1;
        // With totals kept by coating and this setting on, a size can get a row for each of
        // coatings 2 to 12; the grand total still uses coating 1.
        if (totals.coatings() == Totals::manycoatings && s.settings.opt535 && m < items) first = 2, last = 12;
        for (int t = first; t <= last; ++t) {
            if (m != items) {
                // Items without pieces get no row, and those that are not rebar need setting 534.
                if (totalat(totals, m, Totals::allclasses, Totals::pieces, t) <= 0) continue;
                const std::string name = s.core.materialtable[static_cast<std::size_t>(m)].mat6.raw();
                if (!app::isrebarsize(name) && !s.settings.opt534) continue;
            }
            // The mesh row comes just ahead of TOTALS, and only when there is mesh weight to show.
            if (m == items && s.settings.opt463 && meshweighttotal > 0) {
                ++p.lineonpage;
                summaryrow += 2;
                textat("Mesh Total", 1, landscaperow());
                textat(app::fitnumber(app::roundhalfeven(p.weightfactor * meshweighttotal), 7), stock ? 91 : 92,
                       landscaperow(), true);
                printlandscapeinfobox(app::cint(landscaperow()), 0, 100);
            }
            ++p.lineonpage;
            summaryrow += 2;
            textat(summarysizelabel(m, t), 1, landscaperow());
            summarycells(m, t, lastj, p.weightfactor);
            // Linear feet show only for sizes marked F that have straight pieces, and only on the
            // row of the first coating tried.
            if (t == first && m < items && summarycellvalue(m, t, 3, 1, p.weightfactor) > 0 &&
                app::trimnulls(s.core.materialtable[static_cast<std::size_t>(m)].wtfactor.raw()) == "F") {
                const double feet = totalat(totals, m, Totals::allclasses, Totals::feet, t);
                if (feet != 0) {
                    const std::string text =
                        std::string(8, ' ') + app::formatvalue(app::trimnulls(app::strnumber(feet)), "#####.0");
                    textat(text.substr(text.size() - 8) + " LnFt.", 40 + 2 * columnstep, landscaperow(), true);
                }
            }
            printlandscapeinfobox(app::cint(landscaperow()), 0, 100);
            if (p.lineonpage >= rowsperpage) {
                // A full page restarts the line count, and the new heading raises it to 3. The
                // sheet is turned only while drawing, but the counters change in both passes.
                summaryrow = -4 - p.toprows;
                p.lineonpage = 0;
                if (p.landscapedrawing) printnewpage(pagenumber);
                continued = true;
                landscapesummaryheading();
            }
        }
    }

    if (s.core.lengthmetric && !p.convertweights && !s.settings.opt330) {
        p.lineonpage = static_cast<int16_t>(p.lineonpage + 2);
        double left = 0, right = 100;
        printlandscaperowgrid(app::cint(landscaperow()), left, right, 0);
        textat("IMPERIAL WEIGHT SUMMARY (LBS)", 37, landscaperow());
        ++p.lineonpage;
        textat("TOTALS", 1, landscaperow());
        // The stored totals are in kilograms here, so 2.2046 is passed in place of weightfactor:
        // 500 prints as 1102. The 2 leaves out the lines column.
        summarycells(items, 1, 2, 2.2046);
        printlandscapeinfobox(app::cint(landscaperow()), 0, 100);
    }
    landscapetotalnote();
    p.lineonpage = static_cast<int16_t>(p.lineonpage + 2);
    // Going down two lines moves four rows and the text prints three above that, one row under the
    // position landscapetotalnote left. Lines are indexed from 1, hence size minus one as the
    // last.
    textat(tools::threadinglabortext(lines, 1, static_cast<int32_t>(lines.size()) - 1), 1, landscaperow() - 3);
}

}  // namespace printing
