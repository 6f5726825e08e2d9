// The unit pricing screen's files and material list: switching to a file
// of the list (the current one saved first), creating a job's file from
// scratch or as a copy, deleting a job's file (never "default"), and the
// list of size-table short names that completes what is typed in the
// MATERIAL column.
#include <algorithm>
#include <string>

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/units/materialslist.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/records/deletefiles.h"
#include "jobs/tables/frmunitpric.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace jobs {

namespace {
const std::string crlf = "\r\n";
const std::string filetitle = "Unit Pricing File";
}  // namespace

// Create and delete both build their names here, so the same typing reaches the same file. The cut
// to eight characters comes last, after cleaning, so characters that cleaning removes don't use up
// the eight: 123456789 gives 12345678. Callers take a blank result as nothing entered.
std::string frmUnitPric::pricingfilename(const std::string& typed) {
    return app::leftchars(app::cleanfilename(app::trimnulls(app::uppercase(typed))), 8);
}

void frmUnitPric::File1_Click() {
    const int index = File1.listIndex();
    if (index < 0) return;
    const std::string s = app::trimnulls(File1.list(index));
    if (app::isblank(s)) return;
    // Picking the file already open neither saves nor reloads, so edits in the grid stay as they
    // are.
    if (app::sametext(s, unitpricfile)) {
        platform::msgbox(s + " is the current Unit Pricing file!", platform::vbOKOnly, filetitle);
        focusgrid();
        return;
    }
    // Must run before unitpricfile changes: savetofile takes no name, and the grid still holds the
    // contents of the file being left.
    savetofile();
    unitpricfile = s;
    newfile();
    platform::msgbox("Now you can Edit Unit Pricing File: " + s, platform::vbOKOnly, filetitle);
    focusgrid();
}

// Refuses the current name and any name already on disk, so createnewfile gets a name that is
// neither blank nor taken. The grid gets the focus back on every path, cancelling included.
void frmUnitPric::cmdCreateandeditnewbundling_Click() {
    const std::string name = pricingfilename(
        platform::inputbox("Enter the Job Number, example: 1234", "Create New Unit Pricing File", ""));
    if (!app::isblank(name)) {
        if (app::sametext(name, unitpricfile))
            platform::msgbox(name + " is the current Unit Pricing file!", platform::vbOKOnly, filetitle);
        else if (app::fileexists(unitpricfolder + "\\" + name))
            platform::msgbox(name + " -- This Unit Pricing file already exists!", platform::vbOKOnly, filetitle);
        else
            createnewfile(name);
    }
    focusgrid();
}

// Expects a name that has no file yet. The switch to the new file comes last, so a cancelled
// question or a failed write leaves unitpricfile unchanged.
void frmUnitPric::createnewfile(const std::string& name) {
    if (app::state().core.readonlysession) {
        platform::msgbox("This is a read-only run: no Unit Pricing file can be created.", platform::vbExclamation,
                         filetitle);
        return;
    }
    // Saving before the question matters when the current file is chosen as the source: the copy
    // is read from disk and so includes the latest edits. The save stands even if the user then
    // cancels.
    savetofile();
    std::string answer;
    // Leaves the loop with either a blank answer (start from scratch) or the name of a file that
    // exists. Cancel returns with nothing created; askagain is consulted only after Retry and can
    // end the loop too.
    for (;;) {
        answer = app::uppercase(platform::inputbox(
            "Copy from existing pricing file, enter Job Number (empty means start from scratch) ",
            "Create New Unit Pricing File", "default"));
        if (app::isblank(answer) || app::fileexists(unitpricfolder + "\\" + answer)) break;
        if (platform::msgbox("File Not Found: " + answer, platform::vbRetryCancel, "Create New Pricing File") !=
                platform::vbRetry ||
            !platform::askagain())
            return;
    }
    const std::string target = unitpricfolder + "\\" + name;
    try {
        std::string bytes;
        // With a blank answer bytes stays empty and an empty file is written. A failed read of the
        // source lands in the same catch as a failed write.
        if (!app::isblank(answer)) bytes = platform::readwholefile(unitpricfolder + "\\" + answer);
        platform::writewholefile(target, bytes);
    } catch (const platform::Error& e) {
        platform::msgbox("The Unit Pricing file " + target + " could not be created:" + crlf + e.what() + crlf + crlf +
                             unitpricfile + " stays open.",
                         platform::vbCritical, filetitle);
        return;
    }
    step([&] { File1.Refresh(); });
    // newfile takes no name either, so unitpricfile is set first, as at each of its calls here.
    unitpricfile = name;
    newfile();
    platform::msgbox(name + " -- Unit Pricing file created, you can now edit it", platform::vbOKOnly, filetitle);
}

// The refusals are tested before the question, so the user is asked to confirm only when the file
// exists, is not "default" and the session may write.
void frmUnitPric::cmdDeleteafile_Click() {
    const std::string name = pricingfilename(platform::inputbox(
        "Enter the Unit Pricing File Number to Delete, example: 1234", "Delete Unit Pricing File", ""));
    if (app::isblank(name)) {
        focusgrid();
        return;
    }
    const std::string path = unitpricfolder + "\\" + name;
    if (!app::fileexists(path)) {
        platform::msgbox(name + " -- Unit Pricing file not found!", platform::vbOKOnly, "Unit Pricing File Delete");
    } else if (app::sametext(name, "default")) {
        platform::msgbox("The Default Unit Pricing file Cannot be Deleted!", platform::vbOKOnly,
                         "Unit Pricing File Not Deleted");
    } else if (app::state().core.readonlysession) {
        platform::msgbox("This is a read-only run: no Unit Pricing file can be deleted.", platform::vbExclamation,
                         "Unit Pricing File Delete");
    } else if (platform::msgbox("Delete Unit Pricing File " + name + " -- Are You Sure??",
                                platform::vbYesNo + platform::vbDefaultButton2,
                                "Unit Pricing File Delete") != platform::vbYes) {
        // No is the default button, so a plain Enter ends here and the file is kept.
        platform::msgbox("No Action Taken", platform::vbOKOnly, "");
    } else {
        step([&] { datafiles::movetodeleted(path); });
        step([&] { File1.Refresh(); });
        // Unlike the other switches, this one runs no savetofile: saving the grid now could write
        // the deleted file again. "default" can serve as the fallback because the test above
        // refuses to delete it.
        if (app::sametext(name, unitpricfile)) {
            platform::msgbox("The current Unit Pricing file was just deleted." + crlf + "Switching to Default File",
                             platform::vbOKOnly, "Unit Pricing File Delete");
            unitpricfile = "default";
            newfile();
        }
    }
    focusgrid();
}

// The material list ---------------------------------------------------------

void frmUnitPric::cmdMatliston_Click() {
    // The flag decides whether vaSpread1_KeyUp rebuilds the list; a list already showing is not
    // hidden here.
    matlistmode = !matlistmode;
    setmatlistonorofftitle();
    focusgrid();
}

void frmUnitPric::setmatlistonorofftitle() { cmdMatliston.setCaption(matlistmode ? "Mat List ON" : "Mat List OFF"); }

// Builds a row with the name padded to nine columns and a bar in the eighth: W12X26 and BEAM give
// "W12X26 | BEAM". completefromlist reads the name back from the front of this text, so the two
// must agree on the layout.
std::string frmUnitPric::matlistentry(const std::string& first, const std::string& second) {
    std::string field = app::leftchars(app::trimnulls(first), 9);
    field.resize(9, ' ');
    field[7] = '|';
    return field + app::trimnulls(second);
}

// Refills the list with the sizes whose name starts with partial, letter case aside: "w1" keeps
// W12X26 and drops C10X20. A blank partial lists them all. Row 0 of the table is skipped, and so
// are rows too short to hold both texts of an entry.
void frmUnitPric::Zmatlistrebuildandshow(const std::string& partial) {
    step([] { app::loadsizetablefile(); });
    const std::string p = app::uppercase(app::trimnulls(partial));
    step([&] { lstMats.Clear(); });
    const auto& table = app::state().core.sizetable;
    // Measured over the whole table, not just the matches, so the list keeps its width while
    // typing narrows it.
    std::size_t maxlen = 0;
    for (std::size_t i = 1; i < table.size(); ++i)
        if (table[i].size() > 1) maxlen = std::max(maxlen, app::trimnulls(table[i][1]).size());
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (table[i].size() < 3) continue;
        const std::string name = app::uppercase(app::trimnulls(table[i][1]));
        if (app::isblank(p) || app::sametext(p, app::leftchars(name, static_cast<int32_t>(p.size()))))
            step([&] { lstMats.AddItem(matlistentry(table[i][1], table[i][2])); });
    }
    // Selects the first match, which completefromlist then takes unless the user picks another.
    if (lstMats.listCount() > 0) step([&] { lstMats.setListIndex(0); });
    // 2376 is the list's top, so limit is the screen height left below it less 360. Each entry
    // adds 288: ten entries ask for 2880, no entries give height 0. A longest name of 8 gives a
    // width of (9.6 + 15) * 144, cut to 3542.
    const int limit = platform::ui().screenheight() - 2376 - 360;
    const int height = std::max(0, std::min(288 * lstMats.listCount(), limit));
    lstMats.Move(1728, 2376, static_cast<int>((1.2 * static_cast<double>(maxlen) + 15) * 144), height);
    lstMats.setVisible(true);
}

// Completes the cell from the selected entry, or from the first when none is selected. Typed "W12"
// with the entry "W12X26 |" becomes W12X26; text that does not begin the entry stays as typed.
// While the list has entries the table is not searched.
void frmUnitPric::completefromlist(int col, int row) {
    const std::string s = app::trimnulls(zcelltext(row, col));
    if (lstMats.listCount() > 0) {
        const std::string entry = lstMats.list(std::max(0, lstMats.listIndex()));
        if (!app::isblank(s) && app::sametext(s, app::leftchars(entry, static_cast<int32_t>(s.size()))))
            vaSpread1.SetText(col, row, app::trimnulls(app::leftchars(entry, 6)));
        return;
    }
    // With an empty list only a whole name counts, letter case aside, and the cell takes the
    // table's own spelling.
    const auto& table = app::state().core.sizetable;
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (table[i].size() < 2) continue;
        if (app::uppercase(app::trimnulls(table[i][1])) == app::uppercase(s)) {
            vaSpread1.SetText(col, row, table[i][1]);
            return;
        }
    }
}

void frmUnitPric::vaSpread1_KeyUp(int& /*keycode*/, int /*shift*/) {
    if (!matlistmode || vaSpread1.activeCol() != 1) return;
    const int row = vaSpread1.activeRow();
    const std::string s = zcelltext(row, 1);
    // The range test comes before the index, so a row outside unitpricvalues counts as unchanged.
    // A cell equal to its stored value brings up no list, but a blank one lists everything.
    const bool differs = row >= 1 && row <= app::ubound(unitpricvalues) &&
                         !app::sametext(s, unitpricvalues[static_cast<std::size_t>(row)][1]);
    if (app::isblank(s) || differs) Zmatlistrebuildandshow(s);
}

}  // namespace jobs
