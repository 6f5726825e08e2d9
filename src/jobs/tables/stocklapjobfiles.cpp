// Job-specific stock-and-lap tables: the file named by a job number in
// \ZORVA97\DATA\STOCKLAP, which a release of that job reads in place of
// its company's or the default table. Created from the activated set,
// copied from another job's file, or deleted.
#include <string>

#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/jobfiles/stocklap.h"
#include "jobs/tables/frmstocklap.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"

namespace jobs {

namespace {
const std::string crlf = "\r\n";
}

// Asks for a job number and turns it into a file name before the menu opens. The result is kept in
// lastjobnumber and offered next time if no job is open.
void frmStocklap::cmdStockLapfileforajob_Click() {
    const std::string current = app::trimnulls(app::state().core.currentjob.Jobnumber.raw());
    // The open job's number comes first; the last one typed is offered only when that is blank.
    const std::string offered = app::isblank(current) ? lastjobnumber : current;
    lastjobnumber = app::uppercase(
        platform::inputbox("Enter the Job Number, example: 1234", "Create New Stock/Lap File", offered));
    // The cut comes last, so the eight characters are counted in the cleaned name: "123456789"
    // becomes "12345678". If nothing is left, the alert sounds and no menu appears.
    lastjobnumber = app::leftchars(app::cleanfilename(app::trimnulls(lastjobnumber)), 8);
    if (app::isblank(lastjobnumber))
        app::soundalert();
    else
        createnewstklapfile(lastjobnumber);
    focusgrid();
}

// Expects a job number already made a file name. An existing file brings a notice but does not end
// the call: choices 1 and 2 remain open and write over that file.
void frmStocklap::createnewstklapfile(const std::string& job) {
    const std::string path = datafiles::stocklapfolder(job);
    const bool exists = app::fileexists(path);
    if (exists) {
        app::beep();
        platform::msgbox("NOTE: " + job + " -- This Stock/Lap file already exists!", platform::vbOKOnly,
                         "Stock/Lap File Already Exists");
    }
    std::string prompt = crlf + "1) Create from the currently activated stock/lap file #" +
                         app::strnumber(activatedset) + crlf + crlf +
                         "2) Copy from a pre-existing job specific stock/lap file" + crlf + crlf;
    // The number 3 changes its meaning: it deletes when the file exists and cancels when it does
    // not. The offered answer is the cancel number in both cases, 4 or 3, so accepting it changes
    // nothing.
    if (exists)
        prompt += "3) Delete job specific stock/lap file" + job + crlf + crlf + "4) Cancel" + crlf + crlf;
    else
        prompt += "3) Cancel" + crlf + crlf;
    const std::string answer = app::uppercase(platform::inputbox(
        prompt, "Create/Modify/Delete Stock/Lap File for JOB " + job, exists ? "4" : "3"));
    // Only a whole 1, 2 or 3 acts (1.0 and 01 do, 1.5 does not).
    if (!app::isnumeric(answer) || app::isblank(answer)) return;
    const double choice = app::val(answer);
    if (choice == 1) {
        // The order matters: a read-only run is refused before a save is tried, and the set on the
        // screen is saved before the job's file is written. If the save fails, the job's file is
        // not touched.
        if (refusedreadonly() || !savefile()) return;
        if (!datafiles::writestocklap(path)) {
            platform::msgbox("The Stock/Lap file " + path + " could not be written.", platform::vbCritical,
                             "Stock and Lap");
            return;
        }
        app::soundfinished();
        platform::msgbox("Job specific stock/lap file" + job + " has just been Created.", platform::vbOKOnly,
                         "Created job specific stock/lap file" + job);
    } else if (choice == 2) {
        const std::string other = app::uppercase(app::trimnulls(platform::inputbox(
            "Copy from a pre-existing Stock/Lap file, enter Job Number (empty means CANCEL) ",
            "Create New Stock and Lap File", "")));
        if (app::isblank(other)) return;
        const std::string source = datafiles::stocklapfolder(other);
        // A number without a file ends here, as a blank one does above, before anything is
        // written.
        if (!app::fileexists(source)) return;
        if (refusedreadonly()) return;
        try {
            // The source is read completely before the target is opened, so a failed read leaves
            // the job's file as it was, and naming the same job writes its own bytes back. Only
            // the write is retried.
            const std::string bytes = platform::readwholefile(source);
            app::retryfilestep([&] { platform::writewholefile(path, bytes); });
        } catch (const platform::Error& e) {
            platform::msgbox("The Stock/Lap file " + source + " could not be copied to " + path + ":" + crlf +
                                 e.what(),
                             platform::vbCritical, "Stock and Lap");
            return;
        }
        app::soundfinished();
        platform::msgbox("Job specific stock/lap file " + job + " has just been Created from " + other,
                         platform::vbOKOnly, "Created job specific stock/lap file" + job);
    } else if (choice == 3 && exists) {
        app::beep();
        // No is the default button, and any answer but Yes returns with the file still in place.
        if (platform::msgbox("Delete job specific stock/lap file" + job + crlf + crlf + "Are you sure? ",
                             platform::vbYesNo + platform::vbDefaultButton2,
                             "Delete job specific stock/lap file" + job) != platform::vbYes)
            return;
        // Checked after the confirmation but before the delete, so a read-only run can open the
        // menu and answer it without removing anything.
        if (refusedreadonly()) return;
        app::deletefile(path);
        app::beep();
        platform::msgbox("Job specific stock/lap file" + job + " has just been Deleted.", platform::vbOKOnly,
                         "Deleted job specific stock/lap file" + job);
    }
}

}  // namespace jobs
