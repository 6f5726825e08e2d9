/*
 * Keeps the print surface's font and text angle in one set of slots in the shared printing state
 * and puts them back later. Call saverestoreprintfont() with true before changing the font and
 * with false afterwards. There is a single set, so a second save overwrites the first and saves
 * cannot be nested.
 */
#include "printing/core/printfont.h"

#include "app/state/state.h"
#include "platform/files/error.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"

namespace printing {

void saverestoreprintfont(bool keep) {
    using platform::skipfailure;
    auto& slots = app::state().printing.printfontslots;
    platform::Printer& surface = printsurface();
    if (keep) {
        // Each attribute is guarded separately; one that cannot be read leaves its slot with the
        // value from before.
        skipfailure([&] { slots.angle = surface.TextAngle(); });
        skipfailure([&] { slots.size = static_cast<float>(surface.FontSize()); });
        skipfailure([&] { slots.name = surface.FontName(); });
        skipfailure([&] { slots.bold = surface.FontBold(); });
        skipfailure([&] { slots.italic = surface.FontItalic(); });
        skipfailure([&] { slots.strikethrough = surface.FontStrikethru(); });
        skipfailure([&] { slots.underline = surface.FontUnderline(); });
        skipfailure([&] { slots.weight = static_cast<int16_t>(surface.FontWeight()); });
        skipfailure([&] { slots.charset = surface.FontCharset(); });
        return;
    }
    // Nothing kept yet: the surface always has a font name once kept.
    if (slots.name.empty()) return;
    // The weight also sets bold, and the size may follow the name: the
    // pass runs twice so every attribute ends as kept.
    for (int pass = 0; pass < 2; ++pass) {
        skipfailure([&] { surface.setTextAngle(slots.angle); });
        skipfailure([&] { surface.setFontSize(slots.size); });
        skipfailure([&] { surface.setFontName(slots.name); });
        skipfailure([&] { surface.setFontBold(slots.bold); });
        skipfailure([&] { surface.setFontItalic(slots.italic); });
        skipfailure([&] { surface.setFontStrikethru(slots.strikethrough); });
        skipfailure([&] { surface.setFontUnderline(slots.underline); });
        skipfailure([&] { surface.setFontWeight(slots.weight); });
        skipfailure([&] { surface.setFontCharset(slots.charset); });
        // Set again because the name was set after the first size in this pass and may have
        // changed it.
        skipfailure([&] { surface.setFontSize(slots.size); });
    }
}

void swapdoubles(double& a, double& b) {
    // The first value must be set aside before it is overwritten, or both variables would end up
    // with b's value.
    const double kept = a;
    a = b;
    b = kept;
}

}  // namespace printing
