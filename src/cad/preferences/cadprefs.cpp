#include "cad/preferences/cadprefs.h"

#include <vector>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/preferences/cadpreflines.h"
#include "cad/preferences/cadsetup.h"
#include "cad/takeoff/takeoffstate.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/settings/settings.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

constexpr std::size_t linecount = 400, linewidth = 100, promptwidth = 40;

std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// The lines of a file, or nothing when it is missing or cannot be read;
// readable says which. A preferences file that would lose text when
// written back is kept as a damaged copy first.
std::vector<std::string> filelines(const std::string& path, bool prefsfile, bool& readable) {
    readable = false;
    if (!app::fileexists(path)) return {};
    std::string bytes;
    try {
        bytes = datafiles::readtablefile(path, datafiles::maxlinefilebytes);
    } catch (const platform::Error& e) {
        if (prefsfile) datafiles::noteunreadablefile(path, "CAD preferences file", e);
        return {};
    }
    readable = true;
    if (prefsfile) {
        datafiles::notereadable(path);
        const std::string problem = datafiles::linefileproblem(bytes, linewidth, linecount);
        if (!problem.empty()) datafiles::keepdamagedfile(path, "CAD preferences file", problem);
    }
    return platform::splitlines(bytes);
}

bool isblankline(const std::string& line) {
    for (char ch : line)
        if (ch != ' ' && ch != '\0') return false;
    return true;
}

}  // namespace

std::string cadprefsfile() { return datafiles::parmsdrive() + "\\ZORVA97\\SYSTEM\\PARMSCAD.TXT"; }

std::string cadprefstemplate() { return datafiles::parmsdrive() + "\\ZORVA97\\SYSTEM\\PARMSCAD.que"; }

void loadcadprefs() {
    std::vector<std::string> lines(linecount + 1);
    for (std::size_t n = 1; n <= linecount; ++n) lines[n] = std::string(linewidth, ' ');
    bool merged = false;
    try {
        bool readable = false;
        const auto file = filelines(cadprefsfile(), true, readable);
        std::size_t lastused = 0;
        for (std::size_t n = 1; n <= linecount && n <= file.size(); ++n) {
            lines[n].replace(0, std::min(linewidth, file[n - 1].size()), file[n - 1].substr(0, linewidth));
            if (!isblankline(file[n - 1])) lastused = n;
        }
        bool templatereadable = false;
        const auto templ = filelines(cadprefstemplate(), false, templatereadable);
        if (templatereadable) {
            for (std::size_t n = 1; n <= linecount && n <= templ.size(); ++n) {
                if (n > lastused)
                    lines[n] = padded(templ[n - 1].substr(0, linewidth), linewidth);
                else
                    lines[n].replace(0, promptwidth, padded(templ[n - 1].substr(0, promptwidth), promptwidth));
            }
            merged = true;
        }
    } catch (const platform::Error&) {
        // A setup folder that cannot be found reads as blank lines.
    }
    app::state().cad.parmscadlines = std::move(lines);
    // savecadprefs leaves alone a file that could not be read.
    if (merged) savecadprefs();
    interpretcadprefs();
    // A bar count left by a run drawn before belongs to no label now.
    takeoffstate().calloutbarcount = 0;
}

bool savecadprefs() {
    const auto& lines = app::state().cad.parmscadlines;
    if (lines.size() < 2) return false;
    std::string bytes;
    bytes.reserve(linecount * (linewidth + 2));
    for (std::size_t i = 1; i <= linecount; ++i) {
        bytes += padded(i < lines.size() ? lines[i].substr(0, linewidth) : std::string(), linewidth);
        bytes += "\r\n";
    }
    std::string path;
    try {
        path = cadprefsfile();
        // Preferences that could not be read (the user was told) never
        // replace the file.
        if (datafiles::wasunreadable(path)) return false;
        app::retryfilestep([&] { platform::writewholefile(path, bytes); });
        return true;
    } catch (const platform::Error& e) {
        try {
            platform::msgbox("The CAD preferences could not be saved:\r\n" + path + "\r\n" + e.what(),
                             platform::vbCritical, "Saving CAD Preferences");
        } catch (...) {
        }
        return false;
    }
}

bool changecadpref(int line, const std::string& value) {
    auto& lines = app::state().cad.parmscadlines;
    if (line < 1 || line > static_cast<int>(linecount)) return false;
    if (lines.size() < linecount + 1) lines.resize(linecount + 1);
    const std::string changed = padded(padded(lines[line].substr(0, promptwidth), promptwidth) + value, linewidth);
    lines[line] = changed;
    const bool saved = savecadprefs();
    loadcadprefs();
    // A file that could not be written still shows the change in this run.
    if (!saved) {
        app::state().cad.parmscadlines[line] = changed;
        interpretcadprefs();
    }
    return saved;
}

}  // namespace cad
