// The weight summary of the detailing sheets with settings line 39: pieces
// and weight by size for bent, straight and all bars with the stock item
// numbers and the release grade, the page footer, and the shipping record
// (mill-test-report flags, receipt notice, "DATE SHIPPED", the colour-code
// grid).
#include <string>

#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistboxes.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/detailingsheets/detailinglistsideblocks.h"
#include "printing/detailinglist/detailinglisttexts.h"
#include "printing/core/fvsp.h"
#include "printing/core/printxyfont.h"

namespace printing {

using bending::Weighttotalsarray;

namespace {

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The grade heading in the printed size system: 60 and 420 are the same
// grade under imperial and metric names.
std::string gradeheading() {
    const app::State& st = app::state();
    const std::string grade = st.core.currentrelease.grade.text();
    if (grade.empty()) return "";
    const bool imperialsizes = st.core.sizeimperial;
    // Converted output shows the grade of the other system: with imperial sizes 60 turns into 420,
    // and with metric sizes 420 turns into 60. Without conversion, only a 60 on metric sizes is
    // rewritten. The tests look for the digits anywhere in the grade text.
    if (st.printing.dlconvertunits) {
        std::string heading = "GRADE: " + grade;
        if (contains(grade, "60") && imperialsizes) heading = "GRADE: 420";
        if (contains(grade, "420") && !imperialsizes) heading = "GRADE: 60";
        return heading;
    }
    return contains(grade, "60") && !imperialsizes ? "GRADE: 420" : "GRADE: " + grade;
}

}  // namespace

// Stands in for the totals chart and always starts its own page. It reads coating 1 throughout, so
// coatings are not broken out. The shipping record sits at fixed rows near the foot and does not
// move with the number of sizes.
void Detailinglistprintout::printweightsummary() {
    const app::State& st = app::state();
    app::PrintingState& p = app::state().printing;
    platform::Printer& s = printsurface();
    printpageheader();

    Weighttotalsarray& t = dltotals;
    const int32_t count = t.items();
    constexpr int P = Weighttotalsarray::pieces, W = Weighttotalsarray::weight, A = Weighttotalsarray::alllines;
    for (int32_t m = 1; m <= count; ++m)
        for (int measure : {P, W}) {
            // The summary has a single bent group, so light bent is folded into heavy bent in the
            // shared table: 12 heavy and 30 light become 42 and 0. Since light is cleared, a
            // second run adds nothing, but later readers of dltotals see the merged figures.
            t(m, Weighttotalsarray::heavybent, measure, A, 1) += t(m, Weighttotalsarray::lightbent, measure, A, 1);
            t(m, Weighttotalsarray::lightbent, measure, A, 1) = 0;
        }

    int16_t left = 0, right = -1;
    auto row = [&] { return app::roundhalfeven(chartrow + p.dlrow); };
    chartrow = 0;
    dlrowboxclosed(static_cast<int32_t>(app::roundhalfeven(p.dlrow)), 0, p.dlrightcolumn);
    // The title follows the printed unit, not the stored one: metric lengths left alone and
    // imperial lengths converted both print in kilograms.
    const bool metric = (st.core.lengthmetric && !p.dlconvertunits) || (st.core.lengthimperial && p.dlconvertunits);
    std::string title = metric ? "METRIC WEIGHT SUMMARY (KG)" : "IMPERIAL WEIGHT SUMMARY (LBS)";
    dlprintxy(title, 38, row(), left);

    chartrow = 2;
    static const char* const headings[] = {"BENT", "STRAIGHT", "TOTAL", "ITEM NUMBER"};
    for (int g = 1; g <= 4; ++g) {
        std::string heading = headings[g - 1];
        s.setFontName(st.settings.barlistfontname);
        s.setFontSize(static_cast<float>(st.settings.barlistfontsize));
        // Centres the heading on its group, at 24.5 for the first and 93.5 for the fourth. The
        // font is set beforehand because the width is measured in it.
        dlprintxy(heading, (g - 0.5) * 23 + 13 - s.TextWidth(heading) / 144 / 2, row(), left);
    }
    dlchartrowbox(static_cast<int32_t>(row()), 0, p.dlrightcolumn);

    chartrow = 4;
    std::string size = "SIZE";
    dlprintxy(size, 1, row(), left);
    for (int g = 1; g <= 3; ++g) {
        std::string pieces = "PIECES", weight = "WEIGHT";
        // The three groups end their figures at columns 20 and 32, 43 and 55, 66 and 78; the data
        // rows below use the same positions.
        dlprintxy(pieces, 20 + (g - 1) * 23, row(), right);
        dlprintxy(weight, 32 + (g - 1) * 23, row(), right);
    }
    std::string none, grade = gradeheading();
    dlprintxy(none, 76, row(), left);
    dlprintxy(grade, 88, row(), left);
    dlchartrowbox(static_cast<int32_t>(row()), 0, p.dlrightcolumn);

    // Heavy bent comes first under the heading BENT because it now holds both bent classes.
    static const int classes[] = {Weighttotalsarray::heavybent, Weighttotalsarray::straight,
                                  Weighttotalsarray::allclasses};
    const std::string releasegrade = st.core.currentrelease.grade.text();
    for (int32_t m = 1; m <= count; ++m) {
        if (t(m, Weighttotalsarray::allclasses, P, A, 1) <= 0) continue;
        p.dlpagestarted = -1;
        chartrow += 2;
        std::string label;
        if (m < count) {
            // In this block s is the chart size and hides the printer.
            const Chartsize s = chartsize(m, gradetext);
            if (s.rebar) {
                // The order of the tests matters: a metric short name wins over the release grade,
                // and the size's own grade is shown only when the release has none.
                if (app::ismetricsize(s.shortname))
                    label = s.sizetext + "  SMOOTH";
                else if (!releasegrade.empty())
                    label = app::sizelabel(s.sizetext) + "   REBAR";
                else if (contains(app::uppercase(s.longname), "G"))
                    label = app::sizelabel(s.sizetext) + " Gr " + s.grade;
                else
                    label = s.longname;
            } else {
                label = s.longname;
            }
            label = detsizetext(label, s.shortname);
        } else {
            chartrow += 2;
            label = "Total";
        }
        dlchartrowbox(static_cast<int32_t>(row()), 0, p.dlrightcolumn);
        // Tested after detsizetext, which may have changed the label. Labels with REBAR end at
        // column 10, so that the word lines up under sizes of different length; the others start
        // at column 1.
        if (contains(label, "REBAR") && !contains(label, "mm"))
            dlprintxy(label, 10, row(), right);
        else
            dlprintxy(label, 1, row(), left);
        for (int g = 1; g <= 3; ++g) {
            // Rounding comes before the test for less than 1, so a weight of 0.4 leaves its cell
            // blank and 0.6 prints as 1.
            const double values[] = {app::roundhalfeven(t(m, classes[g - 1], P, A, 1)),
                                     app::roundhalfeven(p.dlweightfactor * t(m, classes[g - 1], W, A, 1))};
            for (int sub = 0; sub < 2; ++sub) {
                if (values[sub] < 1) continue;
                std::string text = app::fitnumber(values[sub], 7);
                dlprintxy(text, 20 + (g - 1) * 23 + sub * 12, row(), right);
            }
        }
        std::string item;
        stockitemtable(item, m);
        if (m < count && !app::isblank(item)) {
            // Up to 20 characters start under the grade heading at column 88. Texts of 21 to 25
            // start further left at 83.5 to gain room, and longer ones go through printxyfont from
            // column 83.
            if (item.size() < 21)
                dlprintxy(item, 88, row(), left);
            else if (item.size() < 26)
                dlprintxy(item, 83.5, row(), left);
            else
                printxyfont(item, 83, row(), left, 0, 0, 0, 9, 0);
        }
    }

    totalspagefooter = true;
    printpagefooter();
    totalspagefooter = false;
    printmtrflags();
    // With fewer than two header lines the notice gets an empty text, which avoids a read past the
    // end.
    receiptnoticeblock(headerlines.size() > 1 ? headerlines[1] : std::string());
    std::string shipped = "DATE SHIPPED";
    dlprintxy(shipped, 80, 55 - 2 * 1.2, left);
    dlrowboxclosed(52, 93, p.dlrightcolumn);
    // Seven rows, two units apart. Rows 50 and 52 get one box 30 columns wide, and the five below
    // get nine boxes of 3.75, the last starting at 30 and ending at 33.75.
    for (int32_t r = 50; r <= 62; r += 2) {
        colourcodeblock(r, 0);
        if (r <= 52) {
            dlrowboxclosed(r, 0, 30);
        } else {
            for (int k = 1; k <= 9; ++k) dlrowboxclosed(r, (k - 1) * 3.75, 3.75);
        }
    }
}

}  // namespace printing
