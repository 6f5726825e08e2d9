/*
 * Locates the CAD preferences file and writes the loaded lines back to it as 400 fixed-width
 * records.
 */
#include "cad/cadprefs.h"

#include "app/files.h"
#include "app/state.h"
#include "datafiles/damagedfiles.h"
#include "datafiles/settings.h"
#include "platform/error.h"
#include "platform/filesystem.h"
#include "platform/ui.h"

namespace cad {

std::string cadprefsfile() { return datafiles::parmsdrive() + "\\ZORVA97\\SYSTEM\\PARMSCAD.TXT"; }

bool savecadprefs() {
    constexpr std::size_t linecount = 400, linewidth = 100;
    const auto& lines = app::state().cad.parmscadlines;
    // Element 0 is unused, so fewer than two elements means no line is loaded; writing then would
    // blank the file.
    if (lines.size() < 2) return false;
    std::string bytes;
    bytes.reserve(linecount * (linewidth + 2));
    for (std::size_t i = 1; i <= linecount; ++i) {
        std::string line = i < lines.size() ? lines[i] : std::string();
        // Cuts as well as pads, so each record is 102 bytes with its line end and the file 40800.
        line.resize(linewidth, ' ');
        bytes += line + "\r\n";
    }
    // Declared outside the try so that the message can name the file.
    std::string path;
    try {
        path = cadprefsfile();
        // Preferences that could not be read (the user was told) never
        // replace the file.
        if (datafiles::wasunreadable(path)) return false;
        app::retryfilestep([&] { platform::writewholefile(path, bytes); });
        return true;
    } catch (const platform::Error& e) {
        // Showing the message may itself fail; the caller still gets false.
        try {
            platform::msgbox("The CAD preferences could not be saved:\r\n" + path + "\r\n" + e.what(),
                             platform::vbCritical, "Saving CAD Preferences");
        } catch (...) {
        }
        return false;
    }
}

}  // namespace cad
