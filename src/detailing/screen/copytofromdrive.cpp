// Copying the open release's detailing file to a removable drive or a
// folder, and back. A drive is given by its letter ("E" names files at the
// top of drive E, "E:1234-07.DET"), a folder by its path. Copying back
// shows the job and release information of both files and can take the
// copied file's in place of the open release's; the drawing, drawing-extras
// and drawn-items files can travel with the bar list. Every copy replaces
// its target whole, so a failing one leaves the old file as it was.
#include <algorithm>
#include <functional>
#include <string>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/connection/cadconnection.h"
#include "cad/connection/releasedrawing.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/names.h"
#include "datafiles/records/recordarrays.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr const char* crlf = "\r\n";
const std::string underline(40, '_');

// The five fields of a job and release that the comparison shows.
std::string jobreleasefields(const datafiles::Jobrecord& job, const datafiles::Releaserecord& release) {
    auto field = [](const std::string& label, const std::string& value) {
        return label + app::rtrimnulls(value) + crlf;
    };
    return field("Job: ", job.Jobname.raw()) + field("Cust: ", job.customer.raw()) +
           field("Usage: ", release.Materialusage.raw()) + field("Mat Code:", release.Matcode.raw()) +
           field("Grade: ", release.grade.raw());
}

// What is wrong with the bar-list file at the path as a bar list; "" when
// it is one.
std::string sourcedamage(const std::string& path) {
    const std::int64_t length = platform::filesize(path);
    if (length > datafiles::maxbarlistbytes) return "it is far too long";
    const std::string bytes = platform::readwholefile(path);
    return datafiles::barlistdamage(std::string_view(bytes).substr(0, datafiles::barlistheadersize),
                                    static_cast<std::int64_t>(bytes.size()));
}

}  // namespace

void CADfrmBarlst::copytofromfloppyask(std::string& fdrive, bool Option1, bool alsocopydwgdeedec) {
    if (app::isblank(detfilename)) return;
    auto& s = app::state();

    if (fdrive.size() <= 2) {
        fdrive = app::uppercase(app::trimnulls(app::replacetext(fdrive, ":", "")));
        // Only a single drive letter names a drive; C is the program's own.
        const bool letter = fdrive.size() == 1 && fdrive[0] >= 'A' && fdrive[0] <= 'Z';
        if (!letter || fdrive == "C") {
            platform::msgbox(fdrive + " is an Invalid Drive. Must cancel.", platform::vbOKOnly, "");
            return;
        }
    }
    const bool isletter = fdrive.size() <= 2;
    if (!app::sametext(fdrive.substr(0, 2), "C:"))
        platform::msgbox("Insert USB Flash Drive into Drive " + fdrive, platform::vbOKOnly,
                         Option1 ? "Copy To USB Flash Drive/Path" : "Copy From USB Flash Drive/Path");

    // The name of a file on the drive.
    auto driveside = [&](const std::string& name) {
        if (isletter) return fdrive + ":" + name;
        return fdrive + (fdrive.back() == '\\' ? "" : "\\") + name;
    };
    // A file to copy back: the drive-side name, or that name with "_" for
    // every "-" when only that exists; "" when neither does.
    auto copyback = [&](const std::string& name) -> std::string {
        const std::string path = driveside(name);
        if (app::fileexists(path)) return path;
        const std::string underscored = app::replacetext(path, "-", "_");
        return app::fileexists(underscored) ? underscored : std::string();
    };
    // Runs a step of the copy; a failure offers to run it again. False
    // when the user gave up.
    auto step = [&](const std::function<void()>& action) {
        for (;;) {
            try {
                action();
                return true;
            } catch (const platform::Error&) {
                if (platform::msgbox("Error during file copy - maybe USB Flash Drive/Path is full?",
                                     platform::vbRetryCancel + platform::vbExclamation,
                                     "File Copy Error - Please check USB Flash Drive/Path") != platform::vbRetry ||
                    !platform::askagain())
                    return false;
            }
        }
    };

    const std::string filename = datafiles::filenameonly(detfilename);
    const std::string base = app::replacetext(app::uppercase(filename), ".DET", "");
    bool copied = false;
    if (Option1) {
        const std::string target = driveside(filename);
        if (!isletter && !step([&] { app::makefolder(fdrive); })) return refreshaftercopy();
        bool longer = false;
        if (!step([&] {
                longer = app::fileexists(target) && app::filelength(target) > app::filelength(detfilename);
            }))
            return refreshaftercopy();
        if (longer) {
            platform::msgbox("WARNING: File on USB Flash Drive/Path has more lines than the file on the hard drive!",
                             platform::vbExclamation, "Copy TO USB Flash Drive/Path");
            if (platform::msgbox("Are you SURE", platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                                 "Copy TO USB Flash Drive/Path") != platform::vbYes)
                return refreshaftercopy();
        }
        if (!step([&] { platform::copyfile(detfilename, target, false); })) return refreshaftercopy();
        copied = true;
    } else {
        const std::string source = copyback(filename);
        if (source.empty()) {
            app::soundalert();
            platform::msgbox(datafiles::barlistname(driveside(filename)) + " File Not Found On Drive " + fdrive,
                             platform::vbOKOnly, "Copy From USB Flash Drive/Path");
            return refreshaftercopy();
        }
        // A file that is no bar list would replace the release's lines
        // with nothing usable: it is refused before anything is asked.
        std::string damage;
        if (!step([&] { damage = sourcedamage(source); })) return refreshaftercopy();
        if (!damage.empty()) {
            app::soundalert();
            platform::msgbox(datafiles::barlistname(source) + " on Drive " + fdrive +
                                 " is not a bar list file that can be read (" + damage + ")." + crlf + crlf +
                                 "Nothing has been copied.",
                             platform::vbExclamation, "Copy From USB Flash Drive/Path");
            return refreshaftercopy();
        }
        datafiles::Jobrecord job;
        datafiles::Releaserecord release;
        if (!step([&] { datafiles::readbarlistheads(source, job, release, true); })) return refreshaftercopy();
        const std::string comparison = underline + crlf + "COMPUTER DISK Job and Release Info follows" + crlf +
                                       jobreleasefields(s.core.currentjob, s.core.currentrelease) + underline +
                                       crlf + "USB Flash Drive Job and Release Info follows" + crlf +
                                       jobreleasefields(job, release) + underline + crlf;
        const int ask = platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2;
        const bool replace =
            platform::msgbox(comparison + "Do you want to Copy the USB Flash Drive Job and Release Info to " + crlf +
                                 "REPLACE HARD DRIVE Job and Release Information",
                             ask, "Copy FROM USB Flash Drive - Job & Release Info (careful)?") == platform::vbYes;
        const std::string ending = replace ? " and Replace Job and Release Info " : "";
        if (platform::msgbox("Are you SURE", ask, "Copy FROM USB Flash Drive/Path" + ending) != platform::vbYes)
            return refreshaftercopy();
        if (platform::msgbox("Are you SURE you are SURE", ask, "Copy From USB Flash Drive/Path" + ending) !=
            platform::vbYes)
            return refreshaftercopy();
        if (!step([&] { platform::copyfile(source, detfilename, false); })) return refreshaftercopy();
        if (!step([&] { datafiles::readbarlistlines(detfilename, barlist(), true); })) return refreshaftercopy();
        copied = true;
        if (replace) {
            s.core.currentjob = job;
            s.core.currentrelease = release;
            skipfailure([&] { txtJobRelInfo.setText(Jobrelinfoline()); });
            platform::msgbox(underline + crlf + "NEW COMPUTER DISK Job and Release Info follows" + crlf +
                                 jobreleasefields(s.core.currentjob, s.core.currentrelease),
                             platform::vbOKOnly, "Job and Release Info was copied from USB Flash Drive/Path");
        }
        int32_t last = datafiles::lastusedline(barlist());
        resetarraytotallines(last);
        renumberlines();
    }

    if (alsocopydwgdeedec) {
        skipfailure([&] { savebarlst(false, true); });
        skipfailure([] { cad::ddsaveandmaybeclose(true, true); });
        app::waitseconds(0.05f);
        // One of the release's own files, with its name on the drive.
        auto sidefile = [&](const std::string& local, const std::string& drivename) {
            if (Option1) {
                if (!app::fileexists(local)) return true;
                return step([&] { platform::copyfile(local, driveside(drivename), false); });
            }
            const std::string source = copyback(drivename);
            if (source.empty()) return true;
            return step([&] { platform::copyfile(source, local, false); });
        };
        const std::string drawing = cad::releasedrawingpath(base);
        const std::string drawingname = datafiles::filenameonly(drawing);
        if (!sidefile(drawing, drawingname)) return refreshaftercopy();
        skipfailure([] { cad::cadconnectifneeded(); });
        if (s.cad.cadconnectfailed || endingrun) return;
        skipfailure([&] { cad::setDDtoactivedocument(base); });
        const std::string dee = app::replacetext(detfilename, ".DET", ".DEE");
        if (!sidefile(dee, base + ".DEE")) return refreshaftercopy();
        if (!sidefile(app::replacetext(dee, ".DEE", ".DEC"), base + ".DEC")) return refreshaftercopy();
        if (Option1) {
            platform::msgbox("Files have been succesfully copied to USB Flash Drive/Path.", platform::vbOKOnly,
                             "Files Copied To USB Flash Drive/Path");
        } else {
            platform::msgbox("Files have been succesfully copied from USB Flash Drive/Path.", platform::vbOKOnly,
                             "Files Copied From USB Flash Drive/Path");
            // The release opens again with the drawing and side files just copied.
            newreleasesub(true);
            return;
        }
    } else if (copied) {
        if (Option1)
            platform::msgbox("File has been succesfully copied to USB Flash Drive/Path.", platform::vbOKOnly,
                             "File Copied To USB Flash Drive/Path");
        else
            platform::msgbox("File has been successfully copied from USB Flash Drive/Path.", platform::vbOKOnly,
                             "File Copied From USB Flash Drive/Path");
    }
    refreshaftercopy();
}

void CADfrmBarlst::refreshaftercopy() {
    skipfailure([&] { zgrid.setCol(9); });
    const int32_t line = std::min(vsbCurrenttopindex.value(), lastline());
    if (!samescreen(topline(), line))
        skipfailure([&] { settopline(pagetopforline(line)); });
    else
        skipfailure([&] { showpageforline(topline()); });
    skipfailure([&] { zactivaterowcol(gridrowforline(line), 9); });
}

}  // namespace detailing
