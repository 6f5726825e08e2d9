#include "cad/connection/releasedrawing.h"

#include <cmath>
#include <vector>

#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsettings.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/names.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"

namespace cad {

namespace {

constexpr std::size_t settingslines = 10;

// The path with its last ".DET" replaced by ext; "" when it has none.
std::string withextension(const std::string& detpath, const std::string& ext) {
    const std::string upper = app::uppercase(detpath);
    const std::size_t at = upper.rfind(".DET");
    if (at == std::string::npos) return "";
    return detpath.substr(0, at) + ext + detpath.substr(at + 4);
}

}  // namespace

std::string caddrawingfolder() { return cadsettings().caddrawingfolder; }

std::string dwgfolderforname(const std::string& relno) {
    std::string name = app::uppercase(app::trimnulls(relno));
    app::replacetextref(name, ".DWG", "");
    app::replacetextref(name, app::uppercase(drawingextension), "");
    const std::string folder = caddrawingfolder();
    if (name.find('-') == std::string::npos || !cadsettings().cadopt036) return folder;
    const std::string jobfolder = folder + datafiles::barlistjobpart(name) + "\\";
    // A folder that cannot be made still names where the drawing belongs.
    platform::skipfailure([&] {
        if (!app::folderexists(jobfolder)) app::makefolder(jobfolder);
    });
    return jobfolder;
}

std::string dwglibraryfolder() { return caddrawingfolder() + "DWGLIBRARY\\"; }

void cadstatusmessage(const std::string& text) {
    if (!cadsettings().cadopt002) return;
    platform::skipfailure([] { app::soundfinished(); });
    platform::skipfailure([&] { app::showdisplaybox(text, 0.3f); });
}

std::string releasedrawingpath(const std::string& relno) {
    return app::uppercase(dwgfolderforname(relno) + app::trimnulls(relno)) + ".dxf";
}

std::string dwgsettingspath(const std::string& relno) {
    return withextension(datafiles::barlistpath(relno), ".DES");
}

void getdwgsettings(const std::string& relno) {
    auto& items = app::state().cad.calloutitems;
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

void applytextstyle() {
    const auto& items = app::state().cad.calloutitems;
    cadsettings().textstyleheight = items.size() > 1 ? app::val(items[1]) : 0.0;
}

void thisdwgfinishsetup() {
    platform::Document* drawing = activedrawing();
    if (!drawing) return;
    // The status line and typed lengths read feet and inches in imperial jobs.
    if (app::state().core.lengthimperial) drawing->SetVariable("LUNITS", 4);
    // Another CAD program inserting the drawing scales it by its units:
    // inches for an imperial job, millimetres for a metric one.
    drawing->SetVariable("INSUNITS", app::state().core.lengthimperial ? 1 : 4);
    // The CAD window at the top left, 750 pixels wide and wider by line 99.
    int width = 750;
    const double widen = cadsettings().cadopt099;
    if (widen != 0) width += static_cast<int>(std::trunc(100 * widen));
    auto& application = cadapp();
    if (!application || application->quit()) return;
    platform::skipfailure([&] { application->setWindowState(1); });
    platform::skipfailure([&] { application->setWindowTop(0); });
    platform::skipfailure([&] { application->setWindowLeft(0); });
    platform::skipfailure([&] { application->setWidth(width); });
}

}  // namespace cad
