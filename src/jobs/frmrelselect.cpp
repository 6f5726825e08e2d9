/*
 * Fills a list with one job's release numbers and leaves the user's choice in the program-wide
 * jobs state. Form_Load reads the request from there, and OK, Cancel or the close box writes the
 * answer back.
 */
#include "jobs/frmrelselect.h"

#include <string>
#include <vector>

#include "app/state.h"
#include "app/text.h"
#include "datafiles/releasefiles.h"

namespace jobs {

frmRelselect::frmRelselect() : Form("frmRelselect") {
    setCaption("Select Releases");
    Move(0, 0, 4500, 6000);
    List1.setMultiSelect(1);
    List1.Move(120, 120, 4140, 4800);
    cmdOK.setCaption("OK");
    cmdOK.setDefault(true);
    cmdOK.Move(120, 5040, 1935, 375);
    cmdCancel.setCaption("Cancel");
    cmdCancel.setCancel(true);
    cmdCancel.Move(2325, 5040, 1935, 375);
    cmdOK.onClick = [this] { cmdOK_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
}

void frmRelselect::Form_Load() {
    const auto& js = app::state().jobs;
    if (!js.relselecttitle.empty()) setCaption(js.relselecttitle);
    std::vector<datafiles::Releaserecord> releases(2);
    // A missing or unreadable release file lists nothing; its reader has said why.
    if (!datafiles::readrelease(app::trimnulls(js.relselectjob), releases)) return;
    for (std::size_t i = 1; i < releases.size(); ++i)
        if (!releases[i].Releasenumber.isblank()) List1.AddItem(releases[i].Releasenumber.text());
}

void frmRelselect::Form_QueryUnload(int& /*cancel*/, int unloadmode) {
    // Other ways of unloading leave the flag as OK or Cancel set it.
    if (unloadmode == platform::vbFormControlMenu) app::state().jobs.relselectcancelled = true;
}

void frmRelselect::cmdOK_Click() {
    auto& js = app::state().jobs;
    // Slot 0 is a blank filler, so picks count from 1: two picked rows give a size of 3. OK with
    // nothing picked gives a size of 1 and is not a cancel.
    js.relselected.assign(1, "");
    for (int i = 0; i < List1.listCount(); ++i)
        if (List1.selected(i)) js.relselected.push_back(List1.list(i));
    js.relselectcancelled = false;
    Hide();
}

void frmRelselect::cmdCancel_Click() {
    app::state().jobs.relselectcancelled = true;
    Hide();
}

}  // namespace jobs
