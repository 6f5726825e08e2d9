/*
 * Turns ready-made weight tables into fixed-width text reports. Each report is built in memory row
 * by row: a line starts as blanks, placetext puts every field at its column, and rows with nothing
 * to show are skipped. The finished text goes to app::writereportfile as the last step, so an
 * error raised while a row is being made leaves the report file as it was. The two charts page
 * themselves with a local pageheader that restarts a line counter. Stocklengthtotals is the
 * bounds-checked store behind the stock-length columns of the releases chart.
 */
#include "bending/weights/weightreports.h"

#include <array>
#include <cmath>

#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/reportlines.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/linetotals.h"
#include "bending/weights/weightcharts.h"
#include "platform/files/error.h"

namespace bending {

namespace {

using W = Weighttotalsarray;
const std::string crlf = "\r\n";

// The text of the report, written line by line.
struct Report {
    std::string text;
    void write(const std::string& line) { text += line + crlf; }
};

std::string itemname(int32_t item) {
    std::string size, name, grade;
    app::sizedescriptiontexts(item, "", size, name, grade);
    return name;
}

// Weight by size: the label of a row of the totals table.
std::string sizerowlabel(int row, bool inpounds, bool hardmetriclabels) {
    if (row == 1) return "1/4\"";
    std::string label = weightcategorytitles(row);
    // Rows 2 to 10 stand for the imperial sizes one above the row number, and rows 11 and 12 for
    // 14 and 18. Row 4 is therefore size 5, whose soft-metric number becomes the label.
    if (!inpounds && row >= 2 && row <= 12) {
        const int32_t imperial = row <= 10 ? row + 1 : (row == 11 ? 14 : 18);
        label = app::numbertext(app::sizeassoftmetric(imperial));
    }
    // Runs last, so a hard-metric name replaces either of the labels above, in pounds as well as
    // in kilograms. Rows 2, 5 and 8 have an empty entry here and keep the label they already have.
    if (hardmetriclabels) {
        static const std::array<const char*, 13> hard{"", "", "", "10", "15", "", "20", "25", "", "30", "35", "45", "55"};
        if (row >= 1 && row <= 12 && *hard[static_cast<std::size_t>(row)]) label = hard[static_cast<std::size_t>(row)];
    }
    return label;
}

}  // namespace

namespace {

// A template because the two public overloads differ only in the cell type of their table. Each
// cell is widened to double before it is added, so sums beyond 32 bits do not overflow.
template <class Table>
void weightbysizetable(const Table& table, const std::string& heading, bool inpounds, bool hardmetriclabels) {
    constexpr int32_t width = 55;
    const std::string rule(width, '_');
    Report r;
    std::string header(width, ' ');
    app::placetext(header, 9, " SHPD STR");
    app::placetext(header, 18, " SHPD BNT");
    app::placetext(header, 27, " UNSH STR");
    app::placetext(header, 36, " UNSH BNT");
    app::placetext(header, 47, "**TOTAL**");
    app::placetext(header, 1, "SIZE");
    r.write(heading);
    r.write(rule);
    r.write(inpounds ? "NOTE: All figures are LBS (except Accessories)" : "NOTE: All figures are KG. (except Accessories)");
    r.write(rule);
    r.write(header);
    r.write(rule);
    // Row 20 holds the totals and is printed first, above the sizes it sums up.
    for (int row : {20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
        double sum = 0;
        for (int c = 1; c <= 4; ++c) sum += static_cast<double>(table(row, c));
        if (sum == 0) continue;
        // Row 17 holds quantities rather than weights, so it is not turned into kilograms.
        const double factor = inpounds || row == 17 ? 1.0 : 0.4536;
        std::string line(width, ' ');
        app::placetext(line, 1, sizerowlabel(row, inpounds, hardmetriclabels));
        for (int c = 1; c <= 4; ++c) {
            // Each cell is rounded by itself, while the row total below is rounded from the
            // unrounded sum, so printed cells need not add up to it. Four cells of 1 lb in
            // kilograms are 0.4536 each and round to 0, which leaves them blank, yet the total
            // 1.8144 prints as 2.
            const double value = app::roundhalfeven(static_cast<double>(table(row, c)) * factor);
            if (value != 0) app::placetext(line, 10 + 9 * (c - 1), app::fitnumber(value, 8));
        }
        app::placetext(line, 48, app::fitnumber(app::roundhalfeven(sum * factor), 8));
        r.write("");
        r.write(line);
        r.write(rule);
    }
    app::writereportfile(r.text);
}

}  // namespace

void jobweightbysize(const datafiles::WeightTotals& table, const std::string& heading, bool inpounds,
                     bool hardmetriclabels) {
    weightbysizetable(table, heading, inpounds, hardmetriclabels);
}

void jobweightbysize(const Widetotals& table, const std::string& heading, bool inpounds, bool hardmetriclabels) {
    weightbysizetable(table, heading, inpounds, hardmetriclabels);
}

void reltotalweightreport(const datafiles::WeightTotals& table, const std::string& heading, bool hardmetriclabels) {
    jobweightbysize(table, heading, true, hardmetriclabels);
}

void prodvsestreport(const std::string& shipchoice, W& estimate, W& production, const std::string& heading1,
                     const std::string& heading2, const std::string& heading3, bool bysaccode,
                     const std::vector<std::string>& saccodes) {
    constexpr int32_t width = 112;
    // This changes the caller's arrays. The all-classes figures are not touched, since they
    // already include stock/mill. Setting the source cell to 0 after the move means a second
    // report from the same arrays adds nothing twice.
    for (W* a : {&estimate, &production})
        for (int32_t item = 1; item <= a->items(); ++item)
            for (int kind = W::pieces; kind <= W::feet; ++kind)
                for (int part = W::alllines; part <= W::taggedlines; ++part)
                    for (int coating = 1; coating <= W::fewcoatings; ++coating) {
                        (*a)(item, W::straight, kind, part, coating) += (*a)(item, W::stockmill, kind, part, coating);
                        (*a)(item, W::stockmill, kind, part, coating) = 0;
                    }

    Report r;
    r.text = chartheadinglines(width, heading1, heading2, heading3, false);
    static constexpr std::array<const char*, 4> titles{"-----   TOTAL     -----", "-----  STRAIGHT   -----",
                                                       "-----  LIGHT BENT -----", "-----  HEAVY BENT -----"};
    static constexpr std::array<int, 4> classes{W::allclasses, W::straight, W::lightbent, W::heavybent};
    int32_t pages = 0, pagelines = 0;
    auto pageheader = [&] {
        // The form feed comes only from the second page on, so the report does not open with an
        // empty page.
        if (++pages > 1) r.write("\f");
        std::string groupline(width, ' '), columns(width, ' ');
        app::placetext(columns, 1, bysaccode ? "SAC CODE" : "SIZE");
        for (int g = 0; g < 4; ++g) {
            app::placetext(groupline, 14 + 25 * g, titles[static_cast<std::size_t>(g)]);
            app::placetext(columns, 15 + 25 * g, "   EST");
            app::placetext(columns, 22 + 25 * g, " - PROD");
            app::placetext(columns, 29 + 25 * g, "  = DIFF");
        }
        r.write(groupline);
        r.write(columns);
        pagelines = 2;
    };
    pageheader();

    const std::string choice = app::uppercase(app::trimnulls(shipchoice));
    const int32_t n = estimate.items();
    for (int32_t item = 1; item <= n; ++item) {
        // An item is dropped only when the estimate has no pieces and production has neither
        // pieces nor weight. The item count comes from the estimate, so a production array with
        // fewer items raises errSubscript here.
        if (estimate(item, W::allclasses, W::pieces, W::alllines, 1) == 0 &&
            production(item, W::allclasses, W::pieces, W::alllines, 1) +
                    production(item, W::allclasses, W::weight, W::alllines, 1) ==
                0)
            continue;
        std::string line(width, ' ');
        std::string label;
        if (item == n)
            label = bysaccode ? "TOTALS" : "Total";
        else
            label = bysaccode ? (static_cast<std::size_t>(item) < saccodes.size() ? saccodes[static_cast<std::size_t>(item)]
                                                                                 : std::string())
                              : itemname(item);
        app::placetext(line, 1, label);
        for (int g = 0; g < 4; ++g) {
            const int cls = classes[static_cast<std::size_t>(g)];
            const double e = estimate(item, cls, W::weight, W::alllines, 1);
            const double all = production(item, cls, W::weight, W::alllines, 1);
            const double shipped = production(item, cls, W::weight, W::taggedlines, 1);
            // With 10000 lb estimated, 8000 produced and 3000 of that shipped, "U" compares 5000
            // and shows a difference of 5000, "S" compares 3000 and shows 7000, and any other
            // choice compares 8000 and shows 2000.
            const double prod = choice == "U" ? all - shipped : choice == "S" ? shipped : all;
            const std::array<double, 3> values{e, prod, e - prod};
            for (int v = 0; v < 3; ++v)
                if (values[static_cast<std::size_t>(v)] != 0)
                    app::placetext(line, 13 + 8 * v + 25 * g, tonsfield(values[static_cast<std::size_t>(v)], "######.0", 8));
        }
        r.write("");
        r.write(line);
        pagelines += 2;
        // A page starts at 2 for its column titles and each row adds 2, so the 18th row brings the
        // count to 38 and starts a new page. The headings at the top of the report are not
        // counted.
        if (pagelines > 36) pageheader();
    }
    app::writereportfile(r.text);
}

// Sets every cell to 0 and discards earlier sums. A negative count is taken as 0 items, after
// which any index raises errSubscript.
void Stocklengthtotals::redim(int32_t items) {
    items_ = items < 0 ? 0 : items;
    cells_.assign(static_cast<std::size_t>(items_) * slots * measures, 0.0);
}

// All three indexes start at 1. The measure varies fastest, then the slot, then the item: slot 3,
// item 2, measure 2 is cell (1 * 5 + 2) * 2 + 1 = 15.
std::size_t Stocklengthtotals::offset(int slot, int32_t item, int measure) const {
    if (slot < 1 || slot > slots || item < 1 || item > items_ || measure < 1 || measure > measures)
        throw platform::Error(platform::errSubscript, "Subscript out of range");
    return (static_cast<std::size_t>(item - 1) * slots + static_cast<std::size_t>(slot - 1)) * measures +
           static_cast<std::size_t>(measure - 1);
}

void releaseschartreport(const std::vector<std::string>& stocklengths, int32_t stockcount,
                         const Stocklengthtotals& stockbars, const W& weights, bool intons,
                         const std::string& heading1, const std::string& heading2, const std::string& heading3,
                         bool showlinecounts) {
    // No stock length typed still gives the chart, without stock columns.
    if (stockcount < 0 || stockcount > 4 || static_cast<std::size_t>(stockcount) >= stocklengths.size())
        throw platform::Error(platform::errInvalidCall, "From 0 to 4 stock lengths are needed for the chart.");
    // 12 columns for the size and 20 for each group. The check above needs one more text than
    // stockcount because element 0 is not used, so even a chart without stock columns needs a list
    // of one element.
    const int32_t width = 20 * stockcount + 92;
    // The groups run total, stock lengths, straight, light bent, heavy bent. With two stock
    // lengths, group 1 is the total, 2 and 3 are stock, and 4 to 6 are the bend classes. The title
    // and the figures below pick their group by the same tests, so a new group has to be added to
    // both.
    const int32_t groups = stockcount + 4;
    const std::string unit = chartunitword(intons);
    std::string text;
    auto write = [&](const std::string& line) { text += line + crlf; };

    text += chartheadinglines(width, heading1, heading2, heading3, true);

    int32_t pages = 0, pagelines = 0;
    auto pageheader = [&] {
        if (++pages > 1) write("\f");
        std::string groupline(static_cast<std::size_t>(width), ' '), columns(static_cast<std::size_t>(width), ' ');
        app::placetext(columns, 1, "SIZE");
        for (int32_t g = 1; g <= groups; ++g) {
            std::string title;
            if (g == 1)
                title = "--   TOTAL      --";
            else if (g <= stockcount + 1)
                title = "--   STOCK " + stocklengths[static_cast<std::size_t>(g - 1)] + "   --";
            else
                title = g == stockcount + 2 ? "--   STRAIGHT   --"
                                            : (g == stockcount + 3 ? "--   LIGHT BENT --" : "--   HEAVY BENT --");
            app::placetext(groupline, 14 + 20 * (g - 1), title);
            app::placetext(columns, 15 + 20 * (g - 1), "    Qty");
            app::placetext(columns, 25 + 20 * (g - 1), "    " + unit);
        }
        write(groupline);
        write(columns);
        pagelines = 2;
    };
    pageheader();

    // The last material item is the total row. Both stockbars and weights must have at least this
    // many items, or reading them raises errSubscript.
    const int32_t last = app::state().core.materialcount;
    double linesum = 0;
    for (int32_t item = 1; item <= last; ++item) {
        bool stocked = false;
        // All four slots are looked at, however many stock columns the chart has, so stock weight
        // alone is enough to keep a row.
        for (int k = 1; k <= 4; ++k) stocked = stocked || stockbars(k, item, Stocklengthtotals::weight) > 0;
        if (weights(item, W::allclasses, W::pieces, W::alllines, 1) == 0 && !stocked) continue;
        std::string line(static_cast<std::size_t>(width), ' ');
        app::placetext(line, 1, item == last ? std::string("Total") : itemname(item));
        for (int32_t g = 1; g <= groups; ++g) {
            double quantity = 0, weight = 0;
            // Stock group g reads slot g - 1, because group 1 is the total.
            if (g >= 2 && g <= stockcount + 1) {
                quantity = stockbars(g - 1, item, Stocklengthtotals::pieces);
                weight = stockbars(g - 1, item, Stocklengthtotals::weight);
            } else {
                const int cls = g == 1 ? W::allclasses
                                       : (g == stockcount + 2 ? W::straight
                                                              : (g == stockcount + 3 ? W::lightbent : W::heavybent));
                quantity = weights(item, cls, W::pieces, W::alllines, 1);
                weight = weights(item, cls, W::weight, W::alllines, 1);
            }
            app::placetext(line, 15 + 20 * (g - 1), wholefield(quantity, 7, false));
            if (intons) {
                // In tons a zero weight leaves its field blank.
                if (weight != 0) app::placetext(line, 25 + 20 * (g - 1), tonsfield(weight, "#####.0", 7));
            } else {
                app::placetext(line, 25 + 20 * (g - 1), wholefield(weight, 7, true));
            }
        }
        write("");
        write(line);
        // The count is added without a line end. The empty line written before the next row, or
        // the form feed of a new page, closes it, so a row still takes two lines and pagelines
        // needs no extra step.
        if (showlinecounts) {
            if (item == last) {
                text += "  Tot Lines " + app::numbertext(linesum);
            } else {
                // Only rows that are printed reach this sum, and it is complete when the total row
                // comes because that row is the last item.
                const double count = app::roundhalfeven(stockbars(Stocklengthtotals::linecounts, item, 1));
                linesum += count;
                text += "    Lines " + app::trimnulls(app::fitnumber(count, 7));
            }
        }
        pagelines += 2;
        if (pagelines > 36) pageheader();
    }
    app::writereportfile(text);
}

}  // namespace bending
