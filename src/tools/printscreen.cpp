/*
 * Takes the window's picture through the clipboard, reads its pixel size from the PNG header and
 * draws it centred on a page. The keys, the pending events and the clipboard read must stay in
 * that order. The size is checked before the print document is started, so a missing image leaves
 * no empty page.
 */
#include "tools/printscreen.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/startup/keyboard.h"
#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/core/fvsp.h"
#include "printing/core/printdocument.h"

namespace tools {

namespace {

// Width and height in pixels from a PNG's header; false when it is none.
bool pngsize(const std::string& png, double& width, double& height) {
    // The size sits in bytes 16 to 23 of a PNG, so anything shorter than 24 bytes cannot hold it.
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return false;
    auto u32 = [&](std::size_t at) {
        uint32_t v = 0;
        // Highest byte first: 0, 0, 4, 0 gives 1024. The unsigned cast keeps bytes above 127 from
        // turning negative.
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    width = u32(16);
    height = u32(20);
    return width > 0 && height > 0;
}

}  // namespace

void printscreen() {
    int16_t activewindow = -1;
    app::printscreenkeys(activewindow);
    for (int i = 0; i < 100; ++i) platform::doevents();
    const std::string image = platform::ui().clipboardimage();
    double w = 0, h = 0;
    if (!pngsize(image, w, h)) {
        platform::msgbox("There is no image of the window to print.", platform::vbExclamation, "Print Screen");
        return;
    }
    const bool preview = app::state().settings.printpreview;
    platform::Printer& surface = printing::printsurface();
    surface.setPreview(preview);
    surface.StartDoc();
    printing::nameprintout("Screen Print");
    const platform::PrintPage& page = surface.pages().back();
    // A quarter inch clear of every edge.
    constexpr double edge = 360;
    // The smaller ratio fits both ways. On a page of 12240 by 15840, an image of 1000 by 500 gets
    // min(11.52, 30.24) = 11.52.
    const double room = std::min((page.width - 2 * edge) / w, (page.height - 2 * edge) / h);
    // Centred on the whole page, then shifted back by the margin.
    const double x = (page.width - w * room) / 2 - surface.MarginLeft();
    const double y = (page.height - h * room) / 2 - surface.MarginTop();
    surface.DrawPictureData(image, x, y, x + w * room, y + h * room);
    surface.EndDoc();
    if (preview) printing::fvsp().Show(platform::vbModal);
}

}  // namespace tools
