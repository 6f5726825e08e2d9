/*
 * Places texts, boxes and column rules on the printer surface, turning columns and rows into
 * twips. A landscape cell goes from printheadingrow, which picks its offset, through
 * printxyshifted, which tests the draw flag and adds the shift, to printxylandscape, which aligns
 * and prints it. The box functions end in box and rowrule, which share one row height.
 * dimensioncell and dimensionmarker in the shared printing state change how a text is aligned, so
 * they must be set before it is printed. The recut functions use the same grid without the shift.
 */
#include "printing/landscape/landscapeprint.h"

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/printing/printer.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/fvsp.h"

namespace printing {

namespace {

constexpr double columntwips = 144;
constexpr double rowtwips = 180;

app::PrintingState& page() { return app::state().printing; }

// left and right are columns, while top and bottom are already twips. The transparent brush keeps
// the box from covering text printed before it.
void box(double left, double top, double right, double bottom) {
    platform::Printer& s = printsurface();
    s.setBrushStyle(platform::brushTransparent);
    s.DrawRectangle(left * columntwips, top, right * columntwips, bottom);
}

void rowrule(int16_t row, double column) {
    // A rule runs over the same 360 twips as the row's box. That is two rows, the pitch of
    // landscaperow, so the boxes of successive lines meet.
    const double y = row * rowtwips;
    printvline(column, y - 90, y + 270);
}

// A feet-inch dimension without its quarter digit ("3-05", or two
// characters without a dash).
bool lacksquarterdigit(const std::string& text) {
    const std::size_t dash = text.find('-');
    const std::size_t position = dash == std::string::npos ? 0 : dash + 1;
    // "3-05" has its dash at 1, so position is 2 and 2 + 2 equals its length of 4; "3-052" is too
    // long and gives false.
    return text.size() <= 4 && position + 2 == text.size();
}

}  // namespace

double landscapefontsize() {
    const double size = app::state().settings.barlistfontsize;
    return size > 7 ? size : 10.5;
}

void printxyshifted(int16_t draw, std::string& text, double column, double row, int16_t& rightalign) {
    if (!draw) return;
    printxylandscape(text, column + page().landscapeshift, row, rightalign);
}

void printxylandscape(std::string& text, double column, double row, int16_t rightalign) {
    const app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    platform::Printer& s = printsurface();
    if (!app::isblank(settings.barlistfontname)) s.setFontName(app::trimnulls(settings.barlistfontname));
    s.setFontSize(landscapefontsize());
    const double y = row * rowtwips;
    double x = column * columntwips;
    const double x0 = x;
    if (rightalign) {
        text = app::ltrimnulls(text);
        if (!p.dimensioncell) {
            x -= s.TextWidth(text);
        } else if (lacksquarterdigit(text) && settings.opt140 == 0) {
            // Measuring with an extra digit leaves its room free, so "3-05" lines up with the
            // first digits of "3-052".
            x -= s.TextWidth(text + "2");
        } else {
            x = x - s.TextWidth(text) + settings.opt140 * 1440;
            if (p.dimensionmarker > 0) x -= s.TextWidth("2");
        }
    }
    s.setCurrentY(y);
    s.setCurrentX(p.dimensionmarker > 0 ? x - 72 : x);
    if (!text.empty()) s.Text(text);
    if (p.dimensionmarker <= 0) return;

    // The eighths as a small fraction n/8 in the last tenth before the column.
    const double size = s.FontSize();
    s.setFontSize(6.5);
    // The fraction hangs from the column x0, not from the text, so fractions line up down the page
    // whatever the width of the dimension.
    s.setCurrentX(x0 - 158.4);
    s.setCurrentY(y);
    s.Text(app::trimnulls(app::strnumber(p.dimensionmarker)));
    s.setPenWidth(5);
    s.DrawLine(x0 - 158.4, y + 208.8, x0 - 14.4, y + 64.8);
    // The pen goes back to its thinnest line, or the next boxes would be drawn with the width of
    // the fraction stroke.
    s.setPenWidth(0);
    s.setCurrentX(x0 - 72);
    s.setCurrentY(y + 100.8);
    s.Text("8");
    s.setFontSize(size);
}

void printheadingrow(const std::vector<std::string>& cells, int16_t basecolumn, int16_t row, int16_t firstcellleft) {
    struct Cell {
        double offset;
        bool right;
    };
    const Cell place[] = {{4, !firstcellleft}, {9, true}, {16, true}, {18, false}, {31, true}};
    for (std::size_t k = 1; k < cells.size() && k <= 5; ++k) {
        if (app::isblank(cells[k])) continue;
        std::string text = app::rtrimnulls(cells[k]);
        int16_t right = place[k - 1].right ? -1 : 0;
        printxyshifted(page().landscapedrawing ? -1 : 0, text, basecolumn + place[k - 1].offset, row, right);
    }
}

void printlandscapeheadings(int16_t basecolumn, int16_t row) {
    const app::PrintingState& p = page();
    const bool hidden = app::state().settings.opt340 || p.blhideweights;
    printheadingrow({"", "QTY", "SIZE", "LENGTH", "MARK", hidden ? "" : p.weightunit}, basecolumn, row, 0);
    printlandscapecolumnbox(row, basecolumn, -1);
}

void printlandscapecolumnbox(int16_t row, double column, int16_t rules) {
    const app::PrintingState& p = page();
    if (!p.landscapedrawing) return;
    const double c = column + p.landscapeshift;
    const double y = row * rowtwips;
    box(c, y - 90, c + 32, y + 270);
    if (!rules) return;
    for (double step : {4.5, 9.5, 16.75, 26.0}) rowrule(row, c + step);
}

void printlandscaperowgrid(int16_t row, double& left, double& right, int16_t rules) {
    const app::PrintingState& p = page();
    // The caller's columns are shifted even when nothing is drawn, so each call needs fresh
    // values; a reused pair would be shifted twice.
    left += p.landscapeshift;
    right += p.landscapeshift;
    if (!p.landscapedrawing) return;
    const double y = row * rowtwips;
    box(left, y - 90, right, y + 270);
    if (!rules) return;
    for (double column : {6.0, 16.0, 25.0, 33.0, 38.0}) rowrule(row, p.landscapeshift + column);
    // These rules make twelve equal columns from 38 to 100: the first is at 43.17, the eleventh at
    // 94.83, and a twelfth would fall on 100.
    for (int i = 1; i <= 11; ++i) rowrule(row, p.landscapeshift + 38 + (5 + 2.0 / 12) * i);
}

void printlandscapeinfobox(int16_t row, double left, double right) {
    const app::PrintingState& p = page();
    if (!p.landscapedrawing) return;
    const double shift = p.landscapeshift;
    const double y = row * rowtwips;
    box(left + shift, y - 90, right + shift, y + 270);
    rowrule(row, shift + 10);
    // With this setting the rules at 10, 27, 44, 61 and 77 part the size from five groups; without
    // it 10, 31, 54 and 77 part it from four.
    if (app::state().settings.opt545) {
        for (double column : {27.0, 44.0, 61.0}) rowrule(row, shift + column);
    } else {
        for (double column : {31.0, 54.0}) rowrule(row, shift + column);
    }
    rowrule(row, shift + 77);
}

void printboxrows(int16_t row, double left, double right, double rows) {
    const app::PrintingState& p = page();
    if (!p.landscapedrawing) return;
    printboxrowsabs(row, left + p.landscapeshift, right + p.landscapeshift, rows);
}

void printboxrowsabs(int16_t row, double left, double right, double rows) {
    const double y = row * rowtwips;
    // One row gives the usual 360 twips; four rows give 4 x 180 + 180 = 900.
    box(left, y - 90, right, y + rows * rowtwips + 90);
}

void printxy(std::string& text, double column, double row, int16_t& rightalign) {
    const app::PrintingState& p = page();
    if (!p.recutdrawing) return;
    const app::SettingsState& settings = app::state().settings;
    platform::Printer& s = printsurface();
    if (!app::isblank(settings.detfontname)) s.setFontName(app::trimnulls(settings.detfontname));
    s.setFontSize(10.5);
    double x = column * columntwips;
    if (rightalign) {
        text = app::ltrimnulls(text);
        x -= s.TextWidth(p.dimensioncell && lacksquarterdigit(text) ? text + "2" : text);
    }
    s.setCurrentY(row * rowtwips);
    s.setCurrentX(x);
    if (!text.empty()) s.Text(text);
}

void printrecutrowgrid(int16_t row, double left, double right) {
    if (!page().recutdrawing) return;
    const double y = row * rowtwips;
    box(left, y - 90, right, y + 270);
    for (double column : {10.0, 31.0, 54.0, 77.0}) rowrule(row, column);
}

void printrecutpagelabel(int32_t totalpages) {
    app::PrintingState& p = page();
    // The page is counted even when recutdrawing is off, since only printxy tests that flag.
    ++p.pagenumber;
    std::string label = app::strnumber(p.pagenumber) + " of " + app::trimnulls(app::strnumber(totalpages));
    int16_t left = 0;
    printxy(label, 91, 8.4, left);
}

void recutlistposition(int16_t item, int16_t& columnoffset, int16_t& row, double firstrow, int16_t percolumn) {
    int32_t n = item;
    columnoffset = 0;
    // With 20 a column and firstrow 11, item 23 goes to offset 50 and row 2 x 3 + 11 = 17. There
    // is no third column: higher items run on down the second.
    if (n > percolumn) {
        columnoffset = 50;
        n -= percolumn;
    }
    row = app::cint(2.0 * n + firstrow);
}

}  // namespace printing
