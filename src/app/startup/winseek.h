#pragma once
// The file search screen: the program's folder and file browser. The user
// picks a drive, a folder and (optionally) a file, and can list every file
// matching the pattern in the folder and all folders below it. Its inputs
// and results travel through the program-wide seekresult1 to seekresult6
// (app/state/state.h): the caller sets 1 to 4, shows the screen modally (a fresh
// instance each time, see showwinseek in app/startup/filesearch.h) and reads 5 and
// 6 once it has closed.
//
// Two panels share one place: the criteria (Picture1) until a search
// starts, the results (Picture2) from then until the search is reset. The
// search runs on the program's one thread and lets pending events run once
// per folder it enters, which is how "Cancel" reaches it.
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/listcontrols.h"

namespace app {

class winseek : public platform::Form {
public:
    winseek();

    platform::PictureBox Picture1{*this, "Picture1"};
    platform::Label lblCriteria{*this, "lblCriteria", &Picture1};
    platform::TextBox txtSearchSpec{*this, "txtSearchSpec", &Picture1};
    platform::DriveListBox drvList{*this, "drvList", &Picture1};
    platform::DirListBox dirList{*this, "dirList", &Picture1};
    platform::FileListBox filList{*this, "filList", &Picture1};
    platform::PictureBox Picture2{*this, "Picture2"};
    platform::Label lblfound{*this, "lblfound", &Picture2};
    platform::Label lblCount{*this, "lblCount", &Picture2};
    platform::ListBox lstFoundFiles{*this, "lstFoundFiles", &Picture2};
    platform::CommandButton cmdSearch{*this, "cmdSearch"};
    platform::CommandButton cmdExit{*this, "cmdExit"};

    // True while a search runs; "Cancel" sets it false.
    bool searchrunning = false;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    void cmdExit_Click();
    void cmdSearch_Click();
    void DrvList_Change();
    void DirList_Change();
    void DirList_LostFocus();
    void txtSearchSpec_Change();
    void txtSearchSpec_GotFocus();

    // Back to the criteria panel with an empty result list.
    void clearsearchresults();
    // Searches a folder and every folder below it, subfolders first (the
    // last shown first), listing the matching files of each; afterwards the
    // folder list goes back to backfolder unless that is empty. True when
    // the search was abandoned at this level (cancelled, or the result list
    // is full).
    // Both are taken by value: the folder list's own path changes under it.
    bool searchfolderbranch(std::string folder, std::string backfolder);

private:
    // A folder that failed during the search: the user is told and the
    // search goes on without it. False when the failure ends the search
    // (the result list is full).
    bool searchfailed(const std::exception& failure);

    // A click on "Search" while a search runs is not a second search.
    bool searching_ = false;
};

}  // namespace app
