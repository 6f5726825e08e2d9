/*
 * Prints one text in a style of its own between a save and a restore of the surface's font
 * attributes.
 */
#include "printing/core/printxyfont.h"

#include <cmath>

#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printfont.h"

namespace printing {

void printxyfont(std::string& text, double column, double row, int16_t& rightalign, int16_t bold,
                 int16_t underline, double angle, double size, int16_t keepbold) {
    platform::Printer& s = printsurface();
    saverestoreprintfont(true);
    double x = column * 144;
    // Has to stay above setFontSize, because the width is taken in the font still in force.
    if (rightalign) x -= s.TextWidth(text);
    s.setCurrentY(row * 180);
    s.setCurrentX(x);
    s.setFontSize(size);
    if (!keepbold) s.setFontBold(bold != 0);
    s.setFontUnderline(underline != 0);
    // The surface takes whole tenths of a degree, so 900.4 becomes 900.
    s.setTextAngle(static_cast<int16_t>(std::nearbyint(angle)));
    s.Text(text);
    saverestoreprintfont(false);
}

}  // namespace printing
