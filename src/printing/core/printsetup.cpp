/*
 * Fills the start-up tables in the shared printing state, and saves and restores a few settings of
 * the print surface there. There is one set of saved settings, so a second save replaces the first
 * and saves cannot be nested.
 */
#include "printing/core/printsetup.h"

#include <vector>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/printing/printer.h"
#include "platform/files/textcodec.h"
#include "printing/core/companyheaders.h"
#include "printing/core/fvsp.h"

namespace printing {

namespace {

std::vector<std::string> filelines(const std::string& path) {
    return app::retryfilestep([&] { return platform::splitlines(platform::readwholefile(path)); });
}

}  // namespace

void loadcompanytable() {
    auto& s = app::state();
    auto& table = s.printing.companyheaders;
    // One row and one column more than needed, because companies and lines count from 1; index 0
    // stays empty. Old contents are dropped before any file is tried.
    table.assign(companycount + 1, std::vector<std::string>(companylines + 1));
    try {
        std::string path = s.settings.datadrive + "\\ZORVA97\\DATA\\MISC\\companyx.TXT";
        if (!app::fileexists(path)) path = s.settings.miscfolder + "companyx.TXT";
        if (app::fileexists(path)) {
            const auto lines = filelines(path);
            for (std::size_t k = 0; k < lines.size() && k < companycount * companylines; ++k)
                table[k / companylines + 1][k % companylines + 1] = lines[k];
            return;
        }
        loadcompheader(table[1]);
    } catch (const platform::Error&) {
        // What was read stays; the rest is empty.
    }
}

void initprintercodes() { app::state().printing.printercodes.assign(1, ""); }

void keepprintsettings(bool keep) {
    using platform::skipfailure;
    app::Savedprintsettings& saved = app::state().printing.savedprintsettings;
    platform::Printer& surface = printsurface();
    if (keep) {
        // A read that fails leaves the value of an earlier save in place.
        skipfailure([&] { saved.papersize = surface.PaperSize(); });
        skipfailure([&] { saved.fontsize = surface.FontSize(); });
        skipfailure([&] { saved.fontname = surface.FontName(); });
        skipfailure([&] { saved.copies = surface.Copies(); });
        return;
    }
    if (saved.papersize > 0) skipfailure([&] { surface.setPaperSize(saved.papersize); });
    if (saved.fontsize > 0) skipfailure([&] { surface.setFontSize(saved.fontsize); });
    if (!app::isblank(saved.fontname)) skipfailure([&] { surface.setFontName(saved.fontname); });
    if (saved.copies >= 1) skipfailure([&] { surface.setCopies(saved.copies); });
}

}  // namespace printing
