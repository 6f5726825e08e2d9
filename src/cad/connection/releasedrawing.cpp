/*
 * Turns a release name into the paths of its drawing, settings and backup files and does the file
 * work around them, from clearing leftovers to copying in a prototype and setting up the opened
 * drawing. Paths are made by joining text straight onto the drawing folder, so that setting has to
 * end in a backslash. The settings pass through the shared list state().cad.calloutitems:
 * getdwgsettings fills it and putdwgsettings writes it back, so the list must belong to the
 * release named in the call. thisdwgfinishsetup works on the active drawing and does nothing until
 * one is open.
 */
#include "cad/connection/releasedrawing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/startup/files.h"
#include "app/startup/filesearch.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/connection/cadconnection.h"
#include "cad/entities/cadtexts.h"
#include "cad/library/libraryitem.h"
#include "cad/preferences/cadsettings.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/names.h"
#include "platform/files/error.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"
#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"
#include "platform/files/regularfile.h"
#include "platform/files/textcodec.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/forms.h"
#include "platform/forms/hourglass.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

constexpr std::size_t settingslines = 10;

// The path with its last ".DET" replaced by ext; "" when it has none.
std::string withextension(const std::string& detpath, const std::string& ext) {
    // The search runs on an upper-cased copy, so .det matches too, while the rest keeps its
    // spelling: C:\JOBS\A12.det with .DES gives C:\JOBS\A12.DES. An empty result makes the
    // settings functions do nothing.
    const std::string upper = app::uppercase(detpath);
    const std::size_t at = upper.rfind(".DET");
    if (at == std::string::npos) return "";
    return detpath.substr(0, at) + ext + detpath.substr(at + 4);
}

}  // namespace

std::string caddrawingfolder() { return cadsettings().caddrawingfolder; }

std::string dwgfolderforname(const std::string& relno) {
    // The extensions are taken off only for the dash test and the job part; the folder returned
    // does not include the drawing's file name.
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

void removeleftoverdrawingfiles() {
    const std::string folder = caddrawingfolder();
    if (app::isblank(folder)) return;
    platform::skipfailure([&] { tidylibraryfolder(app::uppercase(dwglibraryfolder())); });
    const std::string host = platform::hostpath(folder);
    platform::removelefttemporaries(host);
    // The job subfolders, the backups and the library: one level down.
    DIR* dir = ::opendir(host.c_str());
    if (!dir) return;
    std::vector<std::string> subfolders;
    while (const dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        const std::string path = (host.back() == '/' ? host : host + "/") + e->d_name;
        struct stat st;
        // lstat does not follow symbolic links, so a link to a folder elsewhere is not cleaned.
        if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) subfolders.push_back(path);
    }
    ::closedir(dir);
    for (const std::string& sub : subfolders) platform::removelefttemporaries(sub);
}

void cadstatusmessage(const std::string& text) {
    if (!cadsettings().cadopt002) return;
    // Sound and box are guarded separately: when the sound fails the box is still tried, and
    // neither failure reaches the drawing operation.
    platform::skipfailure([] { app::soundfinished(); });
    platform::skipfailure([&] { app::showdisplaybox(text, 0.3f); });
}

std::string releasedrawingpath(const std::string& relno) {
    // Only the part before the extension is upper-cased, so release a-1 gives a path ending in
    // A-1.dxf. Asking for the path can also make the job subfolder, through dwgfolderforname.
    return app::uppercase(dwgfolderforname(relno) + app::trimnulls(relno)) + ".dxf";
}

std::string dwgsettingspath(const std::string& relno) {
    return withextension(datafiles::barlistpath(relno), ".DES");
}

void getdwgsettings(const std::string& relno) {
    auto& items = app::state().cad.calloutitems;
    // Eleven items, as item 0 is unused. Blanking them before the early return keeps the settings
    // of the release read before from passing to one without a settings file.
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
    // Works on a copy, which resize pads or cuts to items 0 to 10; begin() + 1 is then valid even
    // for a list not yet filled, and ten lines are written.
    auto items = app::state().cad.calloutitems;
    items.resize(settingslines + 1);
    const std::vector<std::string> lines(items.begin() + 1, items.end());
    app::retryfilestep([&] { platform::writewholefile(path, platform::joinlines(lines)); });
}

void zcopydwgfiletodwy(const std::string& relno, bool tonotfromtf) {
    if (app::isblank(relno) || app::state().core.readonlysession) return;
    const std::string drawing = releasedrawingpath(relno);
    // Tested for both directions, so the backup is copied back only over a drawing that is still
    // there.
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

bool browseforprototype(const std::string& relno, const std::string& drawingpath) {
    using platform::msgbox;
    const std::string name = app::trimnulls(relno);
    if (msgbox("Browse for Prototype Drawing?", platform::vbYesNo, name + ": DorozAZU Drawing Not Found") !=
        platform::vbYes)
        return false;
    const std::string folder = caddrawingfolder();
    const std::string protofolder = folder + "DWGPROTO";
    bool copied = false;
    std::string choice;
    // Only a Yes to trying again after an incomplete choice repeats the loop. The other branches
    // leave by break, with copied still false unless the copy went through, and that flag picks
    // the closing message.
    for (;;) {
        platform::skipfailure([&] {
            if (!app::folderexists(protofolder)) app::makefolder(protofolder);
        });
        auto& core = app::state().core;
        // The search returns the folder and leaves the file name here; clearing it first keeps a
        // name from an earlier search from being taken when nothing is chosen.
        core.seekresult5.clear();
        const std::string chosenfolder = app::filesearchfolder(
            "Browse for DorozAZU Prototype Drawing", folder.substr(0, 2), protofolder.substr(std::min<std::size_t>(2, protofolder.size())), "*.DXF");
        const std::string chosenfile = core.seekresult5;
        choice = chosenfolder;
        if (!choice.empty() && choice.back() != '\\') choice += "\\";
        choice += chosenfile;
        if (!platform::askagain()) break;
        if (app::isblank(chosenfolder) || app::isblank(chosenfile)) {
            app::soundalert();
            if (msgbox("You did not click to choose a particular Prototype Drawing.\r\n\r\nTry again?",
                       platform::vbYesNo, choice) == platform::vbYes)
                continue;
            break;
        }
        if (!app::fileexists(choice)) break;
        const std::string target = drawingfilename(name);
        if (msgbox("Copy Prototype Drawing to " + target + " ?", platform::vbYesNo, choice) != platform::vbYes) break;
        try {
            // A file the program cannot read as a drawing would take the
            // release drawing's place and be refused at every opening.
            platform::checkregularfile(choice, platform::maxdrawingbytes);
            // Opened only to see whether it can be read: the result is dropped, and a failure goes
            // to the handler below before the drawing's path is touched.
            platform::Document::open(platform::hostpath(choice));
            const std::string drawingfolder = drawingpath.substr(0, drawingpath.find_last_of('\\') + 1);
            if (!app::folderexists(drawingfolder)) app::makefolder(drawingfolder);
            platform::copyfile(choice, drawingpath, false);
        } catch (const std::exception& e) {
            msgbox(choice + " cannot be copied as the drawing:\r\n" + e.what(), platform::vbExclamation, choice);
            break;
        }
        app::waitseconds(0.25f);
        app::soundfinished();
        copied = true;
        break;
    }
    if (copied) {
        msgbox(choice + ": Prototype drawing successfully copied", platform::vbOKOnly, "Successful Copy");
    } else {
        app::soundalert();
        msgbox("Prototype drawing NOT COPIED", platform::vbExclamation, "Prototype Drawing NOT Copied");
    }
    return copied;
}

namespace {

// The drawing window ends above the detailing screen, so the grid's rows
// stay in sight; where there is too little room above it, the window keeps
// its height and the user places it.
void fitdrawingabovescreen() {
    platform::DrawingView* view = platform::drawingview();
    if (!view) return;
    constexpr int titlebar = 32, leastheight = 300;  // pixels
    for (platform::Form* form : platform::loadedforms()) {
        if (form->name() != "CADfrmBarlst" || !form->visible()) continue;
        // The form's top in pixels, less the view's top and the title bar. A form 500 pixels down
        // with the view at 0 leaves 468, which is used; one at 320 leaves 288, below leastheight,
        // and the window is not placed.
        const int room = form->top() / platform::twipsperpixel - view->top() - titlebar;
        if (room >= leastheight) view->placewindow(view->left(), view->top(), 0, room);
        return;
    }
}

}  // namespace

void thisdwgfinishsetup() {
    platform::Hourglass hourglass;
    platform::Document* drawing = activedrawing();
    if (!drawing) return;
    auto& s = app::state();
    // The status line and typed lengths read feet and inches in imperial
    // jobs, decimal millimetres in metric ones, whatever the file held.
    if (s.core.lengthimperial) drawing->SetVariable("LUNITS", 4);
    else if (s.core.lengthmetric) drawing->SetVariable("LUNITS", 2);
    // Another CAD program inserting the drawing scales it by its units:
    // inches for an imperial job, millimetres for a metric one.
    drawing->SetVariable("INSUNITS", s.core.lengthimperial ? 1 : 4);
    auto& application = cadapp();
    if (application && !application->quit()) {
        // The CAD window at the top left, 750 pixels wide (as much wider as
        // the enlarged screen is) and wider by line 99.
        double width = 750;
        // The ratio divides, so one below 1 widens: 750 / 0.75 gives 1000. A ratio of 0 is passed
        // over, which also avoids a division by zero.
        if (s.detailing.screenenlarged && s.detailing.screenwidthratio > 0) width /= s.detailing.screenwidthratio;
        const double widen = cadsettings().cadopt099;
        if (widen != 0) width += std::trunc(100 * widen);
        // Each property has its own skipfailure, so one that fails does not keep the others from
        // being set.
        platform::skipfailure([&] { application->setWindowState(1); });
        platform::skipfailure([&] { application->setWindowTop(0); });
        platform::skipfailure([&] { application->setWindowLeft(0); });
        platform::skipfailure([&] { application->setWidth(app::clng(width)); });
        fitdrawingabovescreen();
    }
    // Outside the application test: the text style is set even when there is no CAD window to
    // place.
    applytextstyleonly();
    ensuretextstyle();
}

}  // namespace cad
