#include "app/startup/winseek.h"

#include <functional>
#include <new>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace app {

namespace {

// The folder the program stands in: it has no current folder other than
// the root of drive C (platform/files/paths.h).
const std::string processfolder = "C:\\";

// The layout, in twips: two columns on the criteria panel, one wide list on
// the results panel, the buttons below.
constexpr int formwidth = 6900;
constexpr int formheight = 5010;
constexpr int panelheight = 3960;
constexpr int margin = 120;
constexpr int columnwidth = 3210;
constexpr int rightcolumn = margin + columnwidth + 150;

}  // namespace

winseek::winseek() : Form("winseek") {
    setBorderStyle(platform::vbFixedSingle);
    setCaption("winseek");
    auto& ui = platform::ui();
    Move((ui.screenwidth() - formwidth) / 2, (ui.screenheight() - formheight) / 2, formwidth, formheight);

    for (platform::PictureBox* panel : {&Picture1, &Picture2}) {
        panel->setBorderStyle(0);
        panel->setTabStop(false);
        panel->Move(0, 0, scaleWidth(), panelheight);
    }
    Picture2.setVisible(false);

    lblCriteria.setCaption("Search &Criteria:");
    lblCriteria.Move(margin, 90, columnwidth, 255);
    txtSearchSpec.setText("*.*");
    txtSearchSpec.Move(margin, 360, columnwidth, 300);
    drvList.Move(margin, 780, columnwidth, 315);
    dirList.Move(margin, 1200, columnwidth, panelheight - 1200 - margin);
    filList.Move(rightcolumn, 360, columnwidth, panelheight - 360 - margin);

    lblfound.setCaption("&Files Found:");
    lblfound.Move(margin, 90, 2400, 255);
    lblCount.setCaption("0");
    lblCount.setAlignment(platform::vbRightJustify);
    lblCount.Move(scaleWidth() - margin - 1500, 90, 1500, 255);
    lstFoundFiles.Move(margin, 360, scaleWidth() - 2 * margin, panelheight - 360 - margin);

    cmdSearch.setCaption("&Search");
    cmdSearch.Move(scaleWidth() - margin - 2 * 1500 - 150, panelheight + 120, 1500, 375);
    cmdExit.setCaption("O&kay");
    cmdExit.Move(scaleWidth() - margin - 1500, panelheight + 120, 1500, 375);
    // Return takes what is shown; a search of the whole drive is never one
    // key press away.
    cmdExit.setDefault(true);
    cmdExit.setCancel(true);

    cmdExit.onClick = platform::guardedhandler([this] { cmdExit_Click(); });
    cmdSearch.onClick = platform::guardedhandler([this] { cmdSearch_Click(); });
    drvList.onChange = platform::guardedhandler([this] { DrvList_Change(); });
    dirList.onChange = platform::guardedhandler([this] { DirList_Change(); });
    dirList.onLostFocus = platform::guardedhandler([this] { DirList_LostFocus(); });
    txtSearchSpec.onChange = platform::guardedhandler([this] { txtSearchSpec_Change(); });
    txtSearchSpec.onGotFocus = platform::guardedhandler([this] { txtSearchSpec_GotFocus(); });
}

void winseek::Form_Load() {
    platform::skipfailure([&] {
        for (platform::PictureBox* panel : {&Picture1, &Picture2}) {
            panel->Move(0, 0);
            panel->setWidth(scaleWidth());
            panel->setBackColor(backColor());
        }
        for (platform::Label* label : {&lblCriteria, &lblfound, &lblCount}) label->setBackColor(backColor());
    });
    const CoreState& core = state().core;
    platform::skipfailure([&] { setCaption(core.seekresult1); });
    platform::skipfailure([&] { txtSearchSpec.setText(core.seekresult4); });
    platform::skipfailure([&] { drvList.setDrive(core.seekresult2); });
    platform::skipfailure([&] { dirList.setPath(core.seekresult3); });
    // The one file the caller's folder offers is the one chosen unless the
    // user picks another.
    platform::skipfailure([&] {
        if (filList.listCount() == 1) filList.setListIndex(0);
    });
}

void winseek::Form_Unload(int& cancel) {
    // Closing during a search ends it.
    searchrunning = false;
    CoreState& core = state().core;
    core.seekresult5 = filList.fileName();
    core.seekresult6 = filList.path();
}

void winseek::cmdExit_Click() {
    if (cmdExit.caption() == "O&kay")
        Unload();
    else
        searchrunning = false;
}

void winseek::cmdSearch_Click() {
    if (searching_) return;
    if (cmdSearch.caption() == "&Reset") {
        clearsearchresults();
        platform::skipfailure([&] { txtSearchSpec.SetFocus(); });
        return;
    }
    // A highlighted folder is opened first, so the user sees what is searched.
    if (dirList.path() != dirList.list(dirList.listIndex())) {
        platform::skipfailure([&] { dirList.setPath(dirList.list(dirList.listIndex())); });
        return;
    }
    Picture1.setVisible(false);
    Picture2.setVisible(true);
    cmdExit.setCaption("Cancel");
    platform::skipfailure([&] { filList.setPattern(txtSearchSpec.text()); });
    const std::string start = dirList.path();
    searching_ = true;
    try {
        searchfolderbranch(start, "");
    } catch (...) {
        searching_ = false;
        throw;
    }
    searching_ = false;
    // A stopped search may have left the folder list further down.
    if (dirList.path() != start) platform::skipfailure([&] { dirList.setPath(start); });
    platform::skipfailure([&] { filList.setPath(dirList.path()); });
    cmdSearch.setCaption("&Reset");
    platform::skipfailure([&] { cmdSearch.SetFocus(); });
    cmdExit.setCaption("O&kay");
}

void winseek::DrvList_Change() {
    try {
        dirList.setPath(drvList.drive());
    } catch (const std::exception&) {
        // A drive that cannot be opened: back to the folder list's drive.
        platform::skipfailure([&] { drvList.setDrive(dirList.path()); });
    }
}

void winseek::DirList_Change() {
    platform::skipfailure([&] { filList.setPath(dirList.path()); });
}

void winseek::DirList_LostFocus() {
    platform::skipfailure([&] { dirList.setPath(dirList.list(dirList.listIndex())); });
}

void winseek::txtSearchSpec_Change() {
    platform::skipfailure([&] { filList.setPattern(txtSearchSpec.text()); });
}

void winseek::txtSearchSpec_GotFocus() {
    txtSearchSpec.setSelStart(0);
    txtSearchSpec.setSelLength(static_cast<int>(txtSearchSpec.text().size()));
}

void winseek::clearsearchresults() {
    lstFoundFiles.Clear();
    lblCount.setCaption("0");
    searchrunning = false;
    Picture2.setVisible(false);
    cmdSearch.setCaption("&Search");
    cmdExit.setCaption("O&kay");
    Picture1.setVisible(true);
    platform::skipfailure([&] { dirList.setPath(processfolder); });
    platform::skipfailure([&] { drvList.setDrive(dirList.path()); });
}

bool winseek::searchfailed(const std::exception& failure) {
    const auto* error = dynamic_cast<const platform::Error*>(&failure);
    bool full = dynamic_cast<const std::bad_alloc*>(&failure) ||
                (error && error->number() == platform::errOutOfMemory);
    if (full) {
        platform::msgbox("You've filled the list box. Abandoning search...");
        // Every level stops, not just this one.
        searchrunning = false;
        return false;
    }
    platform::msgbox(std::string(failure.what()) + "\r\n\r\nThe search goes on without this folder.",
                     platform::vbExclamation);
    return true;
}

bool winseek::searchfolderbranch(std::string folder, std::string backfolder) {
    searchrunning = true;
    // Lets "Cancel" be clicked.
    platform::doevents();
    if (!searchrunning) return true;

    bool abandoned = false;
    bool folderthere = true;
    int n = dirList.listCount();
    while (n > 0 && searchrunning) {
        const std::string oldpath = dirList.path();
        try {
            dirList.setPath(folder);
        } catch (const std::exception& e) {
            // This folder itself has gone or cannot be read any more.
            if (!searchfailed(e)) abandoned = true;
            folderthere = false;
            break;
        }
        // A subfolder removed since they were counted is simply not there.
        if (dirList.listCount() > 0 && n <= dirList.listCount()) {
            const std::string subfolder = dirList.list(n - 1);
            bool opened = false;
            try {
                dirList.setPath(subfolder);
                opened = true;
            } catch (const std::exception& e) {
                if (!searchfailed(e)) abandoned = true;
            }
            if (opened && searchfolderbranch(dirList.path(), oldpath)) {
                // Abandoned below: searchrunning is false, and every level
                // goes back up without listing more.
                --n;
                break;
            }
        }
        --n;
    }

    // Back in this folder after its subfolders, unless it has gone meanwhile.
    if (searchrunning && folderthere && dirList.path() != folder) {
        try {
            dirList.setPath(folder);
        } catch (const std::exception& e) {
            if (!searchfailed(e)) abandoned = true;
            folderthere = false;
        }
    }
    if (searchrunning && folderthere) {
        try {
            if (filList.listCount() > 0) {
                const std::string& shown = dirList.path();
                // A drive's root already ends in "\".
                const std::string prefix = shown.size() <= 3 ? shown : shown + "\\";
                for (int i = 0; i < filList.listCount(); ++i) {
                    lstFoundFiles.AddItem(prefix + filList.list(i));
                    lblCount.setCaption(numbertext(vbint(val(lblCount.caption())) + 1));
                }
            }
        } catch (const std::exception& e) {
            if (!searchfailed(e)) abandoned = true;
        }
    }

    if (!backfolder.empty()) platform::skipfailure([&] { dirList.setPath(backfolder); });
    return abandoned;
}

}  // namespace app
