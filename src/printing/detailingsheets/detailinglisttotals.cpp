// The detailing list's totals by size and class: the breakout-by-coating
// question, the totals of the printed lines, the coating codes of the row
// labels, the notes under a chart, and the shipping list totals page of
// the layouts that have no totals chart.
#include <string>

#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/language/numerictexts.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/lengths/barlistextremes.h"
#include "bending/weights/stockweights.h"
#include "bending/weights/weighttotals.h"
#include "platform/forms/ui.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistboxes.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/detailinglist/detailinglisttexts.h"
#include "printing/core/fvsp.h"

namespace printing {

using bending::Weighttotalsarray;

void Detailinglistprintout::askpageonetotals() { checktotalsonpageone(); }

// Asks at most once per call: the first line with a filled EP field raises the question, and its
// answer covers the whole list. When the option is off or no line has the field,
// breakoutbymaterial keeps its value. The answer must be in place before the totals are computed,
// since computedltotals branches on it.
void Detailinglistprintout::askbreakoutbymaterial() {
    if (!app::state().settings.opt585) return;
    for (std::size_t i = 1; i < printlines.size(); ++i) {
        if (printlines[i].ep.isblank()) continue;
        breakoutbymaterial =
            platform::msgbox("Break out the Totals Chart of this Placing List by Material (EP field),\r\n\r\nwhich "
                             "will print separate total lines per bar size for: black, epoxy, galvanized, etc ?",
                             platform::vbYesNo + platform::vbDefaultButton1,
                             "Placing List Totals: Breakout by Material (EP field)?") == platform::vbYes;
        return;
    }
}

void Detailinglistprintout::computetotals() { computedltotals(); }

// Fills dltotals and dlstocktotals afresh from the printed lines. The stock totals stay empty
// unless opt595 is on and the layout is a cut sheet.
void Detailinglistprintout::computedltotals() {
    app::CoreState& core = app::state().core;
    app::PrintingState& p = app::state().printing;
    auto compute = [&] {
        dltotals = Weighttotalsarray{};
        bending::weighttotalsall(printlines, dltotals, false);
        dlstocktotals = Weighttotalsarray{};
        if (app::state().settings.opt595 && cutsheet()) bending::weighttotalsbundled(printlines, dlstocktotals, true);
    };
    if (!breakoutbymaterial) {
        compute();
        return;
    }
    // Saved before anything is changed, so that Restore can put back the user's real modes.
    const bool cad = core.cadedition, detailing = core.modedetailing, barlisting = core.modebarlisting;
    // The modes come back whatever the computation does.
    struct Restore {
        app::CoreState& core;
        app::PrintingState& p;
        bool cad, detailing, barlisting;
        // The three saved modes get their old values, while the report flags and modeestimating
        // end at 0 and false.
        ~Restore() {
            p.reportmodeflag3 = p.reportmodeflag2 = p.reportmodeflag1 = 0;
            core.modeestimating = false;
            core.cadedition = cad;
            core.modedetailing = detailing;
            core.modebarlisting = barlisting;
        }
    } restore{core, p, cad, detailing, barlisting};
    // The computation is the same with or without the breakout. What differs is this shared state
    // while it runs, so it has to be set before compute() and undone after it.
    core.cadedition = core.modedetailing = core.modebarlisting = false;
    core.modeestimating = true;
    p.reportmodeflag1 = p.reportmodeflag2 = p.reportmodeflag3 = -1;
    compute();
}

// The coating is the index of the totals loop. Without the breakout the label comes back
// unchanged, so callers need no test of their own.
std::string Detailinglistprintout::appendcoatingcode(const std::string& label, int coating) const {
    return breakoutbymaterial ? label + app::coatingcode(static_cast<int16_t>(coating)) : label;
}

// Continues below the last chart row, so chartrow must still hold that row on entry. With chartrow
// 10 and dlrow 5, the long bar note lands on row 18 and the widest bent bar on row 20.
void Detailinglistprintout::printtotalsnotes() {
    const app::State& st = app::state();
    const app::PrintingState& p = st.printing;
    const app::SettingsState& v = st.settings;
    // The options count in tens of columns: a value of 2 puts the notes at column 21. Legal is
    // tested before tabloid, and other layouts start at column 1.
    chartleft = legal() ? 10 * v.opt315 : tabloid() ? 10 * v.opt249 : 0;
    int16_t left = 0;
    chartrow += 3;
    std::string longbar = bending::longbarcheck(printlines, p.detlengthsimperial != 0, p.detsizesimperial != 0,
                                                st.core.currentjob.Jobnumber.text(), false);
    dlprintxy(longbar, chartleft + 1, app::roundhalfeven(chartrow + p.dlrow), left);
    chartrow += 2;
    std::string widest = bending::widestbentbar(printlines, p.detsizesimperial && st.core.lengthmetric);
    dlprintxy(widest, chartleft + 1, app::roundhalfeven(chartrow + p.dlrow), left);
}

void Detailinglistprintout::printtotalsoutput() { printtotalspage(); }

void Detailinglistprintout::printtotalspage() {
    if (nototalschart) return;
    // These layouts have a chart of their own. The code below serves the remaining ones and sets
    // its own page title before it prints the page header.
    if (cutsheet() || tabloid() || legal()) {
        printtotalschart();
        return;
    }
    app::PrintingState& p = app::state().printing;
    const app::SettingsState& v = app::state().settings;
    platform::Printer& s = printsurface();
    const std::string unit = app::weightunitlabel(p.dlconvertunits != 0);
    const std::string title = app::trimnulls(v.opt008);
    pagetitle = title.empty() ? "** SHIPPING LIST TOTALS PAGE " + unit + " **" : "** " + title + " TOTALS PAGE" + unit + " **";
    printpageheader();
    chartrow = 0;

    const bool portrait = p.dlportrait != 0;
    const double groupwidth = portrait ? 14 : 23, subcolumnwidth = portrait ? 7 : 12;
    const double centre = portrait ? 19.5 : 13, firstvalue = portrait ? 25 : 20;
    static const char* const groups[] = {"TOTAL", "STRAIGHT", "LIGHT BENT", "HEAVY BENT"};
    // Paired by index with the group headings above, so both lists must keep the same order.
    static const int classes[] = {Weighttotalsarray::allclasses, Weighttotalsarray::straight,
                                  Weighttotalsarray::lightbent, Weighttotalsarray::heavybent};
    int16_t left = 0, right = -1;
    // Reads chartrow anew at each call, so a row follows every step of chartrow without being
    // passed along.
    auto row = [&] { return app::roundhalfeven(chartrow + p.dlrow); };
    // Gives the right edge of a value, with sub 0 for the quantity and 1 for the weight. The
    // weight of LIGHT BENT, group 2, ends at 25 + 28 + 7 = 60 in portrait and at 20 + 46 + 12 = 78
    // in landscape.
    auto valuecolumn = [&](int group, int sub) { return firstvalue + group * groupwidth + sub * subcolumnwidth; };

    for (int g = 0; g < 4; ++g) {
        std::string text = groups[g];
        // Centres by hand: the text width divided by 144 gives columns, and half of that is taken
        // off the group's centre. A width of 1440 is 10 columns, so the first portrait heading
        // would start at 7 + 19.5 - 5 = 21.5.
        dlprintxy(text, (g + 0.5) * groupwidth + centre - s.TextWidth(text) / 144 / 2, row(), left);
    }
    dlchartrowbox(static_cast<int32_t>(row()), 0, p.dlrightcolumn);
    chartrow = 2;
    std::string size = "SIZE";
    dlprintxy(size, 1, row(), left);
    for (int g = 0; g < 4; ++g) {
        std::string qty = "Qty", weight = "Weight";
        dlprintxy(qty, valuecolumn(g, 0), row(), right);
        dlprintxy(weight, valuecolumn(g, 1), row(), right);
    }
    dlchartrowbox(static_cast<int32_t>(row()), 0, p.dlrightcolumn);

    const int32_t materialcount = dltotals.items();
    for (int32_t m = 1; m <= materialcount; ++m) {
        // The last item is the grand total. It is never split, and it has no material record to
        // look up.
        const bool split = breakoutbymaterial && dltotals.coatings() >= Weighttotalsarray::manycoatings && m < materialcount;
        for (int e = split ? 2 : 1; e <= (split ? Weighttotalsarray::manycoatings : 1); ++e) {
            // Tested before chartrow moves, so a size or coating without pieces leaves no gap in
            // the list.
            if (dltotals(m, Weighttotalsarray::allclasses, Weighttotalsarray::pieces, 1, e) <= 0) continue;
            p.dlpagestarted = -1;
            chartrow += 2;
            std::string label;
            if (m < materialcount) {
                const app::Materialrecord& material = app::state().core.materialtable.at(static_cast<std::size_t>(m));
                const std::string shortname = material.mat6.text();
                std::string sizetext, longname, grade;
                app::sizedescriptions(shortname, gradetext, sizetext, longname, grade);
                if (app::uppercase(material.category.text()) == "R") {
                    // A metric size is labelled smooth before its long name is looked at. Of the
                    // rest, a long name with a G in it is rebuilt from size and grade, and the
                    // others print the long name as it is.
                    if (app::ismetricsize(shortname))
                        label = sizetext + "  SMOOTH";
                    else if (app::uppercase(longname).find('G') != std::string::npos)
                        label = app::sizelabel(sizetext) + " Gr " + grade;
                    else
                        label = longname;
                    label = detsizetext(label, shortname);
                } else {
                    label = longname;
                }
                label = appendcoatingcode(label, e);
            } else {
                // Added to the step above, this puts the total four rows below the last size
                // instead of two.
                chartrow += 2;
                label = "Total";
            }
            dlchartrowbox(static_cast<int32_t>(row()), 0, p.dlrightcolumn);
            dlprintxy(label, 1, row(), left);
            for (int g = 0; g < 4; ++g) {
                const double pieces = app::roundhalfeven(dltotals(m, classes[g], Weighttotalsarray::pieces, 1, e));
                // The weight factor is applied before rounding, so the printed figure is rounded
                // once, in the unit shown.
                const double weight =
                    app::roundhalfeven(p.dlweightfactor * dltotals(m, classes[g], Weighttotalsarray::weight, 1, e));
                const double values[] = {pieces, weight};
                for (int sub = 0; sub < 2; ++sub) {
                    // The values are already rounded, so this leaves a cell blank instead of
                    // printing 0: a weight of 0.5 rounds to 0 and is skipped, while 0.6 prints as
                    // 1.
                    if (values[sub] < 1) continue;
                    std::string text = app::fitnumber(values[sub], 7);
                    dlprintxy(text, valuecolumn(g, sub), row(), right);
                }
            }
        }
    }
    printtotalsnotes();
}

}  // namespace printing
