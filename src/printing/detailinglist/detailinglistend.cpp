// The end of every detailing list printout, whichever way it went: the
// text copy written, the bend types of the printed lines, the document
// ended and previewed, the print font and settings put back.
#include <exception>
#include <string>

#include "app/state/state.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/pictures/bendtypesforlines.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/core/fvsp.h"
#include "printing/core/printsetup.h"

namespace printing {

void Detailinglistprintout::writetextcopy() {
    if (!detlistopen) return;
    detlistopen = false;
    const std::string path = app::state().settings.miscfolder + "detlist.TXT";
    try {
        platform::writewholefile(path, detlisttext);
    } catch (const std::exception& e) {
        // The old copy stays whole; the printout itself is done.
        platform::skipfailure([&] {
            platform::msgbox("The text copy of the detailing list could not be written:\r\n" + path + "\r\n" +
                                 e.what(),
                             platform::vbExclamation, "Detailing List");
        });
    }
}

void Detailinglistprintout::endstep() {
    using platform::skipfailure;
    try {
        app::PrintingState& p = app::state().printing;
        const app::SettingsState& v = app::state().settings;
        skipfailure([&] { writetextcopy(); });
        if (!p.dlbentfirst && !tagpages && !stopprinting) {
            skipfailure([&] {
                const int32_t count = printlines.empty() ? 0 : static_cast<int32_t>(printlines.size()) - 1;
                printbendtypesforlines(p.detprintbendtypes, printlines, 1, count, headerlines.at(1), p.printcopies,
                                       v.det11x17 ? -1 : 0, v.det85x14 ? -1 : 0);
            });
        }
        skipfailure([&] {
            platform::Printer& surface = printsurface();
            // Without a document of its own the preview shows an empty
            // page, never the pages of an earlier printout.
            if (!surface.documentopen() && v.printpreview) {
                surface.setPreview(true);
                surface.StartDoc();
            }
            surface.EndDoc();
        });
        if (v.printpreview) skipfailure([] { fvsp().Show(platform::vbModal); });
        skipfailure([] { printsurface().setFontItalic(false); });
        // Only what this printout kept: an earlier printout's settings
        // must never come back.
        if (printsettingskept) skipfailure([] { keepprintsettings(false); });
    } catch (...) {
        // The end of a printout never fails the caller.
    }
}

}  // namespace printing
