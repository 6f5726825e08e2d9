// The fixed blocks of the detailing list's weight summary: the stock item
// numbers, the receipt notice, the colour-code legend, the mill-test-report
// flags and the row count of a totals chart.
#include "printing/detailingsheets/detailinglistsideblocks.h"

#include <string>
#include <utility>

#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/files/error.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglistboxes.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/core/fvsp.h"
#include "printing/core/printprimitives.h"

namespace printing {

using bending::Weighttotalsarray;

namespace {

// The key is a bar size number and the text is printed as it stands. One text may hold several
// item numbers separated by spaces, so it is display text and not a value to parse.
struct Itemnumber {
    int32_t key;
    const char* text;
};

constexpr Itemnumber smoothbaritems[] = {
    {4, "908368"}, {5, "908459"}, {6, "908541"}, {7, "908640"}, {8, "908731"},
};

// The sizes jump from 11 to 14 and 18, so a key has to be compared with the entries and can't
// serve as an index.
constexpr Itemnumber rebaritems[] = {
    {3, "900300 999300 943092 999303"}, {4, "900400 999400 943373 999404"}, {5, "900500  943647  999505"},
    {6, "900600  943837  999606"},      {7, "943928"},                      {8, "944017"},
    {9, "944108"},                      {10, "944199"},                     {11, "944280"},
    {14, "944300"},                     {18, "944310"},
};

// The names are in capitals because stockitemtable compares them with the uppercased material
// name. An entry with a small letter would not match.
constexpr std::pair<const char*, const char*> meshitems[] = {
    {"R6W1.4", "942821"}, {"R6W2.9", "942730"}, {"S6W2.9", "942750"}, {"S6W1.4", "961010"},
    {"S6W2.1", "960808"}, {"S4W4.5", "944545"}, {"S4W2.9", "940606"},
};

template <std::size_t N>
const char* lookup(const Itemnumber (&table)[N], int32_t key) {
    // The search is linear and the first equal key wins. A size that is not in the table gives an
    // empty text instead of a null pointer, so the result can be assigned straight to a
    // std::string.
    for (const Itemnumber& item : table)
        if (item.key == key) return item.text;
    return "";
}

// Turns the two bools into the -1 and 0 flags the print call takes. It prints from a local copy,
// so the caller's text may be a literal.
void bold(const std::string& text, double column, double row, bool isbold, bool underline) {
    std::string copy = text;
    int16_t left = 0;
    printxybold(copy, column, row, left, isbold ? -1 : 0, underline ? -1 : 0);
}

}  // namespace

void stockitemtable(std::string& text, int32_t material) {
    text.clear();
    const app::State& st = app::state();
    const auto& table = st.core.materialtable;
    // Material numbers start at 1. Zero, a negative number or one past the table leaves the text
    // cleared above.
    if (material < 1 || static_cast<std::size_t>(material) >= table.size()) return;
    const app::Materialrecord& m = table[static_cast<std::size_t>(material)];
    const std::string name = m.mat6.text();
    const std::string category = app::uppercase(m.category.text());
    platform::skipfailure([&] {
        // The metric name is tested before the category, so such a material gets a smooth-bar
        // number whatever its category: size number 5 gives 908459. The text is assigned last in
        // both branches, so a size lookup that fails midway leaves it empty.
        if (app::ismetricsize(name)) {
            text = lookup(smoothbaritems, app::metricsizenumber(name));
        } else if (category == "R") {
            int32_t size = app::barsizenumber(name);
            // The rebar table is keyed by imperial size, so a metric size is translated first, but
            // not when the job's sizes are already imperial.
            if (st.printing.dlconvertunits && !st.core.sizeimperial) size = app::sizeasimperial(size);
            text = lookup(rebaritems, size);
        }
    });
    // Other categories keep what the size lookup found. For mesh, a matching name replaces it and
    // a name without a match leaves it alone.
    if (category != "M") return;
    const std::string mesh = app::uppercase(name);
    for (const auto& [meshname, item] : meshitems)
        if (mesh == meshname) text = item;
}

// The notice is set as separate pieces because bold and underline change within a sentence. Each
// piece has its own fixed column, so changing the wording or size of one means moving the pieces
// after it on that row. The company line has the space from column 48.5 to 62 on its row.
void receiptnoticeblock(const std::string& companyline) {
    printtextcentered("RECEIVED BY  ___________________ DATE _________", 56.5, 56.75, 12, 0);
    printtextcentered("NOTICE TO CONTRACTOR AND STEEL PLACER", 56.5, 58.75, 12, 0);
    printfont(10, 0);
    bold("Backcharges", 37, 48.4, true, true);
    bold("for corrective work", 46.5, 48.4, false, false);
    bold("will not be accepted", 58.5, 48.4, false, true);
    bold("unless", 71, 48.4, false, false);
    bold("Authorized in writing", 34.5, 49.6, true, false);
    bold(app::trimnulls(companyline), 48.5, 49.6, false, false);
    bold("Before", 62, 49.6, true, true);
    bold("any such costs are", 66.8, 49.6, false, false);
    bold("incurred. Claims for shortages/damaged goods must be made within", 35.4, 50.8, false, false);
    bold("7 days of delivery to qualify for credit or replacement consideration.", 36, 52, false, false);
    platform::Printer& s = printsurface();
    const double width = s.PenWidth();
    s.setPenWidth(100);
    // The width is read before it is changed, and the destructor puts it back on leaving the
    // function, even when the box call throws. Without this, later lines on the page would be
    // drawn with the thick pen.
    struct Restore {
        platform::Printer& s;
        double width;
        ~Restore() { s.setPenWidth(width); }
    } restore{s, width};
    dlrowboxextra(45, 33.4, 81.1, 1440);
    std::string none;
    int16_t left = 0;
    dlprintxy(none, 37, 52, left);
}

// The number n both selects the heading and sets the row. A number without a heading, such as 50,
// still goes through the print call with an empty text.
void colourcodeblock(int32_t n, double column) {
    std::string text;
    switch (n) {
    case 52: text = "COLOR CODE:"; break;
    case 54: text = "AREA"; break;
    case 56: text = "BNDLS"; break;
    case 58: text = "PLTS"; break;
    case 60: text = "BSK"; break;
    default: break;
    }
    if (n < 54) {
        int16_t left = 0;
        dlprintxy(text, column + 1, n, left);
        return;
    }
    // This print call counts rows in smaller steps than dlprintxy, hence the factor 1.25: row 54
    // becomes 67.5, the same height as the codes printed below.
    printtextcentered(text, column + 1.8, n * 1.25, 7.5f, 0);
    if (n != 54) return;
    static const char* const codes[] = {"2E2", "2D2", "0E2", "3B1", "3C1", "3D1", "3E1"};
    // The codes stand 3.75 columns apart to the right of the heading, the first at column + 5.55
    // and the seventh at column + 28.05.
    for (int k = 1; k <= 7; ++k) printtextcentered(codes[k - 1], column + 1.8 + 3.75 * k, 67.5, 7.5f, 0);
}

void mtrflagsblock() {
    const std::string flag = app::uppercase(app::state().core.currentjob.mtrrequired.text());
    // D implies Y: it prints both texts, with DOMESTIC three rows above. Small letters count as
    // well, and any other flag prints nothing.
    if (flag == "Y" || flag == "D") printtextcentered("MTR'S REQUIRED", 15, 58, 28, 0);
    if (flag == "D") printtextcentered("DOMESTIC", 15, 55, 28, 0);
}

int32_t chartrowcount(const Weighttotalsarray& totals, bool breakout) {
    int32_t count = 0;
    const int32_t last = totals.items();
    for (int32_t m = 1; m <= last; ++m) {
        // The last item is the totals row and is not split by coating. A split material is read at
        // coating indexes 2 and up, an unsplit one at index 1. Two materials with weight and no
        // breakout give 1 + 1 + 2 = 4 rows.
        const bool split = totals.coatings() == Weighttotalsarray::manycoatings && breakout && m != last;
        for (int e = split ? 2 : 1; e <= (split ? Weighttotalsarray::manycoatings : 1); ++e) {
            if (totals(m, Weighttotalsarray::allclasses, Weighttotalsarray::weight, Weighttotalsarray::alllines, e) <=
                0)
                continue;
            ++count;
            if (m == last) ++count;
        }
    }
    return count;
}

Chartsize chartsize(int32_t material, const std::string& gradetext) {
    // Unlike stockitemtable, a material number outside the table throws here, so callers must pass
    // a valid one.
    const app::Materialrecord& record = app::state().core.materialtable.at(static_cast<std::size_t>(material));
    Chartsize s;
    s.shortname = record.mat6.text();
    app::sizedescriptions(s.shortname, gradetext, s.sizetext, s.longname, s.grade);
    s.rebar = app::sametext(record.category.text(), "R");
    return s;
}

}  // namespace printing
