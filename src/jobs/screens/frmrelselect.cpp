/*
 * Puts one job's releases in a two-column grid and gathers the clicked release numbers in a list.
 * Form_Load reads the release file before it sets up the grid, because the rows are laid out from
 * the array just read. A click takes the number from the grid's text, while selecting all goes
 * through the array. Input and picks both travel through app::state().jobs, which must therefore
 * be filled before the screen loads.
 */
#include "jobs/screens/frmrelselect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "platform/forms/hourglass.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace jobs {
namespace {

using platform::skipfailure;

using platform::Hourglass;

}  // namespace

frmRelselect::frmRelselect() : PicklistScreen("frmRelselect") {
    setCaption("Releases Selection Screen");
    Move(0, 0, 12000, 9000);
    Label1.setCaption("Click a File to Remove");
    Label1.Move(120, 120, 1935, 255);
    List1.setFontName("Courier");
    List1.Move(120, 480, 1935, 7800);
    Label2.setCaption("Click a Release Below to Add It to the List");
    Label2.Move(2280, 120, 4095, 255);
    zgrid.Move(2280, 480, 6975, 7800);
    cmdSelectallmand1.Move(9480, 480, 1215, 375);
    cmdOkay.Move(10800, 480, 1215, 375);
    cmdUnselectallCommand2.Move(9480, 1080, 1215, 375);
    cmdCancel.Move(10800, 1080, 1215, 375);
}

void frmRelselect::Form_Load() {
    platform::UserInterface& ui = platform::ui();
    skipfailure([&] {
        Move(0, 0, ui.screenwidth(), ui.screenheight());
        // Leaves 720 twips free below the grid but never makes it lower than 1000. A form height
        // of 9000 with the grid at 480 gives 7800, the height set in the constructor.
        zgrid.setHeight(std::max(1000, height() - zgrid.top() - 720));
        List1.setHeight(zgrid.height());
    });
    skipfailure([&] { setCaption(app::state().jobs.relselecttitle); });
    Publicvariablesget();
    setupgrid();
}

void frmRelselect::Publicvariablesget() {
    // Index 0 stays unused, so the array starts with one default record at index 1 in case the
    // read brings nothing.
    releases.assign(2, datafiles::Releaserecord{});
    // A missing or unreadable release file lists nothing; its reader has said why.
    skipfailure([&] { datafiles::readrelease(app::trimnulls(app::state().jobs.relselectjob), releases); });
}

void frmRelselect::setupgrid() {
    const int32_t n = app::ubound(releases);
    setupgridlook(2, std::max<int32_t>(n, 0));
    skipfailure([&] {
        zgrid.SetText(1, 0, "Release");
        zgrid.setColWidth(1, 15);
        zgrid.setCol(1);
        zgrid.setRow(-1);
        zgrid.setTypeHAlign(platform::TypeHAlignLeft);
        zgrid.setTypeMaxEditLen(12);
        zgrid.SetText(2, 0, "Material Usage");
        zgrid.setColWidth(2, 34);
    });
    auto& count = app::reportpicks().relselectcount;
    count = 0;
    for (int32_t i = 1; i <= n; ++i) {
        // A blank release keeps its empty row, so grid row i stays release i, but it is left out
        // of relselectcount.
        if (releases[static_cast<std::size_t>(i)].Releasenumber.isblank()) continue;
        skipfailure([&] { arraytogrid1line(i); });
        ++count;
    }
}

// The barred release is still listed, with a notice in place of its material usage. An index
// outside the array throws from at(), which setupgrid skips for that row.
void frmRelselect::arraytogrid1line(int32_t i) {
    const datafiles::Releaserecord& r = releases.at(static_cast<std::size_t>(i));
    const std::string number = r.Releasenumber.text();
    zgrid.SetText(1, i, number);
    zgrid.SetText(2, i,
                  app::sametext(number, app::state().jobs.relselectmode) ? std::string("Current File: Can't pick this")
                                                                         : r.Materialusage.text());
}

void frmRelselect::zgrid_Click(int /*col*/, int row) {
    // The heading row holds no release.
    if (row < 1 || row > zgrid.maxRows()) return;
    const std::string number = app::trimnulls(zgrid.GetText(1, row));
    if (app::sametext(number, app::state().jobs.relselectmode)) {
        app::soundalert();
        return;
    }
    // A release goes into the list once; clicking it again only sounds the alert.
    if (listhas(number)) {
        app::soundalert();
        return;
    }
    List1.AddItem(number);
}

void frmRelselect::cmdSelectallmand1_Click() {
    Hourglass hourglass;
    // Earlier picks are dropped first, so nothing is listed twice and the pick order becomes that
    // of the release file.
    List1.Clear();
    const std::string& barred = app::state().jobs.relselectmode;
    for (std::size_t i = 1; i < releases.size(); ++i) {
        const std::string number = releases[i].Releasenumber.text();
        if (!app::sametext(number, barred)) List1.AddItem(number);
    }
}

void frmRelselect::cmdUnselectallCommand2_Click() { List1.Clear(); }

void frmRelselect::markcancelled() { app::state().jobs.relselectcancelled = true; }

void frmRelselect::Publicvariablesset() {
    auto& picked = app::state().jobs.relselected;
    // The array only grows here. List entry 0 goes to element 1, so three picks fill elements 1 to
    // 3, and no picks leave the elements as the caller set them.
    if (picked.size() < 2) picked.resize(2);
    for (int k = 0; k < List1.listCount(); ++k) {
        skipfailure([&] {
            const std::size_t at = static_cast<std::size_t>(k) + 1;
            if (picked.size() <= at) picked.resize(at + 1);
            picked[at] = List1.list(k);
        });
    }
}

bool pickjobreleases(const std::string& title, const std::string& job) {
    auto& js = app::state().jobs;
    js.relselectmode.clear();
    js.relselecttitle = title;
    js.relselectjob = job;
    js.relselectcancelled = false;
    js.relselected.assign(2, "");
    {
        // The inner block destroys the screen before the cancel flag is read for the result.
        frmRelselect selection;
        selection.Show(platform::vbModal);
    }
    return !js.relselectcancelled;
}

}  // namespace jobs
