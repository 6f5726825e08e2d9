// The totals chart of the detailing sheets: pieces and weight by size (and
// coating) for all, straight, light bent and heavy bent bars, the cut
// sheet's stock-length group and percentages, on a page of its own or at
// the foot of the only page of a short list; and the page-one question.
#include <cmath>
#include <string>

#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistboxes.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/detailingsheets/detailinglistsideblocks.h"
#include "printing/detailinglist/detailinglisttexts.h"
#include "printing/core/fvsp.h"

namespace printing {

using bending::Weighttotalsarray;

namespace {

// An entry of a table that may not hold the material or coating (the
// stock table outside the stock layout) reads 0.
double entry(const Weighttotalsarray& t, int32_t m, int cls, int kind, int coating) {
    // Only the upper bound of coating is tested, so callers must start at 1. A table with fewer
    // coatings than the one the rows are built from still gives 0 and not a read past its end.
    if (m < 1 || m > t.items() || coating > t.coatings()) return 0;
    return t(m, cls, kind, Weighttotalsarray::alllines, coating);
}

// Settings line 611 answers the page-one question: its first letter,
// "Y" or "N"; anything else asks.
std::string pageonesetting() {
    // The value begins after the first 40 characters, so a line of 40 or fewer holds none. Both
    // size tests must come before the read. The empty result they give matches neither letter and
    // therefore leads to the question; "yes" and "Y" both give "Y".
    const auto& lines = app::state().settings.parmslines;
    if (lines.size() <= 611 || lines[611].size() <= 40) return "";
    const std::string value = app::uppercase(app::trimnulls(lines[611].substr(40)));
    return value.substr(0, 1);
}

// Tenths of a percent of part in whole, rounded as the chart rounds them.
double permille(double part, double whole) { return std::floor((part / whole + 0.0005) * 1000); }

// The text centred on the column in the layout's font.
void centredheading(const std::string& text, double centre, double row) {
    // The font has to be set before TextWidth measures, since the width depends on it. Dividing by
    // 144 turns the width into columns, and half of that is taken off the centre to find the left
    // edge.
    const app::SettingsState& v = app::state().settings;
    platform::Printer& s = printsurface();
    s.setFontName(v.barlistfontname);
    s.setFontSize(static_cast<float>(v.barlistfontsize));
    std::string copy = text;
    int16_t left = 0;
    dlprintxy(copy, centre - s.TextWidth(text) / 144 / 2, row, left);
}

// A value of the chart: a negative value is a percentage in tenths.
void printchartvalue(double value, double column, double row) {
    // A zero leaves its cell blank. The sign only marks the kind of value and is never printed:
    // -667 is written as 667, and the point set before the last digit makes it 66.7, while -5
    // becomes .5.
    if (value == 0) return;
    std::string text = app::fitnumber(std::abs(value), 7);
    if (value < 0 && !text.empty()) text.insert(text.size() - 1, ".");
    int16_t right = -1;
    dlprintxy(text, column, row, right);
}

}  // namespace

// Decides, before the chart is drawn, whether it goes at the foot of page one, and leaves
// chartfootrow, totalschartrows and totalsonpageone for printtotalschart. An early return does not
// touch totalsonpageone. The break-out step comes first because chartrowcount depends on
// breakoutbymaterial.
void Detailinglistprintout::checktotalsonpageone() {
    askbreakoutbymaterial();
    const app::State& st = app::state();
    const app::PrintingState& p = st.printing;
    const app::SettingsState& v = st.settings;
    // The lines count from index 1, so the size is one more than their number.
    const int32_t lines = static_cast<int32_t>(printlines.size()) - 1;
    const bool applies = lines <= 20 && !p.dettotalspageonly && !hideweights && !nototalschart &&
                         !landscapeplacing() && !bendingdetails() && !labellist() && !varystraight() && !v.opt039 &&
                         (cutsheet() || tabloid() || legal());
    if (!applies) return;
    computedltotals();
    totalschartrows = chartrowcount(dltotals, breakoutbymaterial);
    // The commas put all three assignments under the one condition. On a cut sheet with 5 lines
    // and a chart of 6 rows, totalschartrows becomes 9, and 5 + 9 = 14 stays below 20, so the
    // chart fits. The extra rows are part of the sum tested below and also move the chart's start
    // up.
    if (cutsheet()) chartfootrow = pagerows - 8, onepagelimit = 20, totalschartrows += 3;
    if (legal()) chartfootrow = pagerows - 12, onepagelimit = 22, totalschartrows += 5;
    if (tabloid()) chartfootrow = pagerows - 4, onepagelimit = 31, totalschartrows += 5;
    fitsononepage = lines + totalschartrows < onepagelimit;
    if (!fitsononepage) return;
    const std::string line611 = pageonesetting();
    // "Y" includes the chart without asking, and "N" leaves totalsonpageone as it was. Otherwise
    // the user decides, with No as the default button.
    if (line611 == "Y") {
        totalsonpageone = true;
    } else if (line611 != "N") {
        const std::string crlf = "\r\n";
        totalsonpageone =
            platform::msgbox("For this particular Placement List, all barlines and totals can fit on one page." + crlf +
                                 crlf + "Would you like to include the Totals Chart on the one page?" + crlf + crlf,
                             platform::vbYesNo + platform::vbDefaultButton2,
                             "Include the Totals Chart on page one?") == platform::vbYes;
    }
}

void Detailinglistprintout::printmtrflags() { mtrflagsblock(); }

// Draws the headings and then a row for each size that has pieces, moving chartrow down as it
// goes. It reads dltotals and dlstocktotals as they stand and does not compute them itself. With
// opt039 the weight summary replaces the whole chart.
void Detailinglistprintout::printtotalschart() {
    const app::State& st = app::state();
    app::PrintingState& p = app::state().printing;
    const app::SettingsState& v = st.settings;
    if (v.opt039) {
        printweightsummary();
        return;
    }
    chartleft = legal() ? 10 * v.opt315 : tabloid() ? 10 * v.opt249 : 0;
    // A chart row takes two units, so the start lies twice the row count above the foot: 9 rows
    // begin 18 units above chartfootrow. This branch prints no page header because the chart
    // shares the page of the list.
    if (totalsonpageone) {
        chartrow = chartfootrow - 2 * totalschartrows;
    } else {
        printpageheader();
        chartrow = 0;
    }
    const bool stock = cutsheet() && v.opt595;
    const bool percent = stock && v.opt596;
    // The fifth heading is STOCK or REMARKS. REMARKS gets no figures, which is why valuegroups
    // stays at 4 unless the stock group is shown.
    const int groups = stock || tabloid() || legal() ? 5 : 4;
    const int valuegroups = stock ? 5 : 4;
    // Reads chartrow at the time of the call, so each step of chartrow moves all later output.
    auto row = [&] { return app::roundhalfeven(chartrow + p.dlrow); };
    auto narrow = [&](int g) { return stock && g >= 2; };
    // Groups are 23 columns wide, but with the stock group those from the second on shrink to 17
    // to make room for a fifth. The weight stands 12 columns after the pieces: group 3 has 66 and
    // 78 when wide, 57 and 69 when narrow, before chartleft is added.
    auto valuecolumn = [&](int g, int sub) {
        const double first = narrow(g) ? chartleft + 23 + (g - 1) * 17 : chartleft + 20 + (g - 1) * 23;
        return sub == 1 ? first : first + 12;
    };

    static const char* const headings[] = {"TOTAL", "STRAIGHT", "LIGHT BENT", "HEAVY BENT"};
    for (int g = 1; g <= groups; ++g) {
        const std::string heading = g <= 4 ? headings[g - 1] : stock ? "STOCK" : "REMARKS";
        const double centre = narrow(g) ? chartleft + 19 + (g - 0.5) * 17 : chartleft + 13 + (g - 0.5) * 23;
        centredheading(heading, centre, row());
    }
    dlchartrowbox(static_cast<int32_t>(row()), chartleft, p.dlrightcolumn);

    chartrow += 2;
    int16_t left = 0, right = -1;
    std::string size = "SIZE";
    dlprintxy(size, chartleft + 1, row(), left);
    for (int g = 1; g <= valuegroups; ++g) {
        // Group 1 keeps its quantity in the percentage layout; the later groups show their share
        // of it.
        std::string first = stock ? (percent && g >= 2 ? "%" : "QTY") : "PIECES", weight = "WEIGHT";
        dlprintxy(first, valuecolumn(g, 1), row(), right);
        dlprintxy(weight, valuecolumn(g, 2), row(), right);
    }
    dlchartrowbox(static_cast<int32_t>(row()), chartleft, p.dlrightcolumn);

    const Weighttotalsarray& t = dltotals;
    const Weighttotalsarray& s = dlstocktotals;
    const int32_t count = t.items();
    constexpr int P = Weighttotalsarray::pieces, W = Weighttotalsarray::weight, ALL = Weighttotalsarray::allclasses;
    const double factor = p.dlweightfactor;
    // Indexed by group number, so place 0 is a filler. Group 5 has no place here and must be
    // handled before classes[g] is read.
    static const int classes[] = {0, ALL, Weighttotalsarray::straight, Weighttotalsarray::lightbent,
                                  Weighttotalsarray::heavybent};
    for (int32_t m = 1; m <= count; ++m) {
        // The last index is the total row, which is never split. A split size runs through
        // coatings 2 and up, and an unsplit one takes coating 1.
        const bool split = breakoutbymaterial && t.coatings() >= Weighttotalsarray::manycoatings && m < count;
        for (int e = split ? 2 : 1; e <= (split ? Weighttotalsarray::manycoatings : 1); ++e) {
            if (entry(t, m, ALL, P, e) <= 0) continue;
            p.dlpagestarted = -1;
            chartrow += 2;
            std::string label;
            if (m < count) {
                // Inside this block s is the chart size and hides the stock table of the same
                // name.
                const Chartsize s = chartsize(m, gradetext);
                if (s.rebar && app::uppercase(s.longname).find('G') != std::string::npos)
                    label = app::sizelabel(s.sizetext) + " Gr " + s.grade;
                else
                    label = s.longname;
                label = appendcoatingcode(detsizetext(label, s.shortname), e);
            } else {
                // A second step of two units leaves an empty row above the total.
                chartrow += 2;
                label = "Total";
            }
            dlchartrowbox(static_cast<int32_t>(row()), chartleft, p.dlrightcolumn);
            dlprintxy(label, chartleft + 1, row(), left);

            const double total = entry(t, m, ALL, W, e);
            for (int g = 1; g <= valuegroups; ++g) {
                double pieces = 0, weight = 0;
                if (g == 5) {
                    pieces = app::roundhalfeven(entry(s, m, ALL, P, e));
                    weight = app::roundhalfeven(entry(s, m, ALL, W, e) * factor);
                } else if (g == 2 && stock) {
                    // Straight bars counted in the stock group are taken out here, so that they do
                    // not appear in both groups. The difference is formed first and rounded once.
                    pieces = app::roundhalfeven(entry(t, m, Weighttotalsarray::straight, P, e) -
                                                entry(s, m, Weighttotalsarray::straight, P, e));
                    weight = app::roundhalfeven((entry(t, m, Weighttotalsarray::straight, W, e) -
                                                 entry(s, m, Weighttotalsarray::straight, W, e)) *
                                                factor);
                } else {
                    pieces = app::roundhalfeven(entry(t, m, classes[g], P, e));
                    weight = app::roundhalfeven(entry(t, m, classes[g], W, e) * factor);
                }
                // The share replaces the piece count while the weight cell keeps its weight.
                // Shares are formed from the unrounded table entries.
                if (percent && g >= 2 && pieces >= 1) {
                    double share = 0;
                    if (g == 2) {
                        const double totalpieces = entry(t, m, ALL, P, e);
                        if (total > 0) {
                            share = permille(entry(t, m, Weighttotalsarray::straight, W, e) -
                                                 entry(s, m, Weighttotalsarray::straight, W, e),
                                             total);
                            // A share too small to round to a tenth is raised to one tenth, as a
                            // zero would leave the cell blank: 1 in 4000 gives 0.75, floors to 0
                            // and prints as .1.
                            if (share == 0) share = 1;
                        } else if (totalpieces > 0) {
                            share = permille(entry(t, m, Weighttotalsarray::straight, P, e), totalpieces);
                        }
                    } else if (g == 5) {
                        // No minimum applies to stock, so a share that rounds to 0 leaves its cell
                        // blank.
                        if (total > 0) share = permille(entry(s, m, ALL, W, e), total);
                    } else {
                        if (total > 0) share = permille(entry(t, m, classes[g], W, e), total);
                        if (share == 0) share = 1;
                    }
                    // The minus sign tells printchartvalue to print a percentage.
                    pieces = -share;
                }
                printchartvalue(pieces, valuecolumn(g, 1), row());
                printchartvalue(weight, valuecolumn(g, 2), row());
            }
        }
    }

    if (v.opt556) printmtrflags();
    printtotalsnotes();
    // The flag is up for this one footer and must come down again, or later footers would see it
    // too.
    totalspagefooter = true;
    printpagefooter();
    totalspagefooter = false;
}

}  // namespace printing
