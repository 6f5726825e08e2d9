/*
 * Prepares shared printing state: the company header table read from text files, the printer code
 * list, and the preview font that is kept and later put back.
 */
#include "printing/printsetup.h"

#include <vector>

#include "app/files.h"
#include "app/state.h"
#include "platform/error.h"
#include "platform/filesystem.h"
#include "platform/textcodec.h"

namespace printing {

namespace {

// The reading and the splitting are both inside the step given to retryfilestep, so a repeated
// step starts from the file again.
std::vector<std::string> filelines(const std::string& path) {
    return app::retryfilestep([&] { return platform::splitlines(platform::readwholefile(path)); });
}

}  // namespace

void loadcompanytable() {
    auto& s = app::state();
    auto& table = s.printing.companyheaders;
    // Sized with one extra row and column because companies and lines count from 1. Emptied first,
    // so missing files leave blank headers, not old ones.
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
        const std::string comp = s.settings.miscfolder + "comp.TXT";
        if (!app::fileexists(comp)) return;
        const auto lines = filelines(comp);
        // The fallback file holds a single company, so only table[1] is filled.
        for (std::size_t k = 0; k < lines.size() && k < companylines; ++k) table[1][k + 1] = lines[k];
    } catch (const platform::Error&) {
        // What was read stays; the rest is empty.
    }
}

void initprintercodes() { app::state().printing.printercodes.assign(1, ""); }

void keepprintsettings(bool keep) {
    auto& printing = app::state().printing;
    if (keep) {
        printing.keptfontname = printing.preview.FontName();
        printing.keptfontsize = printing.preview.FontSize();
        return;
    }
    // An empty name or a zero size means that nothing was kept, and the preview's own value stays.
    if (!printing.keptfontname.empty()) printing.preview.setFontName(printing.keptfontname);
    if (printing.keptfontsize != 0.0) printing.preview.setFontSize(printing.keptfontsize);
}

}  // namespace printing
