// The job master screen's "Import/Merge": detailing bar list files made
// elsewhere are copied from an import folder into the bar list folder and
// merged into the job master and the jobs' release files, the user choosing
// per file what happens to a file that is already there.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/language/arrays.h"
#include "app/startup/filesearch.h"
#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/detailerimport.h"
#include "datafiles/settings/lastused.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/records/names.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "exchange/sqlmirror.h"
#include "jobs/screens/frmradazudiv.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"

namespace jobs {

namespace {

const std::string crlf = "\r\n";
const std::string title = "Import and Merge DETAILING Files";
// Replies that are never valid end the run as a cancel would, rather than
// asking for ever.
constexpr int maxinvalidreplies = 50;

// A number as text with the place of its sign.
std::string num(int32_t n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

// Each reply is compared in this form, so "rall" typed in lower case matches "RALL". The import
// path and the release numbers read for a rename go through it too.
std::string replytext(const std::string& reply) { return app::uppercase(app::trimnulls(reply)); }

// With the exchange active it is asked instead of the disk. Both the replace question and the
// rename rely on this answer, so they agree on which names are taken.
bool destinationexists(const std::string& path) {
    return exchange::edbactive() ? exchange::EDBrelexists(path) : app::fileexists(path);
}

// What is wrong with a file offered for import as a bar list; "" when it
// reads as one. A file that cannot be read (not a regular file, far too
// long) is no bar list either.
std::string importdamage(const std::string& path) {
    std::string bytes;
    // A failed read becomes the description of the damage, so the caller has one test to make: an
    // empty text means the file may be imported.
    try {
        bytes = platform::readwholefile(path, datafiles::maxbarlistbytes);
    } catch (const platform::Error& e) {
        return e.what();
    }
    // Only the header bytes are examined, together with the size of the whole file. The view's
    // substr stops at the end of the data, so a file shorter than a header hands over what it has
    // instead of throwing.
    return datafiles::barlistdamage(std::string_view(bytes).substr(0, datafiles::barlistheadersize),
                                    static_cast<std::int64_t>(bytes.size()));
}

// The backup copy of a bar list a save keeps beside it: ".DEK" for ".DET",
// ".DAK" for ".DAT".
std::string backupname(const std::string& path) { return path.substr(0, path.size() - 1) + "K"; }

// Keeps the bar list about to be replaced: a sound one as its backup copy,
// a damaged one as its damaged copy (the backup copy may hold a good list).
// False when no copy could be made.
bool keepreplaced(const std::string& path) {
    try {
        const std::string bytes = platform::readwholefile(path, datafiles::maxbarlistbytes);
        const std::string problem = datafiles::barlistdamage(
            std::string_view(bytes).substr(0, datafiles::barlistheadersize), static_cast<std::int64_t>(bytes.size()));
        // Returning here leaves the backup copy untouched. The result is that of keepdamagedfile,
        // so a damaged list that could not be set aside also stops the replacement.
        if (!problem.empty()) return datafiles::keepdamagedfile(path, "Bar list file", problem);
        app::retryfilestep([&] { platform::copyfile(path, backupname(path), false); });
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

// What ends a run: the import path is kept (step "keep"), or not.
enum class Ending { Keep, Forget };

// One run of the import: the values held from the click until its end.
struct ImportRun {
    // The path as the user entered it, which is what gets stored for the next run. The files are
    // read from folder, which differs when the bar list folder on the drive is accepted instead.
    std::string importpath;
    std::string drive;
    std::string folder;
    // The names are held from index 1. Blank entries can occur, so each loop over the list skips
    // them.
    std::vector<std::string> files;
    std::vector<std::string> emptying;
    // The standing reply, carried from file to file. RALL and SALL outlast the file they were
    // given for; R, N and S are cleared when the next file reaches the question; C ends the run.
    std::string answer;
    // The number of names that are not blank. The files skipped are worked out at the end as count
    // less imported, so a file that fails at any step needs no counter of its own.
    int32_t count = 0;
    int32_t k = 0;
    int32_t imported = 0;
    int32_t newjobs = 0;
    int32_t newreleases = 0;
    std::string importednames;
    bool underscoreasked = false;
    bool underscoreanswer = false;
    bool cancelled = false;   // "C": files merged so far stay merged
    bool completed = false;

    // Per file.
    std::string name;
    // Built once from the listed name. The change of underscores and the rename alter name and
    // destination only, so the copy still finds the file in the import folder.
    std::string source;
    std::string destination;
    bool exists = false;

    Ending run();
    bool choosepath();
    void listimportfiles();
    void importfile(const std::string& listed);
    // The question for a file that may exist already; false when the
    // rename asks for the question again.
    bool existencequestion();
    bool rename();
};

// Gets the path in three stages: the one stored last time, then an optional folder browse, then an
// input box that has the final say. A false return has already told the user why.
bool ImportRun::choosepath() {
    importpath = replytext(datafiles::readlastimpo());
    // The first run, or one after an empty path was stored, starts from the diskette drive.
    if (importpath.empty()) importpath = "A:\\";
    if (platform::msgbox("Browse for Import and Merge FOLDER?", platform::vbYesNo + platform::vbDefaultButton2,
                         "Import and Merge FOLDER") == platform::vbYes) {
        // The browser takes the drive and the rest of the path apart: "M:\TEMP" is passed as "M:"
        // and "\TEMP". A choice that is blank or no existing folder leaves the earlier path as the
        // suggestion.
        const std::string chosen = app::filesearchfolder("Browse for ZORVA 97 Import and Merge FOLDER",
                                                         app::leftchars(importpath, 2),
                                                         importpath.size() > 2 ? importpath.substr(2) : "", "*.D?T");
        if (!app::isblank(chosen) && app::folderexists(chosen)) importpath = app::trimnulls(chosen);
    }
    const std::string instructions =
        "Import and Merge Barlist or Detailing Files" + crlf + crlf +
        "If you are in BARLISTING Mode, only .DAT files will be imported" + crlf + crlf +
        "If you are in DETAILING Mode, only .DET files will be imported" + crlf + crlf + crlf +
        "Each File will first be copied to your \\ZORVA97\\DATA folder" + crlf + crlf +
        "If the barlist data file already exists, you either Replace or reName the file" + crlf + crlf + crlf +
        "If the Job does not exist in the RADAZUDIV, a new job line will be added for this file" + crlf + crlf +
        "If the Release already exists in the Releases Screen, the release line data will be updated" + crlf +
        crlf + "If the Release does not exist in the Releases Screen, a new release line will be added" + crlf +
        crlf + crlf + "Enter Drive letter (or Valid Pathname), of files to be copied " + crlf + crlf + crlf +
        "examples follow:" + crlf + " A:  A:\\   A:\\TEMP   D:\\   M:\\TEMP\\BARFILES";
    importpath = replytext(platform::inputbox(instructions, title, importpath));
    // Only the first character counts as the drive. A path that starts with a colon gives an empty
    // drive and fails the test below.
    drive = replytext(app::replacetext(app::leftchars(importpath, 1), ":", ""));
    // The root of the data drive is refused, but a folder on it is accepted. With the data drive
    // "C:", the entry "C:\" has 3 characters and is invalid, while "C:\TEMP" passes. A network
    // path starting with a backslash fails the letter test.
    const bool valid = drive.size() == 1 && drive[0] >= 'A' && drive[0] <= 'Z' &&
                       (!app::sametext(drive + ":", app::trimnulls(app::state().settings.datadrive)) ||
                        importpath.size() > 3);
    if (valid) return true;
    if (importpath.empty())
        platform::msgbox("Import cancelled by user.", platform::vbCritical, title);
    else
        platform::msgbox(drive + " is an Invalid Drive for this procedure - Must cancel.", platform::vbCritical,
                         title + " - Can not proceed.");
    return false;
}

void ImportRun::listimportfiles() {
    // The file patterns here, the source paths and the final erasing all append a bare name to
    // folder, so it must end in a backslash from this point on.
    if (!folder.empty() && folder.back() != '\\') folder += "\\";
    std::vector<std::string> barlists;
    app::listfiles(folder + "*.DAT", barlists);
    // Entry 0 is not a file, so a list holding one needs a size above 1. The .DAT files are looked
    // up only to word the message when there is nothing to import.
    const bool barlistspresent = barlists.size() > 1 && !barlists[1].empty();
    app::listfiles(folder + "*.DET", files);
    // Kept apart for the offer to erase the import folder after the run, which goes by the names
    // found now. A file that arrives during the run is not in it.
    emptying = files;
    std::string listtext;
    for (std::size_t i = 1; i < files.size(); ++i) {
        if (files[i].empty()) continue;
        ++count;
        // The message box shows at most 51 names, 17 lines of three, each padded or cut to 16
        // characters to form columns. The 52nd name adds a single closing line: with 60 entries it
        // reads "Plus 9 more files". Later names are only counted.
        if (count <= 51) {
            std::string shown = app::trimnulls(files[i]);
            shown.resize(16, ' ');
            listtext += shown;
            if (count % 3 == 0) listtext += crlf;
        } else if (count == 52) {
            listtext += crlf + crlf + "Plus" + num(app::ubound(files) - 51) + " more files";
        }
    }
    if (count == 0) {
        const std::string text =
            barlistspresent ? "No Detailing (.DET) Files to Import!" + crlf + crlf +
                                  "However, there are Barlist (.DAT) Files to Import." + crlf + crlf +
                                  "Suggest you exit back to the Master Menu, click on Barlisting, then click "
                                  "Import/Merge"
                            : std::string("No Files to Import!");
        platform::msgbox(text + crlf + crlf + crlf + "Import cancelled.", platform::vbCritical, title);
        // An empty folder ends the run in the same way as a refusal by the user, so run needs to
        // test just this flag.
        cancelled = true;
        return;
    }
    if (platform::msgbox("Files to be Imported =" + num(count) + crlf + crlf + listtext, platform::vbOKCancel, title) ==
        platform::vbCancel) {
        platform::msgbox("Import cancelled by user.", platform::vbCritical, title);
        cancelled = true;
    }
}

Ending ImportRun::run() {
    // Neither completed nor cancelled is set here, so the click handler does not read the job
    // master again. The path is still stored, and an empty one leads back to the default next
    // time.
    if (!choosepath()) return Ending::Keep;
    if (drive != "C") platform::msgbox("(If necessary) Insert USB Flash Drive or CD into Drive " + drive, platform::vbOKOnly, title);
    if (!app::folderexists(importpath)) {
        platform::msgbox(importpath + ": Invalid Import Path for this procedure - Must cancel.", platform::vbCritical,
                         title + " - Can not proceed.");
        // A path that does not exist is not stored, so the next run offers the earlier one again.
        return Ending::Forget;
    }
    folder = importpath;
    const std::string offered = drive + ":\\zorva97\\data\\barlists\\";
    // The offer is made only for a bare drive from C upward. Entering "D:\" looks for
    // "D:\zorva97\data\barlists\", while "D:\TEMP" is taken as it stands.
    if (importpath.size() <= 3 && drive[0] >= 'C' && app::folderexists(offered) &&
        platform::msgbox("Utilize folder " + offered + crlf + "Instead of " + drive + ":\\", platform::vbYesNo, title) ==
            platform::vbYes)
        folder = offered;
    // Nothing in the run sets the cursor back. The click handler does so as its last act,
    // whichever way the run ends.
    platform::ui().setcursor(platform::Cursor::Hourglass);
    listimportfiles();
    if (cancelled) return Ending::Keep;
    for (std::size_t i = 1; i < files.size(); ++i) {
        if (files[i].empty()) continue;
        importfile(files[i]);
        // Tested after each file, since the reply may come from the replace question or from too
        // many invalid replies in either prompt loop.
        if (answer == "C") {
            platform::msgbox("File Import CANCELLED by User ", platform::vbOKOnly, "Operation Cancelled");
            cancelled = true;
            return Ending::Keep;
        }
    }
    // Reached only when the whole list has been gone through. The summary and the offer to empty
    // the folder depend on it.
    completed = true;
    return Ending::Keep;
}

// Settles the destination name, asks about an existing file, copies, then merges. Each early
// return leaves imported unchanged, so the file shows up as skipped in the summary.
void ImportRun::importfile(const std::string& listed) {
    const auto& s = app::state().settings;
    exists = false;
    ++k;
    name = listed;
    source = folder + name;
    destination = datafiles::barlistpath(name);
    // Only names with an underscore and no dash are concerned, such as "1234_001.DET", which
    // becomes "1234-001.DET". The question is put once and its answer holds for the rest of the
    // run.
    if (destination.find('_') != std::string::npos && destination.find('-') == std::string::npos) {
        if (!underscoreasked) {
            underscoreasked = true;
            underscoreanswer = platform::msgbox("STRONGLY Recommend you change any underscore to a dash in release "
                                                "names." + crlf + "Okay to change to dash?",
                                                platform::vbYesNo, destination + " Underscore in name") == platform::vbYes;
        }
        if (underscoreanswer) {
            destination = app::replacetext(destination, "_", "-");
            name = app::replacetext(name, "_", "-");
        }
    }
    // After RALL neither the question nor the notice about a new file appears. The loop repeats
    // when the user leaves the new name empty, so another choice can be made for the same file.
    if (answer != "RALL")
        while (!existencequestion()) {
        }
    if (answer == "C") return;
    if (answer == "SALL" && exists) return;
    if (answer == "S") {
        platform::msgbox(destination + crlf + crlf + "Skipping this File " + crlf, platform::vbOKOnly,
                         "SKIP Importing File " + datafiles::barlistbasename(destination));
        return;
    }
    // With this setting on, the checks, the backup and the copy are all passed over and only the
    // merge below is done.
    if (!s.rebuilddatabasenocopy) {
        // A file that went away or cannot be copied is passed over: the
        // merge would read whatever was there before.
        if (!app::fileexists(source)) return;
        // A file that does not read as a bar list never becomes one, nor
        // replaces one.
        const std::string problem = importdamage(source);
        if (!problem.empty()) {
            app::soundalert();
            platform::msgbox(source + crlf + crlf + "This file does not read as a bar list file: " + problem + crlf +
                                 crlf + "It was not imported.",
                             platform::vbExclamation, "NOT Importing File " + datafiles::barlistbasename(destination));
            return;
        }
        // The bar list it replaces is kept first, as a save keeps its backup.
        if (app::fileexists(destination) && !keepreplaced(destination)) {
            app::soundalert();
            platform::msgbox(destination + crlf + crlf + "could not be kept as its backup copy " +
                                 backupname(destination) + ", so it was not replaced." + crlf + crlf + source +
                                 " was not imported.",
                             platform::vbExclamation, "NOT Importing File " + datafiles::barlistbasename(destination));
            return;
        }
        // A failed copy must not reach the merge, which would then take its figures from the old
        // bar list.
        if (!app::copyfileapi(source, destination, 0)) return;
        // The copied list is read and written back through the bar list routines after a short
        // wait. A failure here is passed over and the merge still takes place.
        if (exchange::edbactive()) {
            try {
                app::waitseconds(0.05f);
                std::vector<datafiles::Barline> lines;
                datafiles::readbarlistlines(destination, lines, true);
                datafiles::writebarlistlines(destination, lines);
            } catch (...) {
            }
        }
    }
    try {
        std::string base = datafiles::barlistbasename(name);
        bool jobadded = false;
        bool releaseadded = false;
        datafiles::importdetailerbarlists(base, true, jobadded, releaseadded, destination, false);
        // The flags are looked at only once the merge has returned, so one that throws adds
        // nothing to the totals.
        if (jobadded) ++newjobs;
        if (releaseadded) ++newreleases;
    } catch (...) {
        // Not merged: counted with the skipped files.
        return;
    }
    ++imported;
    if (s.rebuilddatabase && imported % 10 == 0) app::beep();
    // The release names, as the job and release screens show them.
    importednames += " " + datafiles::barlistbasename(name);
}

// Leaves the decision in answer and returns true when importfile can go on. It returns false only
// by way of a rename with an empty name.
bool ImportRun::existencequestion() {
    if (answer == "SALL" && destinationexists(destination)) {
        exists = true;
        return true;
    }
    // Drops a reply meant for one file, including the N left by a rename that was given up, so it
    // cannot decide the next question.
    if (answer != "SALL") answer.clear();
    // The counted part brings its own space from num, so the third of twelve files reads "(3 of
    // 12)".
    const std::string progress = " (" + std::to_string(k) + " of" + num(count) + ")";
    const std::string base = datafiles::barlistbasename(destination);
    // A new name needs no decision: answer stays empty, or SALL if that is in force, and the
    // import goes on. The notice is left out during a database rebuild, which then runs through
    // new files without stopping.
    if (!destinationexists(destination)) {
        if (!app::state().settings.rebuilddatabase)
            platform::msgbox("Importing NEW File " + name + crlf + crlf + progress + crlf, platform::vbOKOnly,
                             "Importing NEW File " + base);
        return true;
    }
    // The two titles help the user compare the files. One that cannot be read stays blank and does
    // not hold up the question.
    std::string serverusage;
    std::string importusage;
    try {
        serverusage = datafiles::barlisttitle(destination);
    } catch (...) {
    }
    try {
        importusage = datafiles::barlisttitle(source);
    } catch (...) {
    }
    const std::string prompt = destination + crlf + crlf + "File Already Exists on file server drive " +
                               app::uppercase(app::state().settings.datadrive) + crlf + crlf +
                               "File server Material Usage: " + serverusage + crlf +
                               "Import File Material Usage: " + importusage + crlf + crlf +
                               "Replace, RALL=replace all, reName to, Skip, SALL=skip all, Cancel (R/RALL/N/S/C/): ";
    // An empty reply is invalid like any other. After 50 of them the answer becomes C, and the
    // files merged before stay merged.
    for (int tries = 0;; ++tries) {
        if (tries == maxinvalidreplies) {
            answer = "C";
            return true;
        }
        const std::string reply = replytext(platform::inputbox(prompt, "Importing File " + base + " " + progress, ""));
        if (reply == "R" || reply == "RALL" || reply == "N" || reply == "SALL" || reply == "S" || reply == "C") {
            answer = reply;
            break;
        }
        app::soundalert();
    }
    if (answer != "N") return true;
    return rename();
}

// Proposes the next release number of the job and asks until a usable name is given. True means
// the destination is settled or the run is to end; false returns to the replace question.
bool ImportRun::rename() {
    const std::string base = datafiles::barlistbasename(name);
    const std::string jobpart = datafiles::barlistjobpart(name);
    std::vector<datafiles::Releaserecord> releases;
    // If the job's release file cannot be read, the rename still goes ahead with the releases at
    // hand. With none, the highest number stays 0 and the suggestion starts at 1.
    try {
        datafiles::readrelease(jobpart, releases);
    } catch (...) {
    }
    double highest = 0;
    for (std::size_t r = 1; r < releases.size(); ++r) {
        // Only the digits of a release suffix count toward the highest number. A suffix without
        // digits counts as 0 and so never raises it.
        const std::string digits =
            app::digitsonly(datafiles::releasesuffix(replytext(releases[r].Releasenumber.raw())));
        const double value = digits.empty() ? 0 : app::val(digits);
        if (value > highest) highest = value;
    }
    // The new number is zero-filled to the width of the present suffix. With a highest release of
    // 12 and a suffix of 3 characters, "00000013" is cut to its last three, "013"; for job part
    // "1234" and a name with a dash the suggestion is "1234-013".
    const std::size_t width = datafiles::releasesuffix(base).size();
    std::string number = "000000" + std::to_string(static_cast<int64_t>(highest) + 1);
    if (width < number.size()) number = number.substr(number.size() - width);
    std::string suggestion = jobpart + (name.find('-') != std::string::npos ? "-" : "") + number;
    // A suggestion that equals the present name, is already taken or exceeds 12 characters is
    // dropped. The prompt then asks for a name without proposing one.
    if (app::sametext(suggestion, base) || destinationexists(app::replacetext(destination, base, suggestion)) ||
        suggestion.size() > 12)
        suggestion.clear();
    const std::string prompt = suggestion.empty() ? "Enter New name for " + name
                                                  : "Next available Release # is: " + suggestion + crlf +
                                                        "Enter New name for " + name;
    for (int tries = 0;; ++tries) {
        if (tries == maxinvalidreplies) {
            answer = "C";
            return true;
        }
        const std::string reply =
            replytext(platform::inputbox(prompt, "Importing File " + datafiles::barlistbasename(destination), suggestion));
        if (reply.empty()) {
            app::soundalert();
            platform::msgbox(crlf + "RENAME TO file name must not be empty. Please try again",
                             platform::vbExclamation, "RENAMING Importing File " + base);
            // The answer is still N at this point. The question clears it when importfile calls it
            // again.
            return false;
        }
        // A name that is no plain file name would put the file outside the
        // bar list folder.
        if (app::cleanfilename(reply) != reply) {
            app::soundalert();
            platform::msgbox(reply + ": not a valid release name." + crlf + "Please enter a different release name",
                             platform::vbExclamation, "RENAMING Importing File " + base);
            // A refused name uses up one of the 50 tries, as does one that already exists.
            continue;
        }
        const std::string candidate = app::replacetext(destination, base, reply);
        if (destinationexists(candidate)) {
            platform::msgbox(datafiles::barlistbasename(candidate) + ": File already exists." + crlf +
                                 "Please enter a different release name",
                             platform::vbExclamation, "Release Already Exists!");
            app::soundalert();
            continue;
        }
        app::copyfileapi(destination, candidate, 0);
        platform::msgbox(base + " has been RENAMED to " + datafiles::barlistbasename(candidate) + crlf,
                         platform::vbOKOnly, "RENAMED Importing File ");
        name = datafiles::barlistbasename(candidate);
        // Since source still names the listed file, importfile goes on to check that file and copy
        // it to this new destination.
        destination = candidate;
        return true;
    }
}

}  // namespace

void frmRadazudiv::cmdImportmergedatdetfiles_Click() {
    // The import writes the job master itself and the screen reads it back
    // afterwards: what the screen holds goes to the file first.
    step([&] { savejoblst(); });
    ImportRun run;
    Ending ending = Ending::Keep;
    // A failure that escapes the run must not leave the handler, because the path, the focus and
    // the cursor are still to be dealt with below.
    try {
        ending = run.run();
    } catch (...) {
    }
    // A cancelled run is included because files merged before the cancel have already changed the
    // job master. Such a run gets no summary and no offer to empty the folder.
    if (run.completed || run.cancelled) {
        // The job master now holds the merged job lines; the screen's array
        // is the older list.
        int32_t last = 0;
        // The reading comes first because last is taken from the array it fills. Each step fails
        // on its own, so a problem in one does not keep the following ones from running.
        step([&] { readjobmaster(); });
        step([&] {
            last = datafiles::lastusedjob(jobarray());
            // resetarraytotallines takes its argument by reference and may change it. The copy
            // keeps last as the index of the last used job for the positioning further down.
            int32_t n = last;
            resetarraytotallines(n);
        });
        if (run.completed) {
            step([&] { app::soundfinished(); });
            step([&] {
                platform::msgbox("Files on Import Drive =" + num(run.count) + crlf + crlf + "Files Imported =" +
                                     num(run.imported) + crlf + crlf + "Files Skipped =" +
                                     num(run.count - run.imported) + crlf + crlf +
                                     "Job Screen: new lines added =" + num(run.newjobs) + crlf + crlf +
                                     "Release Screen: new lines added =" + num(run.newreleases) + crlf + crlf +
                                     run.importednames,
                                 platform::vbOKOnly, title);
            });
            step([&] {
                if (platform::msgbox("Would you like to EMPTY (ERASE all files from) the Import FOLDER?",
                                     platform::vbYesNo + platform::vbDefaultButton2,
                                     "EMPTY Import and Merge FOLDER") != platform::vbYes)
                    return;
                for (std::size_t i = 1; i < run.emptying.size(); ++i)
                    if (!run.emptying[i].empty()) step([&] { app::deletefile(run.folder + run.emptying[i]); });
                app::beep();
                platform::msgbox("Import FOLDER has been Emptied", platform::vbOKOnly, "EMPTY Import and Merge FOLDER");
            });
            step([&] { zgrid.SetFocus(); });
            // The first free job line.
            step([&] { showpageforjob(std::max<int32_t>(last, 1)); });
            // The row must be worked out after its page is shown. With last at 7 the row below
            // record 7 becomes active; with last at 0 there is no used job, so the row of record 1
            // is taken without adding one.
            step([&] { zactivaterowcol(gridrowforjob(std::max<int32_t>(last, 1)) + (last >= 1 ? 1 : 0),
                                       Leftmostcolpermode()); });
        }
    }
    if (ending == Ending::Keep) step([&] { datafiles::writelastimpo(run.importpath); });
    step([&] { zgrid.SetFocus(); });
    // Runs for every ending, as the steps before it swallow their failures. Without it the
    // hourglass set by the run would remain.
    platform::ui().setcursor(platform::Cursor::Default);
}

}  // namespace jobs
