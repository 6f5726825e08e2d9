/*
 * Works out where a release's drawing, settings file and backup copy lie, and moves settings and
 * drawings between those places. The drawing folder comes from a preference, and a second
 * preference adds a subfolder named after the part of the release number before its dash. Settings
 * pass between a .DES file and the session's callout items, while the backup is a .DWY copy under
 * BACKDWG. A read-only session writes neither settings nor drawings.
 */
#include "cad/releasedrawing.h"

#include <vector>

#include "app/files.h"
#include "app/state.h"
#include "app/text.h"
#include "cad/cadconnection.h"
#include "cad/cadpreflines.h"
#include "datafiles/barlistfiles.h"
#include "platform/filesystem.h"
#include "platform/textcodec.h"

namespace cad {

namespace {

constexpr std::size_t settingslines = 10;

// The path with its last ".DET" replaced by ext; "" when it has none.
std::string withextension(const std::string& detpath, const std::string& ext) {
    const std::string upper = app::uppercase(detpath);
    // The position found in the uppercase copy is used on the path as given, so the rest keeps its
    // case: "C:\Jobs\12.det" with ".DES" gives "C:\Jobs\12.DES".
    const std::size_t at = upper.rfind(".DET");
    if (at == std::string::npos) return "";
    return detpath.substr(0, at) + ext + detpath.substr(at + 4);
}

}  // namespace

std::string caddrawingfolder() {
    std::string folder = app::uppercase(app::trimnulls(cadprefvalue(4)));
    // A preference without a colon, a blank one included, gives way to the default, so back()
    // below never meets an empty string.
    if (folder.find(':') == std::string::npos) folder = "C:\\ZORVA97\\DATA\\CADDWGS\\";
    if (folder.back() != '\\') folder += '\\';
    return folder;
}

std::string dwgfolderforname(const std::string& relno) {
    std::string folder = caddrawingfolder();
    const std::size_t dash = relno.find('-');
    // "a12-3" goes to the subfolder "A12\"; "-3" has nothing before its dash and stays in the main
    // folder.
    if (app::sametext(cadprefvalue(36), "Y") && dash != std::string::npos && dash > 0) {
        folder += app::uppercase(app::trimnulls(relno.substr(0, dash))) + "\\";
        if (!app::folderexists(folder)) app::makefolder(folder);
    }
    return folder;
}

std::string releasedrawingpath(const std::string& relno) {
    return app::uppercase(dwgfolderforname(relno) + app::trimnulls(relno)) + ".dxf";
}

std::string dwgsettingspath(const std::string& relno) {
    return withextension(datafiles::barlistpath(relno), ".DES");
}

void getdwgsettings(const std::string& relno) {
    auto& items = app::state().cad.calloutitems;
    // Reset before the file is looked for, so a release without one shows blanks and not the
    // previous release's settings.
    items.assign(settingslines + 1, "");
    const std::string path = dwgsettingspath(relno);
    if (path.empty() || !app::fileexists(path)) return;
    const auto lines = platform::splitlines(platform::readwholefile(path));
    for (std::size_t i = 0; i < lines.size() && i < settingslines; ++i) items[i + 1] = lines[i];
}

void putdwgsettings(const std::string& relno) {
    if (app::state().core.readonlysession) return;
    const std::string path = dwgsettingspath(relno);
    if (path.empty()) return;
    // A copy, so the session's items keep their size; the resize makes begin() + 1 valid and the
    // file exactly ten lines long.
    auto items = app::state().cad.calloutitems;
    items.resize(settingslines + 1);
    const std::vector<std::string> lines(items.begin() + 1, items.end());
    app::retryfilestep([&] { platform::writewholefile(path, platform::joinlines(lines)); });
}

void zcopydwgfiletodwy(const std::string& relno, bool tonotfromtf) {
    if (app::isblank(relno) || app::state().core.readonlysession) return;
    const std::string drawing = releasedrawingpath(relno);
    if (!app::fileexists(drawing)) return;
    const std::string folder = caddrawingfolder() + "BACKDWG\\";
    if (!app::folderexists(folder)) app::makefolder(folder);
    const std::string copy = folder + app::uppercase(app::trimnulls(relno)) + ".DWY";
    if (tonotfromtf) {
        app::retryfilestep([&] { platform::copyfile(drawing, copy, false); });
    } else if (app::fileexists(copy)) {
        app::retryfilestep([&] { platform::copyfile(copy, drawing, false); });
    }
}

void applytextstyle() {}

void thisdwgfinishsetup() {
    platform::Document* drawing = activedrawing();
    if (!drawing) return;
    // The status line and typed lengths read feet and inches in imperial jobs.
    if (app::state().core.lengthimperial) drawing->SetVariable("LUNITS", 4);
}

}  // namespace cad
