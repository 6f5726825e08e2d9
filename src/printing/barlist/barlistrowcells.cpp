// The row printers of the portrait bar list: each non-blank cell of a row
// at the column and alignment the style's layout gives it.
#include <string>

#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/printing/printer.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"

namespace printing {

namespace {

app::PrintingState& page() { return app::state().printing; }

// Style 5 together with opt410 is the one case that uses cell 0. The column table, the first index
// of the loop in printrowcells and the handling of fractions all hang on this answer.
bool extracolumn() {
    return page().barliststyle == 5 && app::state().settings.opt410;
}

// The fraction characters ¼ ½ ¾.
bool endsinfraction(const std::string& text) {
    // back() is undefined on an empty string, so this test has to come first.
    if (text.empty()) return false;
    // Where char is signed, 188 would read as -68 and match none of the codes below; the cast
    // prevents that.
    const auto last = static_cast<unsigned char>(text.back());
    return last == 188 || last == 189 || last == 190;
}

}  // namespace

void Barlistprintout::clearrowcells() { rowcells.assign(18, ""); }

// Fills the position tables by cell index without sizing them, so both must already hold 18
// entries. Later set calls overwrite earlier ones: layout2 starts from the common columns and
// replaces most of them.
void Barlistprintout::portraitcolumns() {
    const app::PrintingState& p = page();
    auto set = [&](int cell, double column, bool right) {
        cellcolumns[static_cast<std::size_t>(cell)] = column;
        cellright[static_cast<std::size_t>(cell)] = right ? -1 : 0;
    };
    // Sets cells 1 to 9, the ones unitpricerow fills. Cells 10 to 17 stay at column 0,
    // left-aligned, and should be blank.
    if (p.elevenpoint) {
        set(1, 6.0, true);
        set(2, 8.0, false);
        set(3, 15.0, false);
        set(4, 22.0, false);
        set(5, 29.0, false);
        set(6, 49.0, true);
        set(7, 57.0, true);
        set(8, 68.0, true);
        set(9, 75.75, true);
        return;
    }
    if (p.barliststyle == 3) {
        set(1, 4.5, true);
        set(2, 6.5, false);
        set(3, 14.5, true);
        set(4, 15.0, false);
        set(5, 20.0, false);
        // Cell 6 lands at 33.0 and cell 16 at 33.0 + 45.0 = 78.0; printrowcells later takes 2.0
        // off each.
        for (int k = 1; k <= 11; ++k) set(k + 5, 33.0 + 4.5 * (k - 1), true);
        set(17, 26.0, true);
        // Leaving here keeps cell 17 at 26.0 instead of 75.0 and keeps the layout2 columns out of
        // this style.
        return;
    }
    if (extracolumn()) {
        set(0, 19.0, true);
        set(1, 3.75, true);
        set(2, 5.0, false);
        set(3, 14.0, true);
        set(4, 20.25, false);
        set(5, 27.5, false);
        for (int k = 1; k <= 11; ++k) set(k + 5, 34.0 + 3.75 * (k - 1), true);
    } else {
        set(1, p.barliststyle == 2 || p.barliststyle == 5 ? 3.75 : 3.0, true);
        set(2, 5.0, false);
        set(3, 16.0, true);
        set(4, 17.0, false);
        set(5, 24.0, false);
        for (int k = 1; k <= 11; ++k) set(k + 5, 31.0 + 4 * (k - 1), true);
    }
    set(17, 75.0, true);
    // From here cells 1 to 16 are placed anew, while cell 17 stays at 75.0 and cell 0 keeps what
    // it had.
    if (!p.layout2) return;
    set(1, 4.5, true);
    set(2, 6.0, false);
    set(3, 16.0, true);
    set(4, 18.0, false);
    set(5, 24.0, false);
    // The steps are uneven: cell 6 is at 32.0, cell 7 at 38.0, cell 15 at 70.0 and cell 16 at
    // 75.5.
    for (int k = 1; k <= 11; ++k) set(k + 5, 32.0 + 4 * (k - 1) + (k >= 2 ? 2.0 : 0) + (k == 11 ? 1.5 : 0), true);
    // The J and O columns stand right of H and K.
    std::swap(cellcolumns[13], cellcolumns[15]);
    // After both swaps cells 15 and 16 stand at 62.0 and 66.0, cells 13 and 14 at 70.0 and 75.5.
    // All four are right-aligned, so cellright needs no swap.
    std::swap(cellcolumns[14], cellcolumns[16]);
}

void Barlistprintout::printrowcells() {
    app::PrintingState& p = page();
    app::SettingsState& settings = app::state().settings;
    const bool extra = extracolumn();
    cellcolumns.assign(18, 0.0);
    cellright.assign(18, 0);
    // resize keeps the texts already filled in and adds blank cells up to index 17, which the loop
    // reads.
    rowcells.resize(18);
    portraitcolumns();
    for (int i = extra ? 0 : 1; i <= 17; ++i) {
        const auto at = static_cast<std::size_t>(i);
        p.dimensioncell = i >= 6 && i <= 16;
        if (i == 17 && p.dotschedule) continue;
        if ((i == 1 || i == 17) && p.bendschedule) continue;
        if (p.barliststyle == 3 && !p.elevenpoint) {
            // The form reads A B C D E F G H J K O: H, J, K and O change places.
            static constexpr std::size_t shown[18] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 13, 16, 14, 17};
            // The position gives column and alignment, the table gives the text: position 13 shows
            // cell 15. Positions 1 and 17 map to themselves, so the schedule skips above still hit
            // the right cells.
            std::string& text = rowcells[shown[at]];
            if (app::isblank(text)) continue;
            const double row = (p.lineonpage + 12) * 8.0 / 6.0;
            printxybarlist(text, cellcolumns[at] - 2.0, row, cellright[at]);
            continue;
        }
        std::string& text = rowcells[at];
        if (app::isblank(text)) continue;
        if (p.elevenpoint && i == 9) {
            platform::Printer& s = printsurface();
            // TextWidth measures in the current font, so name and size are set before the width is
            // tested.
            if (!app::isblank(settings.detfontname)) s.setFontName(app::trimnulls(settings.detfontname));
            s.setFontSize(barlistfontsize());
            // Dividing by 144 brings the width to column units: 864 is exactly 6.0 and keeps its
            // size, 1008 is 7.0 and shrinks.
            if (s.TextWidth(text) / 144 > 6.0) {
                // A wide amount shrinks to fit its column.
                const double size = settings.detfontsize;
                // Both values are shared state. If elevenpoint stayed false, the next row would be
                // placed by another layout's columns.
                p.elevenpoint = false;
                settings.detfontsize = 9.5;
                printxybarlist(text, cellcolumns[at], cellrow, cellright[at]);
                p.elevenpoint = true;
                settings.detfontsize = size;
                continue;
            }
        } else if (p.elevenpoint && i == 1) {
            platform::Printer& s = printsurface();
            if (!app::isblank(settings.detfontname)) s.setFontName(app::trimnulls(settings.detfontname));
            s.setFontSize(barlistfontsize());
            // The freight text of the totals row is wider than the quantity
            // column: it starts at the row's left edge instead of off the paper.
            if (s.TextWidth(text) / 144 > cellcolumns[at] - 0.5) {
                int16_t left = 0;
                printxybarlist(text, 0.5, cellrow, left);
                continue;
            }
        } else if (extra && p.dimensioncell && endsinfraction(text)) {
            const double size = settings.detfontsize;
            // The changed size holds for this one call and is put back before the next cell.
            settings.detfontsize = 0;
            printxybarlist(text, cellcolumns[at], cellrow, cellright[at]);
            settings.detfontsize = size;
            continue;
        }
        printxybarlist(text, cellcolumns[at], cellrow, cellright[at]);
    }
    p.dimensioncell = false;
}

// Places the row from its own fixed table and so ignores style, layout2 and the schedule flags
// that drop cells 1 and 17 in printrowcells. Cells 5 to 16 have no place here and would print at
// column 0, so they should be blank.
void Barlistprintout::printshortrow() {
    rowcells.resize(18);
    struct Place {
        std::size_t cell;
        double column;
        int16_t right;
    };
    static constexpr Place places[] = {{1, 3.0, -1}, {2, 4.0, 0}, {3, 16.0, -1}, {4, 17.0, 0}, {17, 75.0, -1}};
    cellcolumns.assign(18, 0.0);
    cellright.assign(18, 0);
    for (const Place& place : places) {
        cellcolumns[place.cell] = place.column;
        cellright[place.cell] = place.right;
    }
    for (std::size_t i = 1; i <= 17; ++i) {
        if (app::isblank(rowcells[i])) continue;
        printxybarlist(rowcells[i], cellcolumns[i], cellrow, cellright[i]);
    }
}

}  // namespace printing
