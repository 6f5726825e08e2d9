#include "exchange/estimatingprint.h"

#include "app/state.h"
#include "platform/printer.h"
#include "printing/fvsp.h"

namespace exchange {

double& estimatingleftmargin() {
    static double margin = 0;
    return margin;
}

void printtextatcell(const std::string& text, double column, double row, bool rightalign) {
    const app::State& s = app::state();
    platform::Printer& surface = printing::printsurface();
    const double size = s.settings.detfontsize;
    surface.setFontSize(size > 4 && size < 10 ? size : 8.5);
    double x = (column + estimatingleftmargin()) * 144;
    if (rightalign) x -= surface.TextWidth(text);
    surface.setCurrentX(x);
    surface.setCurrentY(row * 180);
    surface.Text(text);
}

}  // namespace exchange
