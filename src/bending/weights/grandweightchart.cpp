/*
 * Builds the whole chart as text in memory and writes it to the report file in the last step, so
 * an error raised on the way leaves that file as it was. A copy of the list is split into groups
 * by mark field. For each group, a chart of the whole group comes first, then the range is sorted
 * into sections and each section gets a chart of its own. The grand totals are taken last, from
 * the same copy as the sorting left it. Chart lays out the text, while the totals come from the
 * weight-totals calls.
 */
#include "bending/weights/grandweightchart.h"

#include <array>
#include <string>

#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/reportlines.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/grouping.h"
#include "bending/marks/linegroups.h"
#include "bending/weights/linetotals.h"
#include "bending/weights/weightcharts.h"
#include "bending/weights/weighttotals.h"
#include "platform/files/error.h"

namespace bending {

namespace {

using W = Weighttotalsarray;
using Lines = std::vector<datafiles::Barline>;

// The last group sets this width: its weight field starts at 25 + 80 = 105 and fills 7 columns, to
// 111, where its caption of 18 characters from 94 ends too.
constexpr int32_t width = 112;
const std::string crlf = "\r\n";

struct Group {
    const char* caption;
    int cls;
};
// Caption at 14 + 20 (g - 1), fields at 15 + 20 (g - 1) and 25 + 20 (g - 1).
constexpr std::array<Group, 5> groups{{{"--   TOTAL      --", W::allclasses},
                                        {"--   STRAIGHT   --", W::straight},
                                        {"--   LIGHT BENT --", W::lightbent},
                                        {"--   HEAVY BENT --", W::heavybent},
                                        {"--  STOCK/MILL  --", W::stockmill}}};
// Index into groups, so it has to follow if the groups are reordered.
constexpr std::size_t lightbentgroup = 2;

// Columns count from 1. The fourth group (g = 3) has its quantity at 15 + 60 = 75.
int32_t column(std::size_t g, int32_t first) { return first + 20 * static_cast<int32_t>(g); }

std::string pictured(double value, const char* picture) {
    return app::formatvalue(app::numbertext(value), picture);
}

// Text longer than the width is returned whole, not cut, and then pushes what follows it to the
// right.
std::string rightjustified(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Collects the report text line by line; the charts follow one another in the one string.
class Chart {
public:
    std::string report;

    void write(const std::string& line) { report += line + crlf; }

    // The caption gets a line of its own only when it says something the title does not. A group's
    // own chart therefore usually shows the title alone, and a section with another structure name
    // shows both.
    void body(const W& totals, const std::string& caption, const std::string& title) {
        const auto& core = app::state().core;
        if (!app::isblank(caption) && !app::sametext(caption, title)) write(caption);
        write(title);
        const std::string unit = chartunitword(false);
        std::string captions(width, ' '), titles(width, ' ');
        app::placetext(titles, 1, "SIZE");
        for (std::size_t g = 0; g < groups.size(); ++g) {
            app::placetext(captions, column(g, 14), groups[g].caption);
            app::placetext(titles, column(g, 15), "    Qty");
            app::placetext(titles, column(g, 25), "    " + unit);
        }
        write(captions);
        write(titles);
        // The entry at materialcount is the total row, so the items stop one short of it. Items
        // get a row for each coating, the total one row over all coatings.
        const int32_t last = core.materialcount;
        for (int32_t item = 1; item < last; ++item)
            for (int coating : {2, 3, 4}) row(totals, item, coating, false);
        row(totals, last, W::allcoatings, true);
    }

private:
    // An item without pieces in this coating leaves no trace, not even the blank line that goes
    // before a row.
    void row(const W& totals, int32_t item, int coating, bool total) {
        const double pieces = totals(item, W::allclasses, W::pieces, W::alllines, coating);
        if (pieces == 0) return;
        const auto& table = app::state().core.materialtable;
        const app::Materialrecord* m =
            item < static_cast<int32_t>(table.size()) ? &table[static_cast<std::size_t>(item)] : nullptr;
        const bool mesh = app::materialtype(item) == 2;
        std::string line(width, ' ');
        std::string label = total ? std::string("Total") : chartitemlabel(item, false);
        if (coating == 3) label += " EP";
        if (coating == 4) label += " GA";
        app::placetext(line, 1, label);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            double quantity = totals(item, groups[g].cls, W::pieces, W::alllines, coating);
            // Rounded up before the zero test below, so 0.2 of a sheet shows as 1. For other items
            // 0.2 rounds to 0 and the field stays blank.
            if (mesh) quantity = app::roundupwhole(quantity);
            const double weight = totals(item, groups[g].cls, W::weight, W::alllines, coating);
            // A field that is 0 is not written: it leaves the extra text below.
            if (app::roundhalfeven(quantity) != 0) app::placetext(line, column(g, 15), wholefield(quantity, 7, true));
            if (app::roundhalfeven(weight) != 0) app::placetext(line, column(g, 25), wholefield(weight, 7, true));
            // Called inside the loop, right after light bent, because heavy bent and stock/mill
            // must be written after the extra text to win over it.
            if (g == lightbentgroup && m) extra(line, totals, item, coating, pieces, *m);
        }
        write("");
        write(line);
    }

    // Sheets and square feet of mesh, linear feet or bags, over the fields
    // of light bent; the later groups' fields that are not blank win.
    static void extra(std::string& line, const W& totals, int32_t item, int coating, double pieces,
                      const app::Materialrecord& m) {
        // Also serves as the test for mesh: square feet of 0 sends the item on to the feet and
        // bags below.
        const double squarefeet = app::meshweight(item, pieces);
        if (squarefeet != 0) {
            const bool sheets = app::uppercase(app::trimnulls(m.mat6.raw())).rfind('S', 0) == 0;
            app::placetext(line, 65,
                           app::trimnulls(pictured(pieces, "#####.0")) + (sheets ? " Sheets, " : " Rolls, ") +
                               app::trimnulls(pictured(squarefeet, "#########")) + " SqFt.");
            return;
        }
        const double feet = totals(item, W::allclasses, W::feet, W::alllines, coating);
        if (app::sametext(m.wtfactor.raw(), "F") && feet != 0) {
            app::placetext(line, 62, rightjustified(pictured(feet, "#####.#"), 8) + " LnFt.");
        } else if (app::sametext(m.wtfactor.raw(), "B")) {
            // Bags are counted on the summed pieces, so part bags of separate lines are put
            // together: 20 and 20 pieces at 50 per bag make 1 bag, not 2.
            const double bags = bagcount(app::roundhalfeven(pieces), item);
            app::placetext(line, 62, rightjustified(pictured(bags, "#######"), 8) + " Bags");
        }
    }
};

}  // namespace

void weightchartgrand(const Lines& lines) {
    const auto& s = app::state();
    Lines work;
    // The grouping and sorting below work on this copy, which keeps the caller's list in its
    // order.
    copylinearray(lines, work);
    Chart chart;
    // Charts the lines first to last, both included, under the structure name of the first line.
    // Its adde is put in front: "A1" on a structure NORTH gives "ADD 1> NORTH" and "D2" gives "DED
    // 2> NORTH". A single "A" or "D" has nothing after it and stays as it is.
    auto rangechart = [&](int32_t first, int32_t last, const std::string& caption) {
        W totals;
        weighttotalsrange(first, last, work, totals, true);
        const auto& head = work[static_cast<std::size_t>(first)];
        std::string title = app::trimnulls(head.structure.raw());
        std::string note = app::uppercase(app::trimnulls(head.adde.raw()));
        if (note.size() > 1 && note[0] == 'A') note = "ADD " + note.substr(1);
        else if (note.size() > 1 && note[0] == 'D') note = "DED " + note.substr(1);
        if (!app::isblank(note)) title = note + "> " + title;
        chart.body(totals, caption, title);
        chart.write("");
        chart.write("");
        chart.write("");
    };

    int32_t count = 0;
    Grouptable table;
    groupbymarkfield(work, count, table);
    for (int32_t g = 1; g <= count; ++g) {
        const int32_t first = table[static_cast<std::size_t>(g)][0];
        const int32_t last = table[static_cast<std::size_t>(g)][1];
        // Taken before sortlines runs, since another line may stand at first afterwards. The
        // section charts below still need the group's name.
        const std::string caption = app::trimnulls(work[static_cast<std::size_t>(first)].structure.raw());
        int32_t marked = 0;
        for (int32_t i = first; i <= last; ++i) {
            const char c = work[static_cast<std::size_t>(i)].structure.bytes[0];
            if (c == '>' || c == '<') ++marked;
        }
        // Counts marked lines, and has to come before sortlines fills the section table: 1999
        // pass, 2000 raise the error.
        if (marked >= 2000)
            throw platform::Error(platform::errSubscript, "A group of lines has 2000 or more marked sections.");
        rangechart(first, last, caption);
        int32_t sections = 0;
        Grouptable sectiontable;
        sortlines(work, first, last, sections, sectiontable);
        for (int32_t k = 1; k <= sections; ++k) {
            const auto& section = sectiontable[static_cast<std::size_t>(k)];
            // A section with a bound of 0 has no lines, and element 0 of the list is unused.
            if (section[0] > 0 && section[1] > 0) rangechart(section[0], section[1], caption);
        }
    }

    // All three tables need the same size before the call fills them. Only total is charted here.
    const int coatings = s.printing.reportmodeflag3 ? W::manycoatings : W::fewcoatings;
    W total, additions, deductions;
    total.redim(s.core.materialcount, coatings);
    additions.redim(s.core.materialcount, coatings);
    deductions.redim(s.core.materialcount, coatings);
    Groupcounts counts{};
    weighttotalsgrouped(work, total, additions, deductions, counts);
    chart.body(total, "", "GRAND TOTALS");
    app::writereportfile(chart.report);
}

}  // namespace bending
