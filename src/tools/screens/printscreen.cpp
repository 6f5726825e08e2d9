/*
 * Puts a picture of the active window on paper by way of the clipboard: key strokes copy it,
 * pending events run, and the image is then read back and drawn on the print surface. Printer
 * settings come before StartDoc, drawing lies between StartDoc and EndDoc, and a preview opens
 * only after EndDoc.
 */
#include "tools/screens/printscreen.h"

#include <cstdint>
#include <string>

#include "app/startup/keyboard.h"
#include "app/state/state.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printdocument.h"

namespace tools {

using platform::skipfailure;

void printscreen() {
    int16_t activewindow = -1;
    skipfailure([&] { app::printscreenkeys(activewindow); });
    for (int i = 0; i < 100; ++i) skipfailure([] { platform::doevents(); });
    printformimage();
}

void printformimage() {
    std::string image;
    // A failed read leaves image empty, so it ends in the same message as an empty clipboard.
    skipfailure([&] { image = platform::ui().clipboardimage(); });
    if (image.empty()) {
        platform::msgbox("There is no image of the window to print.", platform::vbExclamation, "Print Screen");
        return;
    }
    const bool preview = app::state().settings.printpreview;
    platform::Printer& surface = printing::printsurface();
    skipfailure([] { app::state().printing.printcopies = 1; });
    skipfailure([&] { surface.setCopies(1); });
    skipfailure([&] { surface.setOrientation(platform::orientLandscape); });
    skipfailure([&] { surface.setPreview(preview); });
    skipfailure([&] { surface.StartDoc(); });
    skipfailure([] { printing::nameprintout("Screen Print"); });
    // Half an inch from the paper's corner, whatever margins an earlier
    // printout left on the surface.
    skipfailure([&] {
        // Positions count from the margins in 1440ths of an inch: 720 is half an inch, and a left
        // margin of 1000 makes x -280. The size 14400 by 10800 is 10 by 7.5 inches.
        const double x = 720 - surface.MarginLeft(), y = 720 - surface.MarginTop();
        surface.DrawPictureData(image, x, y, x + 14400, y + 10800);
    });
    skipfailure([&] { surface.EndDoc(); });
    if (preview) skipfailure([] { printing::fvsp().Show(platform::vbModal); });
}

}  // namespace tools
