/*
 * Lays out the weight chart as fixed-width text, four bend-class groups side by side with a
 * quantity and a weight each. printweightchart computes the totals and passes them to
 * weightchartstockmill, or hands the list to the grand chart in estimating mode. The chart is
 * gathered in one string, headings first, then a page header and the item rows, and goes to the
 * report file in a single write at the end. The label and field helpers also stand alone for other
 * weight reports.
 */
#include "bending/weights/weightcharts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "app/units/barsizes.h"
#include "app/language/dates.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/language/numerictexts.h"
#include "app/state/reportlines.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/grandweightchart.h"
#include "platform/files/clock.h"

namespace bending {

namespace {

using W = Weighttotalsarray;

// The last weight field starts at column 85 and is 7 wide, so it ends at 91, within the line.
constexpr int32_t width = 92;
const std::string crlf = "\r\n";

// cls picks the class in the totals array and is also the index into the chart's linear-feet sums,
// so it must stay below that array's size of 6.
struct Group {
    const char* caption;
    int cls;
};
// Caption at 14 + 20 (g - 1), fields at 15 + 20 (g - 1) and 25 + 20 (g - 1).
constexpr std::array<Group, 4> groups{{{"--   TOTAL      --", W::allclasses},
                                        {"--   STRAIGHT   --", W::straight},
                                        {"--   LIGHT BENT --", W::lightbent},
                                        {"--   HEAVY BENT --", W::heavybent}}};

// Groups count from 0 here: the third group's quantity, g = 2 and first = 15, starts at column 55.
int32_t column(std::size_t g, int32_t first) { return first + 20 * static_cast<int32_t>(g); }

}  // namespace

std::string printeddatetime() {
    const double now = platform::clock().now();
    // The clock's value is in days: the whole part is the date and the fraction the time of day.
    const double day = std::floor(now);
    const app::CalendarDate date = app::datefromvalue(day);
    long seconds = std::lround((now - day) * 86400.0);
    // Rounding can reach a full day just before midnight: 86399.7 seconds becomes 86400, which
    // would print as hour 24. It is held at 11:59 PM of the same day.
    if (seconds >= 86400) seconds = 86399;
    const int hour = static_cast<int>(seconds / 3600);
    const int minute = static_cast<int>(seconds / 60 % 60);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Printed %02d/%02d/%02d %02d:%02d %s", date.month, date.day,
                  date.year % 100, twelve, minute, hour < 12 ? "AM" : "PM");
    return buffer;
}

std::string chartheadinglines(int32_t width, const std::string& heading1, const std::string& heading2,
                              const std::string& heading3, bool stamp) {
    std::string text;
    bool first = true;
    for (const std::string* heading : {&heading1, &heading2, &heading3}) {
        if (!app::isblank(*heading)) {
            std::string line(static_cast<std::size_t>(std::max(width, 0)), ' ');
            app::placetext(line, app::centredcolumn(width, heading->size()), *heading);
            if (first && stamp) app::placeending(line, width, printeddatetime());
            text += line + "\r\n";
        }
        // Cleared even when the heading was blank, so the stamp belongs to heading1 alone and does
        // not move to a later heading.
        first = false;
    }
    return text;
}

std::string chartunitword(bool intons) {
    if (intons) return "TON";
    std::string unit = app::replacetext(app::replacetext(app::weightunitlabel(false), "(", ""), ")", "");
    // Padded on the left to three characters, so "KG" lines up with "LBS" and "TON" over the
    // fields.
    return std::string(unit.size() < 3 ? 3 - unit.size() : 0, ' ') + unit;
}

std::string chartitemlabel(int32_t item, bool byindex) {
    std::string size, name, grade;
    const auto& s = app::state().core;
    // An item outside the material table, such as 0, gives an empty label.
    if (item < 1 || item >= static_cast<int32_t>(s.materialtable.size())) return "";
    const app::Materialrecord& m = s.materialtable[static_cast<std::size_t>(item)];
    if (byindex) {
        app::sizedescriptiontexts(item, "", size, name, grade);
        return name;
    }
    app::sizedescriptions(m.mat6.raw(), "", size, name, grade);
    if (app::sametext(m.category.raw(), "R") && app::uppercase(name).find('G') != std::string::npos)
        return app::sizelabel(size) + " Gr " + grade;
    return name;
}

std::string tonsfield(double tons, const char* picture, int32_t width) {
    const auto w = static_cast<std::size_t>(width);
    const std::string text = app::formatvalue(app::numbertext(tons), picture);
    if (text.size() > w) return app::fitnumber(tons, static_cast<int16_t>(width));
    return std::string(w - text.size(), ' ') + text;
}

std::string wholefield(double value, int32_t width, bool zeroblank) {
    const double whole = app::roundhalfeven(value);
    // The test follows the rounding, so 0.4 also leaves the field blank when zeroblank is set.
    if (whole == 0 && zeroblank) return std::string(static_cast<std::size_t>(width), ' ');
    return app::fitnumber(whole, static_cast<int16_t>(width));
}

void printweightchart(const std::vector<datafiles::Barline>& lines, bool linearfeet) {
    // The grand chart takes only the lines; linearfeet has no effect in this mode.
    if (app::state().core.modeestimating) {
        weightchartgrand(lines);
        return;
    }
    Weighttotalsarray totals;
    weighttotalsall(lines, totals, true);
    weightchartstockmill(totals, false, "", "", "", 0, false, linearfeet);
}

void weightchartstockmill(const Weighttotalsarray& totals, bool intons, const std::string& heading1,
                          const std::string& heading2, const std::string& heading3, int32_t pagelength,
                          bool byindex, bool linearfeet) {
    const auto& core = app::state().core;
    const std::string unit = chartunitword(intons);
    std::string report;
    auto write = [&](const std::string& line) { report += line + crlf; };
    auto blank = [] { return std::string(width, ' '); };

    report += chartheadinglines(width, heading1, heading2, heading3, true);

    int32_t pages = 0, pagelines = 0;
    // Starts each page. The form feed comes only from the second page on, and the line count
    // restarts at 2 for the captions and titles; chart headings and the form-feed line are not
    // counted.
    auto pageheader = [&] {
        if (++pages > 1) write("\f");
        std::string captions = blank(), titles = blank();
        app::placetext(titles, 1, "SIZE");
        for (std::size_t g = 0; g < groups.size(); ++g) {
            app::placetext(captions, column(g, 14), groups[g].caption);
            app::placetext(titles, column(g, 15), linearfeet ? "   LnFt" : "    Qty");
            app::placetext(titles, column(g, 25), "    " + unit);
        }
        write(captions);
        write(titles);
        pagelines = 2;
    };
    pageheader();

    // The entry at materialcount holds the totals over all items and is printed as the "Total"
    // row. It must come last, since its linear feet are summed from the rows before it.
    const int32_t last = core.materialcount;
    std::array<double, 6> feettotals{};
    for (int32_t i = 1; i <= last; ++i) {
        // Items without pieces get no row, and neither does the total when the list has none.
        if (totals(i, W::allclasses, W::pieces, W::alllines, W::allcoatings) == 0) continue;
        std::string line = blank();
        // The size check guards the table access below; without it a material count beyond the
        // loaded table would be read out of bounds.
        const bool rebar = i < last && i < static_cast<int32_t>(core.materialtable.size()) &&
                           app::sametext(core.materialtable[static_cast<std::size_t>(i)].category.raw(), "R");
        app::placetext(line, 1, i == last ? std::string("Total") : chartitemlabel(i, byindex));
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const int cls = groups[g].cls;
            const double w = totals(i, cls, W::weight, W::alllines, W::allcoatings);
            std::string quantity;
            if (!linearfeet) {
                quantity = wholefield(totals(i, cls, W::pieces, W::alllines, W::allcoatings), 7, false);
            } else {
                double feet = 0;
                if (i == last) {
                    feet = feettotals[static_cast<std::size_t>(cls)];
                } else if (rebar) {
                    const double perfoot = core.materialtable[static_cast<std::size_t>(i)].lbsperunit;
                    // Feet are worked back from the rounded weight: 1043.4 lbs at 1.043 lbs per
                    // foot becomes 1043 / 1.043 = 1000. An item without a unit weight keeps 0
                    // feet, shown as blank.
                    if (perfoot > 0) feet = app::roundhalfeven(app::roundhalfeven(w) / perfoot);
                    feettotals[static_cast<std::size_t>(cls)] += feet;
                }
                quantity = wholefield(feet, 7, true);
            }
            app::placetext(line, column(g, 15), quantity);
            if (intons)
                app::placetext(line, column(g, 25), w == 0 ? std::string(7, ' ') : tonsfield(w, "#####.0", 7));
            else
                app::placetext(line, column(g, 25), wholefield(w, 7, true));
        }
        write("");
        write(line);
        pagelines += 2;
        // Tested after each blank line and row, two lines together. With pagelength 50 the header
        // and 24 rows fill exactly 50; the 25th makes 52 and the next page begins after it.
        if (pagelength != 0 && pagelines > pagelength) pageheader();
    }
    app::writereportfile(report);
}

}  // namespace bending
