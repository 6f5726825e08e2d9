/*
 * Copies or moves a job's files between the data drive and an archive drive, keeping each path and
 * changing only its drive letter, and carries job records from one in-memory list to another. A
 * job copy checks the drive, works out the file names from the job number and its releases, and
 * copies them one by one. Sources are deleted only after the whole set has been copied without a
 * failure. The record lists are handled by a separate routine, so a caller has to update them
 * itself.
 */
#include "datafiles/records/archivecopies.h"

#include <cctype>
#include <functional>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/connection/cadconnection.h"
#include "app/startup/waits.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settings.h"
#include "platform/forms/hourglass.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace datafiles {

namespace {

const std::string stoptitle = "Copy Job to/from Archive drive. Can not proceed.";
const std::string copytitle = "Copy Jobs To/From Archive";

using platform::Hourglass;

std::string upper(const std::string& text) { return app::uppercase(app::trimnulls(text)); }

// Missing is kept apart from Failed because a job need not have every kind of file: the job copy
// passes over a missing one, while a failed one stops the move.
enum class Copy { Made, Missing, Failed };

// The same path on the other drive: the first two characters replaced.
std::string ondrive(const std::string& drive, const std::string& path) {
    // The drive is a letter and a colon: E: with C:\ZORVA97\X gives E:\ZORVA97\X. A path of two
    // characters or fewer gives the drive alone.
    return drive + (path.size() > 2 ? path.substr(2) : std::string());
}

// Copies one file; Missing when there is none to copy.
Copy copyonly(const std::string& source, const std::string& drive, bool makefolder) {
    if (!app::fileexists(source)) return Copy::Missing;
    const std::string target = ondrive(drive, source);
    // Onto itself: the file is already where it is asked to go.
    if (app::sametext(target, source)) return Copy::Made;
    // Everything up to and including the last backslash. Without a backslash, npos + 1 wraps to 0
    // and the folder is empty.
    const std::string sourcefolder = upper(source.substr(0, source.find_last_of('\\') + 1));
    const std::string folder = ondrive(drive, sourcefolder);
    if (!app::isblank(folder) && makefolder && !app::folderexists(folder)) app::makefolder(folder);
    return app::copyfileapi(source, target, 0) ? Copy::Made : Copy::Failed;
}

// The backup kept beside a data file, "" when it has none.
std::string backupof(const std::string& path) {
    // Upper-cased because the searches below are case-sensitive. The extension is looked for
    // anywhere in the path, so 1234.REL.zip gives 1234.BAK.ZIP; the dot keeps the DATA folder from
    // matching .DAT.
    const std::string name = app::uppercase(path);
    if (name.find(".REL") != std::string::npos) return app::replacetext(name, ".REL", ".BAK");
    if (name.find(".DET") != std::string::npos) return app::replacetext(name, ".DET", ".DEK");
    if (name.find(".DAT") != std::string::npos) return app::replacetext(name, ".DAT", ".DAK");
    return "";
}

// Removes a moved file and its backup from the source drive.
void removesource(const std::string& source, const std::string& drive) {
    // copyonly reports a file copied onto itself as Made; deleting it here would destroy the only
    // copy.
    if (app::sametext(ondrive(drive, source), source)) return;
    app::waitseconds(0.05f);
    app::deletefile(source);
    const std::string backup = backupof(source);
    if (!backup.empty()) {
        app::waitseconds(0.05f);
        app::deletefile(backup);
    }
}

}  // namespace

std::string archivedrivename(const std::string& text) {
    // Accepts "e" or "E:" and gives "E:"; "E:\" leaves two characters after the colon is taken out
    // and is refused, as is an empty text.
    const std::string letter = upper(app::replacetext(text, ":", ""));
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z') return "";
    return letter + ":";
}

void archivecopyfile(const std::string& source, const std::string& destinationdrive, bool makefolder, bool move,
                     bool& ok) {
    ok = false;
    try {
        if (copyonly(source, destinationdrive, makefolder) != Copy::Made) return;
        // Set before the removal, so ok tells whether the copy was made even if deleting the
        // source then throws. A missing source leaves it false.
        ok = true;
        if (move) removesource(source, destinationdrive);
    } catch (const std::exception&) {
    }
}

void copyjobsarchive(const std::string& archivedrive, const std::string& jobnumber, bool production,
                     std::vector<Jobrecord>& datajobs, std::vector<Jobrecord>& archivejobs, bool toarchive,
                     bool move, bool& ok) {
    // The early returns below leave ok as it was passed in, so a caller must start it as false to
    // tell a refusal from success.
    app::SettingsState& settings = app::state().settings;
    const std::string job = upper(jobnumber);
    if (app::isblank(job)) {
        app::soundalert();
        platform::msgbox("Job Number Empty", platform::vbCritical, stoptitle);
        return;
    }
    const std::string drive = archivedrivename(archivedrive);
    // Keeps what was typed for the message, since drive is empty when the text is not a drive
    // letter.
    const std::string shown = upper(app::replacetext(archivedrive, ":", ""));
    // The data drive itself is no archive: a move would delete what it copied.
    if (drive.empty() || !app::driveavailable(drive) ||
        app::sametext(drive, app::leftchars(upper(settings.datadrive), 2))) {
        platform::msgbox(shown + " is an Invalid Drive. Must cancel.", platform::vbCritical, stoptitle);
        return;
    }
    // Asks again until the drive's root can be listed or the user cancels.
    while (!app::driverootlistable(drive)) {
        app::beep();
        if (platform::msgbox("Insert media into Drive " + drive, platform::vbOKCancel, copytitle) == platform::vbCancel)
            return;
    }

    Hourglass hourglass;
    try {
        app::DatafilesState& files = app::state().datafiles;
        // The drawing settings are fetched only while the shared state holds no folder; later
        // calls reuse them.
        if (app::isblank(files.archivedrawingfolder))
            parmscad(files.archivedrawingfolder, files.archivedrawingsubfolders);

        const std::string datadrive = app::leftchars(upper(settings.datadrive), 2);
        const std::string from = toarchive ? datadrive : drive;
        const std::string to = toarchive ? drive : datadrive;

        // The sources copied are remembered for the removal at the end, and the failures are
        // gathered so that one message can name them all.
        std::vector<std::string> copied;
        std::vector<std::string> failed;
        auto copyfile = [&](const std::string& source) {
            switch (copyonly(source, to, true)) {
                case Copy::Made: copied.push_back(source); break;
                case Copy::Failed: failed.push_back(source); break;
                case Copy::Missing: break;
            }
        };
        // Patterns carry no drive: from is put in front for the listing and again, with the
        // folder, for each name found. Names count from 1.
        auto copypattern = [&](const std::string& pattern) {
            const std::string folder = upper(pattern.substr(0, pattern.find_last_of('\\') + 1));
            std::vector<std::string> names;
            app::listfiles(from + pattern, names);
            for (std::size_t i = 1; i < names.size(); ++i)
                if (!app::isblank(names[i])) copyfile(from + folder + app::trimnulls(names[i]));
        };

        if (production) {
            std::vector<Releaserecord> releases(2);
            const std::string relfile = "\\ZORVA97\\DATA\\REL\\" + job + ".REL";
            // The releases are needed to find the bar lists, which are named by release and not by
            // job. Without a release file the copy to the archive still goes on with the job's
            // other files.
            if (toarchive) {
                // A release file that is there but cannot be read would
                // leave its bar lists behind.
                if (!readrelease(job, releases) &&
                    (app::fileexists(from + relfile) || (settings.zipmode && app::fileexists(from + relfile + ".zip"))))
                    return;
            } else {
                bool done = false;
                readrelease2(job, releases, done, drive);
                // Coming back from the archive, the releases are read from the archive drive, and
                // nothing is copied when that fails.
                if (!done) return;
            }
            copyfile(from + relfile);
            if (settings.zipmode) copyfile(from + relfile + ".zip");

            for (std::size_t r = 1; r < releases.size(); ++r) {
                const std::string release = upper(releases[r].Releasenumber);
                if (!app::isblank(release)) copypattern("\\ZORVA97\\DATA\\BARLISTS\\" + release + ".*");
            }
            // These files bear the bare job number without an extension, so the pattern has no
            // wildcard.
            for (const char* folder : {"MACROS", "STOCKLAP", "UNITPRIC", "BUNDLING"})
                copypattern(std::string("\\ZORVA97\\DATA\\") + folder + "\\" + job);
            std::string drawings = upper(files.archivedrawingfolder);
            // Drawings are taken only when their folder is on the data drive, because only the
            // drive letter is swapped. The setting names the data drive in both directions.
            if (!app::isblank(drawings) && app::sametext(app::leftchars(drawings, 2), datadrive)) {
                if (drawings.back() != '\\') drawings += '\\';
                // The drive is cut off since copypattern adds its own. For C:\DWG and job 1234 the
                // pattern begins \DWG\1234\* with subfolders and \DWG\1234-* without, followed by
                // the drawing extension.
                drawings = drawings.substr(2) + job + (files.archivedrawingsubfolders ? "\\*" : "-*") +
                           app::uppercase(cad::drawingextension);
                copypattern(drawings);
            }
        } else {
            copypattern("\\ZORVA97\\DATA\\ESTIMATE\\" + job + ".*");
            copypattern("\\ZORVA97\\DATA\\MACROS\\" + job);
            copypattern("\\ZORVA97\\DATA\\STOCKLAP\\" + job);
        }

        // Leaving here, before the removal, keeps every source in place after a failure; copies
        // already made stay on the target drive.
        if (!failed.empty()) {
            std::string list;
            for (const auto& f : failed) list += "\r\n" + f;
            app::soundalert();
            platform::msgbox("Job " + job + " was not copied to " + to + ". These files could not be copied:" + list +
                                 (move ? "\r\n\r\nNothing was moved." : ""),
                             platform::vbCritical, copytitle);
            return;
        }
        if (move)
            for (const auto& source : copied) removesource(source, to);
        ok = true;
    } catch (const std::exception&) {
        ok = false;
    }
}

void archivejoblist(std::string& job, std::vector<Jobrecord>& source, std::vector<Jobrecord>& target,
                    bool remove) {
    std::size_t found = 0;
    // Records count from 1, so 0 can stand for not found; the loop ends at the first match.
    for (std::size_t i = 1; i < source.size() && found == 0; ++i)
        if (app::sametext(source[i].Jobnumber, job)) found = i;
    if (found == 0) return;
    const Jobrecord record = source[found];

    if (target.empty()) target.resize(1);
    std::size_t slot = 0;
    // A job already in the target list is overwritten in its place, so it does not appear twice.
    for (std::size_t i = 1; i < target.size() && slot == 0; ++i)
        if (app::sametext(target[i].Jobnumber, job)) slot = i;
    if (slot == 0) {
        // Makes sure the list ends in a blank record, so the slot after the last used one exists.
        // With jobs at 1 and 2 and a blank at 3, nothing is added and the slot is 3; with 1 to 3
        // all used, a fourth is added and taken. Blanks between used records are not filled.
        if (target.size() < 2 || !jobisblank(target.back())) target.emplace_back();
        std::size_t last = 0;
        for (std::size_t i = 1; i < target.size(); ++i)
            if (!jobisblank(target[i])) last = i;
        slot = last + 1;
    }
    target[slot] = record;

    if (remove && source.size() > 2) source.erase(source.begin() + static_cast<std::ptrdiff_t>(found));
}

}  // namespace datafiles
