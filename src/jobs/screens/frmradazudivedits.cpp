// The job master screen's edits: a changed row applied to its job, job renames
// and deletes, truncating empty lines, saving, and the modify permission.
#include "jobs/screens/frmradazudiv.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "app/language/arrays.h"
#include "app/language/dates.h"
#include "app/state/exchangestate.h"
#include "app/startup/fieldhelp.h"
#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecompare.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/settings/columnlayouts.h"
#include "datafiles/records/deletefiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/settings/lastused.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/jobfiles/renumberjob.h"
#include "datafiles/settings/settings.h"
#include "datafiles/records/zipmode.h"
#include "exchange/jobtracker.h"
#include "datafiles/records/damagedfiles.h"
#include "exchange/sqlmirror.h"
#include "jobs/screens/editionhooks.h"
#include "jobs/screens/jobcolumns.h"
#include "platform/forms/hourglass.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"
#include "printing/core/viewfile.h"

namespace jobs {
namespace {

// Being a plain char pointer, this can't be added to another one; where two line breaks start a
// text, one of them is wrapped in std::string first.
const char* const crlf = "\r\n";
constexpr int32_t jobrecordsize = static_cast<int32_t>(datafiles::Jobrecord::size);

using platform::Hourglass;

}  // namespace

// Only explains the way to delete: erasing the job number in the grid makes
// aroweditedperformallchanges call deletejob, which asks for confirmation and removes the files
// along with the row.
void frmRadazudiv::numbereddelete() {
    platform::msgbox("To delete this job, hit spacebar, then erase its job number", platform::vbOKOnly, "Delete Job");
}

// Runs after a job's record has changed and passes the change to the job tracker. Without a
// tracker in use or a failed login there is nothing to do here, not even the early save.
void frmRadazudiv::recordchanged(int32_t index) {
    const auto& s = app::state().settings;
    if (!s.jtmusing && !s.jtmloginfailed) return;
    const auto& job = jobarray()[static_cast<std::size_t>(index)];
    // The change listed first, then the job master saved, then the job
    // sent: an end or a kill at any point loses neither the text nor the
    // change.
    std::optional<exchange::Jtmchange> change;
    // A row with no job number yet has nothing to list, so change stays empty and jtmsendjob gets
    // a null pointer for it.
    if (!job.Jobnumber.isblank()) step([&] { change.emplace(app::trimnulls(job.Jobnumber.raw())); });
    // savejobsahead writes a copy and leaves the job array alone, so the job reference taken above
    // stays good for the send below. savejoblst would trim trailing rows and could drop the very
    // record being sent.
    step([&] { savejobsahead(); });
    // The login failed in the run: the change waits on the pending list.
    if (!s.jtmusing) return;
    exchange::jtmsendjob(job, change ? &*change : nullptr);
}

// The job array, saving and locking ----------------------------------------------

void frmRadazudiv::aroweditedperformallchanges(int32_t index, int col) {
    // Applies the cell just left to its job. The job number column is settled first, because an
    // existing number that was changed or erased means a rename or a deletion with files behind
    // it; those return early. Other edits are copied into the record, then normalized by column
    // code, and the row is redrawn from the record.
    if (index < 1 || index > recordcount()) return;
    const int row = gridrowforjob(index);
    if (col == 1) {
        std::string text = zgrid.GetText(col, row);
        if (!app::isblank(text)) {
            // The job number also names the job's files, so it is cleaned before it is compared or
            // stored, and the cell shows the cleaned form.
            text = app::cleanfilename(text);
            zgrid.SetText(col, row, text);
        }
        const auto& job = jobarray()[static_cast<std::size_t>(index)];
        if (job.Jobnumber.isblank() || app::sametext(job.Jobnumber.raw(), text)) {
            // NEXT works only in a row without a number, or one whose number is already that word.
            // With jobs 101 and 120-45 in the list maxvaljobs gives 120, so the cell becomes 121
            // and gridcelltojob below picks that up.
            if (app::sametext(text, "NEXT")) zgrid.SetText(col, row, std::to_string(maxvaljobs() + 1));
        } else if (!app::isblank(text)) {
            // The record still holds the old number at this point; renamejob needs it to find the
            // files and to put the cell back if the user declines.
            renamejob(index, col, text);
            return;
        } else {
            // The blank test is on the cleaned text, so an entry of which cleaning leaves nothing
            // counts as an erased number too.
            deletejob(index, col);
            return;
        }
    }
    // Taken before gridcelltojob overwrites the record; the duplicate check below needs it to tell
    // a new number from one merely passed over.
    const std::string numberbefore = jobarray()[static_cast<std::size_t>(index)].Jobnumber.raw();
    step([&] { gridcelltojob(index, col); });
    auto& job = jobarray()[static_cast<std::size_t>(index)];
    const std::string text = zgrid.GetText(col, row);
    // A mode letter is kept only when it is one the column takes.
    auto modeletter = [&](const std::string& letters) {
        // The typed text must occur in the letters as one run, and its first character is kept:
        // with ISH, "sh" gives S, while "HS" beeps and gives blank. An empty cell stays blank
        // without a beep.
        std::string mode = app::uppercase(app::trimnulls(text));
        if (!mode.empty() && letters.find(mode) == std::string::npos) {
            step([&] { app::soundalert(); });
            mode.clear();
        }
        return app::leftchars(mode, 1);
    };
    switch (codeofcol(col)) {
        case 1: {
            job.Jobnumber = app::cleanfilename(text);
            // A number passed over unchanged was checked when it was typed:
            // paging through the screen does not walk every job again.
            const auto& jobs = jobarray();
            // A number that was blank before counts as changed, so a first entry is compared with
            // the whole list.
            const bool changed = app::isblank(numberbefore) || !app::sametext(numberbefore, job.Jobnumber.raw());
            for (int32_t i = 1; changed && i <= app::ubound(jobs); ++i) {
                const auto& other = jobs[static_cast<std::size_t>(i)];
                if (i == index || other.Jobnumber.isblank()) continue;
                if (app::sametext(other.Jobnumber.raw(), job.Jobnumber.raw())) {
                    platform::msgbox("Duplicate Job Name");
                    // Only the number of the row being edited is cleared; the job that had it
                    // first keeps it, and the other cells of this row stay as typed.
                    job.Jobnumber = "";
                    break;
                }
            }
            jobtogridrow(index);
            showrecordcount(txtWhichline, "Job");
            break;
        }
        case 4:
            job.szish = modeletter("ISH");
            jobtogridrow(index);
            break;
        case 5:
            job.lenim = modeletter("IM");
            jobtogridrow(index);
            break;
        case 9:
            job.startdate = app::datetext8(text);
            jobtogridrow(index);
            break;
        case 10: {
            const std::string typed = app::trimnulls(text);
            // Text that is not a date is accepted here and cut to 8 characters, unlike the start
            // date above, which goes through datetext8 whatever was typed.
            job.biddate = app::isdate(typed) ? app::datetext8(typed) : app::leftchars(typed, 8);
            jobtogridrow(index);
            break;
        }
        case 36:
            if (app::sametext(text, "I")) job.mtrrequired = "F";
            jobtogridrow(index);
            break;
        default:
            break;
    }
}

// Renames a job and its files. Everything that can refuse comes first: two confirmations, a
// duplicate name, a job in use elsewhere, then checkreleasename. Each refusal restores the cell
// and leaves the record as it was. Only after that are the files renamed, then the record, the
// cell and the job master.
void frmRadazudiv::renamejob(int32_t index, int col, const std::string& celltext) {
    const auto& s = app::state().settings;
    auto& job = jobarray()[static_cast<std::size_t>(index)];
    const int row = gridrowforjob(index);
    const std::string oldnumber = app::uppercase(job.Jobnumber.text());
    // Spaces are taken out and letters raised, so "ab 12" becomes AB12; the duplicate check and
    // the file names use this form, not the text of the cell.
    const std::string newnumber = app::uppercase(app::trimnulls(app::replacetext(celltext, " ", "")));
    // Reads the number from the record, so it restores the old one only as long as it is called
    // before job.Jobnumber is assigned below.
    auto putback = [&] { zgrid.SetText(col, row, job.Jobnumber.text()); };

    std::string question = "Rename Job # from " + oldnumber + " to " + newnumber + crlf + crlf +
                           "This will rename all associated files (except the DorozAZU Dwg file)" + crlf +
                           "(Releases screen, Barlists, Detailing lists, Macros, Bundling, Unit Pricing)" + crlf +
                           crlf;
    const int style = platform::vbYesNo + platform::vbDefaultButton2 + platform::vbExclamation;
    const std::string title = "Rename Job # - Are you Sure ??";
    // No is the default button both times, so pressing Enter through the two questions renames
    // nothing.
    if (platform::msgbox(question, style, title) != platform::vbYes ||
        platform::msgbox(question + "Are you SURE you are sure??", style, title) != platform::vbYes) {
        putback();
        return;
    }
    const auto& jobs = jobarray();
    for (int32_t i = 1; i <= app::ubound(jobs); ++i) {
        if (app::sametext(jobs[static_cast<std::size_t>(i)].Jobnumber.raw(), newnumber)) {
            platform::msgbox("Duplicate Job Name: " + celltext);
            putback();
            return;
        }
    }
    // The lock is looked up under the old number, the one another station would have the job open
    // by.
    if (s.multiuserradazudiv && datafiles::isfolderlocked(oldnumber)) {
        platform::msgbox("Renaming NOT Allowed! " + oldnumber +
                             ": Job File is Being Used by Someone Else - Please Try Later" + crlf +
                             std::string(71, '_') + crlf + crlf,
                         platform::vbOKOnly + platform::vbExclamation,
                         "Renaming Failed: Job " + oldnumber + " Is In Use");
        putback();
        return;
    }
    bool ok = true;
    std::string reason;
    try {
        datafiles::checkreleasename(false, oldnumber, newnumber, ok, reason);
    } catch (const platform::Error& e) {
        // An error while checking counts as a refusal, with its text as the reason shown, so no
        // file has been renamed when the cell is put back.
        ok = false;
        reason = e.what();
    }
    if (!ok) {
        platform::msgbox("Job Renaming failed: " + reason, platform::vbOKOnly, "Job Renaming Failed");
        putback();
        return;
    }
    std::vector<std::string> kept;
    step([&] { kept = datafiles::changejobnumber(false, oldnumber, newnumber); });
    job.Jobnumber = newnumber;
    zgrid.SetText(col, row, newnumber);
    // The job master follows the files at once, so a crash never leaves
    // them disagreeing.
    step([&] { savejoblst(); });
    reportfilesleft(kept, "renamed");
}

// Deletes a job with its files after confirmation. The order matters: the tracker change is
// listed, the files go, the tracker is told, the row leaves the array, and the job master is
// saved. Files that had to stay are reported last, once the hourglass is gone.
void frmRadazudiv::deletejob(int32_t index, int col) {
    const auto& s = app::state().settings;
    // A copy, not a reference: the record is erased from the array further down while the number
    // is still needed.
    const std::string number = jobarray()[static_cast<std::size_t>(index)].Jobnumber.text();
    const int row = gridrowforjob(index);
    auto putback = [&] { zgrid.SetText(col, row, number); };
    if (platform::msgbox("Are you SURE", platform::vbYesNo + platform::vbDefaultButton2 + platform::vbQuestion,
                         "Delete Job " + number + " and ALL of its Releases?") != platform::vbYes) {
        putback();
        return;
    }
    // A job open on another station would have its files written again
    // by that station's saves.
    if (s.multiuserradazudiv && datafiles::isfolderlocked(number)) {
        platform::msgbox("Deleting NOT Allowed! Job " + app::uppercase(number) +
                             " is in use on another station." + crlf + crlf +
                             "Close its releases there first, then delete it again.",
                         platform::vbOKOnly + platform::vbExclamation,
                         "Deleting Failed: Job " + app::uppercase(number) + " Is In Use");
        putback();
        return;
    }
    bool archive = false;
    // The archive question is asked only when opt205 is filled in; otherwise the archive is left
    // out of the deletion.
    if (!app::isblank(s.opt205) &&
        platform::msgbox("Delete Sendfile Archive Too", platform::vbYesNo + platform::vbDefaultButton2 + platform::vbQuestion,
                         "Job Deletion") == platform::vbYes)
        archive = true;
    std::vector<std::string> kept;
    {
        Hourglass hourglass;
        // Listed before the files go, so that the service hears of it
        // whatever stops the program on the way.
        std::optional<exchange::Jtmchange> change;
        if ((s.jtmusing || s.jtmloginfailed) && !app::isblank(number))
            step([&] { change.emplace(exchange::jtmdeletionline(number, "")); });
        // A number that cleans to nothing names no files, so in that case only the row is removed.
        if (!app::isblank(app::cleanfilename(number)))
            step([&] { kept = datafiles::deletejobreleasefiles(number, archive); });
        if (s.jtmusing) step([&] { exchange::jtmdeletejobrelease("", number, true, change ? &*change : nullptr); });
        // Noted before the row goes. From the first grid row, the job before it lies above the
        // page, or does not exist when index is 1, so the page is left where it is; from other
        // rows the page is set by the job before.
        const bool toprow = row == 1;
        deletearraylines(index, index);
        // The job master follows the files at once, even with no job left.
        step([&] { savejoblst(true); });
        if (!toprow) step([&] { setvalue(pagetopforjob(index - 1)); });
        step([&] { showpageforjob(topindex()); });
        step([&] { zactivaterowcol(gridrowforjob(index), 1); });
        deletedrow = gridrowforjob(index);
    }
    reportfilesleft(kept, "moved or deleted");
}

void frmRadazudiv::reportfilesleft(const std::vector<std::string>& kept, const std::string& what) {
    if (kept.empty()) return;
    std::string text = "These files could not be " + what + " and are still in place:" + std::string(crlf) + crlf;
    for (const std::string& path : kept) text += path + crlf;
    platform::msgbox(text, platform::vbOKOnly + platform::vbExclamation, "Files Left in Place");
}

// Finds the highest number used in the job names, for NEXT. A name is split once, at a hyphen or
// else an underscore, and each part counts by its digits. With opt449 at 1 or more, values at or
// above it are ignored: 2024-17 gives 2024 without a ceiling, but 17 with a ceiling of 1000.
int32_t frmRadazudiv::maxvaljobs() const {
    const int32_t ceiling = app::state().settings.opt449;
    int32_t highest = 0;
    for (const auto& job : app::state().jobs.radazudivjobs) {
        const std::string number = job.Jobnumber.text();
        auto splitat = [&](char separator) {
            const auto p = number.find(separator);
            // A separator that is the first or last character does not split, so both parts have
            // at least one character. Only the first occurrence is looked at.
            return p != std::string::npos && p >= 1 && p + 1 < number.size() ? p : std::string::npos;
        };
        auto p = splitat('-');
        if (p == std::string::npos) p = splitat('_');
        std::vector<std::string> parts;
        if (p == std::string::npos) parts = {number};
        else parts = {number.substr(0, p), number.substr(p + 1)};
        for (const std::string& part : parts) {
            const std::string digits = app::digitsonly(part);
            const auto value = static_cast<int32_t>(digits.empty() ? 0 : app::val(digits));
            if (value > highest && (ceiling < 1 || ceiling > value)) highest = value;
        }
    }
    return highest;
}

// Checks the size and length codes of all numbered jobs before closing. It also changes the
// records: both codes are raised to capitals, so a lower case "s" passes and is later saved as S.
// The user may close in spite of faults; choosing Cancel sets cancel and puts the cursor on the
// first faulty job.
void frmRadazudiv::Lineswithbadszorlencancel(bool& cancel) {
    cancel = false;
    // Nothing of a job master this screen could not read is ever saved.
    if (jobmasunreadable) return;
    auto& jobs = jobarray();
    std::vector<int32_t> faulty;
    for (int32_t i = 1; i <= app::ubound(jobs); ++i) {
        auto& job = jobs[static_cast<std::size_t>(i)];
        if (job.Jobnumber.isblank()) continue;
        job.szish = app::uppercase(job.szish.raw());
        job.lenim = app::uppercase(job.lenim.raw());
        const std::string sz = job.szish.text();
        const std::string ln = job.lenim.text();
        // The size test is needed besides the search, because an empty string is found in every
        // string and a missing code would pass.
        if (sz.size() != 1 || std::string("ISH").find(sz) == std::string::npos || ln.size() != 1 ||
            std::string("IM").find(ln) == std::string::npos)
            faulty.push_back(i);
    }
    if (faulty.empty()) return;
    std::string text = std::string("Please enter the MISSING SZ (Size code) and/or LN (Length code) at Line(s)") + crlf;
    for (int32_t line : faulty) text += "Line " + std::to_string(line) + crlf;
    text += std::string(crlf) +
            "Enter I, S, or H for SIZE mode (I=Imp(#3-#11,#14,#18) / S=Soft (10,13,etc)/ H=Hard (10,15,20,etc)" +
            crlf + "SET SIZE MODE WHEN CREATING A JOB AND NEVER CHANGE IT!!!" + crlf + crlf +
            "How will you enter LENGTHS? type I for FT-IN (Imperial) or M for Metric (millimeters)." + crlf +
            "SET LENGTH MODE WHEN YOU CREATE THE JOB; NEVER CHANGE IT!!!" + crlf + crlf;
    const std::string title =
        "WARNING: " + std::to_string(faulty.size()) + " Job(s) Missing SZ and/or LN code";
    if (platform::msgbox(text, platform::vbOKCancel + platform::vbDefaultButton2, title) == platform::vbCancel) {
        zactivateindex(faulty.front(), 4);
        cancel = true;
    }
}

void frmRadazudiv::cmdTruncatejobmasemptylinesatend_Click() {
    step([&] { jobmastruncateemptylinesatend(); });
    step([&] { zgrid.SetFocus(); });
}

// Removes empty lines from the end of the job master file. The current jobs are saved first and
// the file is read back, because the array in memory is already trimmed by saving and can't show
// how many lines the file still has.
void frmRadazudiv::jobmastruncateemptylinesatend() {
    const auto& s = app::state().settings;
    const std::string title = "Erase empty job lines";
    if (s.multiuserradazudiv && !app::state().jobs.radazudivmodifyheld) {
        step([&] { app::soundalert(); });
        platform::msgbox("You first need to get permission to modify jobs", platform::vbOKOnly, title);
        return;
    }
    if (jobmasunreadable) return;
    // Taken before the save and the read, then held against the line count of the file as read
    // back.
    const int32_t last = datafiles::lastusedjob(jobarray());
    step([&] { savejoblst(); });
    step([&] { readjobmaster(); });
    if (jobmasunreadable) return;
    const int32_t count = app::ubound(jobarray());
    // Reading back may have brought the empty lines into the array again; this trims it to the
    // used jobs and repaints the page, whichever way the command ends.
    auto redraw = [&] {
        int32_t n = datafiles::lastusedjob(jobarray());
        step([&] { resetarraytotallines(n); });
        step([&] { showpageforjob(topindex()); });
    };
    if (last == 0 || last >= count - 1) {
        redraw();
        platform::msgbox("There are no empty Job Lines to erase", platform::vbOKOnly, title);
        return;
    }
    const std::string question = "Job Lines " + std::to_string(last + 1) + " thru " + std::to_string(count) +
                                 " appear to be empty." + crlf + "Do you want to erase these empty lines?";
    if (platform::msgbox(question, platform::vbYesNo + platform::vbDefaultButton2, title) != platform::vbYes) {
        redraw();
        platform::msgbox("No Job Lines have been erased", platform::vbOKOnly, title);
        return;
    }
    bool written = false;
    {
        Hourglass hourglass;
        // One write of the used lines replaces the file; a failed write
        // leaves the old file whole (the writer has told the user).
        std::vector<datafiles::Jobrecord> used = jobarray();
        app::redimpreserve(used, datafiles::lastusedjob(used));
        written = datafiles::saveradazudivshortened(used);
        // Only a successful write changes the fingerprint; after a failed one the old file is
        // still the one this screen knows.
        if (written) jobmasfingerprint = jobmasterfingerprint();
        redraw();
    }
    if (written) platform::msgbox("Empty Job Lines have been successfully erased", platform::vbOKOnly, title);
}

// Sizes the job array and the scroll bar together, so the bar can't point past the array. The list
// never drops below one line: for a last of 0 or less a fresh array of one job is made and last
// comes back as 1, so callers must pass a variable they can let change.
void frmRadazudiv::resetarraytotallines(int32_t& last) {
    auto& jobs = jobarray();
    if (last >= 1) {
        app::redimpreserve(jobs, last);
    } else {
        last = 1;
        app::redim(jobs, 1);
    }
    step([&] {
        vsbCurrenttopindex.setMin(1);
        vsbCurrenttopindex.setMax(last);
    });
    showrecordcount(txtWhichline, "Job");
}

void frmRadazudiv::deletearraylines(int32_t first, int32_t last) {
    auto& jobs = jobarray();
    const int32_t n = app::ubound(jobs);
    if (first < 1 || last > n || last < first) return;
    // Element 0 is not a job, so job i sits at begin() + i. Deleting job 3 of 5 erases that one
    // element and leaves a count of 4; deleting the only job gives 0, which resetarraytotallines
    // turns into one empty line.
    jobs.erase(jobs.begin() + first, jobs.begin() + last + 1);
    int32_t count = n - (last - first + 1);
    resetarraytotallines(count);
}

// Finds the line of a job number, or of the last used job when the number is blank. The first
// match wins, and line is 1 when nothing matches, so the caller always gets a usable line.
void frmRadazudiv::Zlastjobline(const std::string& jobnumber, int32_t& line) {
    std::string wanted = jobnumber;
    if (app::isblank(wanted)) step([&] { wanted = datafiles::readlastjob(); });
    const auto& jobs = app::state().jobs.radazudivjobs;
    line = 1;
    for (int32_t i = 1; i <= app::ubound(jobs); ++i) {
        if (app::sametext(jobs[static_cast<std::size_t>(i)].Jobnumber.raw(), wanted)) {
            line = i;
            return;
        }
    }
}

void frmRadazudiv::savejoblst(bool lastjobdeleted) {
    const auto& s = app::state().settings;
    // In multi-user mode the permission must still be held. Without it this returns before
    // trimming as well, so the array keeps its rows.
    if (s.multiuserradazudiv && !app::state().jobs.radazudivmodifyheld) return;
    // A job master this screen could not read is never written over.
    if (jobmasunreadable) return;
    int32_t n = datafiles::lastusedjob(jobarray());
    // Trailing empty rows leave the array itself here, not just the file; references to records
    // past the last used job must not be kept across this call.
    resetarraytotallines(n);
    bool written = false;
    // An empty list is normally not written, so the file keeps what it had. Only deletejob passes
    // lastjobdeleted, and then the list must be written, or the deleted job would still stand in
    // the file.
    if (datafiles::lastusedjob(jobarray()) > 0) written = datafiles::saveradazudiv(jobarray());
    else if (lastjobdeleted) written = datafiles::saveradazudivshortened(jobarray());
    // Remembering our own write keeps refreshchangedjobmaster from taking it for a change made by
    // another station.
    if (written) jobmasfingerprint = jobmasterfingerprint();
}

void frmRadazudiv::savejobsahead() {
    const auto& s = app::state().settings;
    if (s.multiuserradazudiv && !app::state().jobs.radazudivmodifyheld) return;
    if (jobmasunreadable) return;
    std::vector<datafiles::Jobrecord> written = jobarray();
    const int32_t n = datafiles::lastusedjob(written);
    if (n <= 0) return;
    app::redimpreserve(written, n);
    if (datafiles::saveradazudiv(written)) jobmasfingerprint = jobmasterfingerprint();
}

// Gives up the permission, saving first. savejoblst writes only while radazudivmodifyheld is true,
// so the flag is cleared after it, and the lock is released last so that no other station can take
// it before the save, the merge and the reread are over.
void frmRadazudiv::Locsavethenunlocjobmasmaybe() {
    auto& js = app::state().jobs;
    if (!app::state().settings.multiuserradazudiv || !js.radazudivmodifyheld) return;
    step([&] { savejoblst(); });
    bool merged = false;
    step([&] { datafiles::mergeradazudivupdates(true, merged); });
    if (merged) step([&] { readjobmaster(); });
    js.radazudivmodifyheld = false;
    step([&] { cmdModify.setCaption("Modify Jobs"); });
    step([&] { datafiles::setjoblock(false); });
}

// Takes or gives up the permission to modify jobs, depending on the lock: free, held by this
// screen, or held by someone else. The button is disabled meanwhile, so a second click can't start
// the same thing again.
void frmRadazudiv::cmdModify_Click() {
    auto& js = app::state().jobs;
    auto& ui = platform::ui();
    step([&] { cmdModify.setEnabled(false); });
    step([&] { ui.setcursor(platform::Cursor::Hourglass); });
    auto denied = [&](const std::string& holder, const std::string& since) {
        step([&] { app::soundalert(); });
        std::string text = "Someone else already has permission to modify the Job Master file";
        if (!app::isblank(holder)) text += std::string(crlf) + crlf + holder + " locked this file on " + since;
        platform::msgbox(text, platform::vbOKOnly + platform::vbCritical, "Job Master File Modify - Permission Denied");
    };
    // A return inside this lambda leaves only the lambda; the lines after it still enable the
    // button and restore the cursor.
    step([&] {
        std::string holder;
        std::string since;
        const bool locked = datafiles::isjoblocked(holder, since);
        if (!locked) {
            const std::string question =
                std::string("You just requested permission to Add, Modify, or Delete Job(s)") + crlf + crlf +
                "Proceed with your request?";
            if (platform::msgbox(question, platform::vbYesNo, "Request to Modify Job Master") != platform::vbYes)
                return;
            // One exclusive create: a station that took it meanwhile wins.
            if (!datafiles::setjoblock(true)) {
                std::string h;
                std::string t;
                if (datafiles::isjoblocked(h, t)) denied(h, t);
                return;
            }
            // The flag comes first because Locunlocradazudivscreen unlocks only when it is set.
            // The list is refreshed before the grid opens for typing, so edits start from the file
            // as it is now.
            js.radazudivmodifyheld = true;
            step([&] { refreshchangedjobmaster(); });
            step([&] { Locunlocradazudivscreen(); });
            platform::msgbox("You now have permission to modify the Job Master file", platform::vbOKOnly,
                             "Job Master File Modify - Permission Granted");
            cmdModify.setCaption("Clear Modify");
        } else if (js.radazudivmodifyheld) {
            const std::string question =
                std::string("You currently have Permission to Modify the Job File") + crlf + crlf +
                "Do you want to Give Up this Permission?";
            if (platform::msgbox(question, platform::vbYesNo, "Request to Modify Job Master") != platform::vbYes)
                return;
            Locsavethenunlocjobmasmaybe();
            step([&] { Locunlocradazudivscreen(); });
            platform::msgbox("You just Relinquished your Permission to modify the Job Master file",
                             platform::vbOKOnly + platform::vbExclamation, "Job Master File Modify");
        } else {
            denied(holder, since);
        }
    });
    step([&] { cmdModify.setEnabled(true); });
    step([&] { ui.setcursor(platform::Cursor::Default); });
    step([&] { zgrid.SetFocus(); });
}

// Locks or unlocks the grid except for the column rmOTNcolno(6) gives. That column is skipped by
// using two blocks: with c at 7 and 39 columns, they are 0 to 6 and 8 to 39. An unreadable job
// master forces the lock, whatever the caller asked for.
void frmRadazudiv::Locunloczgrid(bool lock) {
    if (jobmasunreadable) lock = true;
    const int c = rmOTNcolno(6);
    const int rows = zgrid.maxRows();
    const int cols = zgrid.maxCols();
    zgrid.setBlockMode(true);
    zgrid.setRow(1);
    zgrid.setRow2(rows);
    if (c > 0) {
        zgrid.setCol(0);
        zgrid.setCol2(c - 1);
        zgrid.setLock(lock);
    }
    if (c < cols) {
        zgrid.setCol(c + 1);
        zgrid.setCol2(cols);
        zgrid.setLock(lock);
    }
    zgrid.setBlockMode(false);
}

// Sets the buttons and the grid lock to match the permission. With edbactive or in single-user
// mode no permission is asked for on this screen, so the grid is touched only to lock an
// unreadable job master.
void frmRadazudiv::Locunlocradazudivscreen() {
    if (exchange::edbactive()) {
        cmdModify.setVisible(true);
        cmdModify.setEnabled(false);
        if (jobmasunreadable) Locunloczgrid(true);
        return;
    }
    if (app::state().core.readonlysession) cmdModify.setVisible(false);
    if (!app::state().settings.multiuserradazudiv) {
        cmdModify.setVisible(false);
        if (jobmasunreadable) Locunloczgrid(true);
        return;
    }
    std::string holder;
    std::string since;
    // Both are needed: the lock must exist and this session must be the one holding it. A flag
    // left set after the lock has gone does not unlock the grid.
    const bool unlock = datafiles::isjoblocked(holder, since) && app::state().jobs.radazudivmodifyheld;
    step([&] { cmdEzentry.setVisible(unlock); });
    if (unlock) step([&] { cmdDeletejobs.setVisible(true); });
    step([&] { cmdTruncatejobmasemptylinesatend.setEnabled(unlock); });
    for (platform::CommandButton* b :
         {&cmdImportmergedatdetfiles, &cmdJobandrelstofromfloppyorzip, &cmdArchivejobstoorfromdatadrive}) {
        // Losing the permission disables these buttons in any case, but gaining it enables only
        // those that are visible.
        if (!unlock) step([&] { b->setEnabled(false); });
        else if (b->visible()) step([&] { b->setEnabled(true); });
    }
    step([&] { Locunloczgrid(!unlock); });
}

// Closing ------------------------------------------------------------------------

void frmRadazudiv::cmdExit_Click() { Unload(); }

void frmRadazudiv::cmdEntrytips_Click() {
    step([&] {
        printing::frmviewfile().entrytips();
    });
    step([&] { zgrid.SetFocus(); });
}

// Decides whether the screen may close, and saves. A disabled screen, or one whose state can't be
// read, refuses at once and saves nothing. The code check may cancel the close, but the save runs
// even then, and in multi-user mode it also gives up the permission.
void frmRadazudiv::Form_QueryUnload(int& cancel, int /*unloadmode*/) {
    try {
        if (!enabled()) {
            cancel = 1;
            return;
        }
    } catch (...) {
        cancel = 1;
        return;
    }
    auto& js = app::state().jobs;
    step([&] {
        js.jobformwidth = width();
        js.jobformheight = height();
        js.jobformtop = top();
        js.jobformleft = left();
    });
    step([&] {
        bool stay = false;
        Lineswithbadszorlencancel(stay);
        cancel = stay ? 1 : 0;
    });
    // Noted before the save, which may clear the flag; comparing the two afterwards shows whether
    // the permission was given up just now.
    const bool held = app::state().jobs.radazudivmodifyheld;
    step([&] {
        if (app::state().settings.multiuserradazudiv) Locsavethenunlocjobmasmaybe();
        else savejoblst();
    });
    // A cancelled close that gave the permission up locks the screen again:
    // edits typed now could never be saved.
    if (cancel && held && !app::state().jobs.radazudivmodifyheld) step([&] { Locunlocradazudivscreen(); });
    while (!enabled()) app::waitseconds(0.01f);
}

void frmRadazudiv::Form_Unload(int& /*cancel*/) {
    auto& ui = platform::ui();
    step([&] { ui.setcursor(platform::Cursor::Hourglass); });
    if (wenttoreleases) step([&] { Hide(); });
    step([&] { ui.setcursor(platform::Cursor::Default); });
}

}  // namespace jobs
