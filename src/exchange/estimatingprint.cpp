/*
 * Places the estimating list's texts, frames and rules on the shared print surface, converting
 * columns and rows to twips. Text goes out through estlisttextat; printtextatcell and the frame
 * and rule routines add the margin themselves, so a caller that added it too would shift its
 * output twice. The table code sets the page's content flag as it prints rows; estlistendpage
 * reads that flag, numbers the page and clears it.
 */
#include "exchange/estimatingprint.h"

#include <array>

#include "app/state/exchangestate.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"

namespace exchange {

namespace {
constexpr double columntwips = 144;
constexpr double rowtwips = 180;
}  // namespace

double estimatingleftmargin() { return 10 * app::state().settings.opt342; }

void estlisttextat(const std::string& text, double column, double row, bool rightalign) {
    platform::Printer& surface = printing::printsurface();
    const double size = app::state().settings.detfontsize;
    // The bounds are exclusive: 4 and 10 themselves give 8.5. The size is set before TextWidth
    // measures, or right-aligned text would miss its column.
    surface.setFontSize(size > 4 && size < 10 ? size : 8.5);
    const double y = row * rowtwips;
    double x = column * columntwips;
    if (rightalign) x -= surface.TextWidth(text);
    surface.setCurrentY(y);
    surface.setCurrentX(x);
    surface.Text(text);
}

void printtextatcell(const std::string& text, double column, double row, bool rightalign) {
    estlisttextat(text, column + estimatingleftmargin(), row, rightalign);
}

void estlistrowbox(int16_t row, double leftcolumn, double rightcolumn) {
    const double y = row * rowtwips;
    // The box is 360 twips high, two rows: row 10 spans 1710 to 2070 and row 12 starts at 2070, so
    // rows two apart share a border.
    const double top = y - 90, bottom = y + 270;
    const double margin = estimatingleftmargin();
    platform::Printer& surface = printing::printsurface();
    // A frame, never a filled block over the row's texts.
    surface.setBrushStyle(platform::brushTransparent);
    surface.DrawRectangle((leftcolumn + margin) * columntwips, top,
                                           (rightcolumn + margin) * columntwips, bottom);
    for (double column : {24.0, 37.0, 50.0, 63.0}) estlistcolumnrule(column, top, bottom);
}

void estlistcolumnrule(double column, double top, double bottom) {
    const double x = (column + estimatingleftmargin()) * columntwips;
    printing::printsurface().DrawLine(x, top, x, bottom);
}

void estlistendpage() {
    app::ExchangeState& e = app::exchangestate();
    if (!e.estlistpagehascontent) return;
    // The number goes on before NewPage, while the surface is still on the page it counts.
    estlistpagenumber();
    printing::printsurface().NewPage();
    e.estlistpagehascontent = false;
}

void estlistpagenumber() {
    app::ExchangeState& e = app::exchangestate();
    ++e.estlistpageno;
    estlisttextat("Page" + app::strnumber(e.estlistpageno), 75, 3, true);
}

std::string coatingcategoryname(int32_t index) {
    static const std::array<const char*, 11> names = {"TOTAL", "BLACK", "EPOXY", "GALV",  "STAIN", "BLACK",
                                                      "WELD",  "EPWLD", "GAWLD", "MASON", "MMFX"};
    if (index < 1 || index > static_cast<int32_t>(names.size())) return "";
    return names[index - 1];
}

}  // namespace exchange
