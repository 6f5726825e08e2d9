// The releases screen's "Job Notes" and "Regen Rel File": the job's notes
// document (REL\<job>.DOC, opened in the desktop's program for it) and the
// release list rebuilt from the job's bar list files.
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/startup/filesearch.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/names.h"
#include "datafiles/records/recordarrays.h"
#include "jobs/screens/frmrelmaster.h"
#include "platform/forms/hourglass.h"
#include "platform/files/paths.h"
#include "platform/forms/ui.h"

namespace jobs {

namespace {

const char* const crlf = "\r\n";

using platform::Hourglass;

// Copies a document, replacing the target; true when the target is there
// afterwards.
bool copydocument(const std::string& source, const std::string& target) {
    // A failed copy may throw; that is swallowed because the existence test below gives the
    // answer. The test is enough for the callers here, which copy only after finding the target
    // missing. A new caller that overwrites an existing file would get true even if the copy
    // failed.
    try {
        app::copyfileapi(source, target, 0);
    } catch (...) {
    }
    return app::fileexists(target);
}

// Opens the document in the program of settings line 306, or in the
// desktop's own program for it; the screen does not wait for it.
void opendocument(const std::string& document) {
    const std::string program = app::trimnulls(app::state().settings.wordprogram);
    // An empty program name is passed on as it is and selects the desktop's own program;
    // "xdg-open" is put in only for the message.
    if (!platform::ui().opendocument(platform::hostpath(document), program)) {
        platform::msgbox("Word Processor Not Found: " + (program.empty() ? std::string("xdg-open") : program) +
                             crlf + "See Setup Preference on line 306",
                         platform::vbOKOnly + platform::vbCritical, "Job Notes");
        return;
    }
    app::soundfinished();
}

// Asks for a document to copy in until one is copied (true) or the user
// declines to browse (false).
bool browseandcopy(const std::string& document) {
    auto& core = app::state().core;
    const std::string question =
        std::string("Browse for Job Notes File?") + crlf + crlf +
        "(If you answer NO, then the standard Job Notes .doc file will be used)";
    // Each failed attempt leads back to the question, so the loop ends only with a finished copy
    // or an answer other than Yes. The No button is the default.
    for (;;) {
        if (platform::msgbox(question, platform::vbYesNo + platform::vbDefaultButton2, "Browse for Job Notes File?") !=
            platform::vbYes)
            return false;
        // The search hands back the file name through this shared state, so it is cleared first to
        // keep a name from an earlier search from being taken for a new choice.
        core.seekresult5.clear();
        core.seekresult6.clear();
        const std::string folder = app::trimnulls(app::filesearchfolder(
            "Browse for Job Notes File", app::state().settings.datadrive, "\\ZORVA97\\DATA\\REL\\", "*.DOC"));
        const std::string file = app::trimnulls(core.seekresult5);
        std::string chosen = folder;
        if (chosen.empty() || chosen.back() != '\\') chosen += "\\";
        chosen += file;
        // The order matters: the user is asked to confirm only a file that exists and has ".DOC"
        // in its path, and the copy runs only after a Yes. The test looks for the text anywhere in
        // the uppercased path, so ".docx" passes too.
        if (!folder.empty() && !file.empty() && app::fileexists(chosen) &&
            app::uppercase(chosen).find(".DOC") != std::string::npos &&
            platform::msgbox("Copy Job Notes File " + datafiles::filenameonly(chosen) + " to " +
                                 datafiles::filenameonly(document),
                             platform::vbYesNo, chosen) == platform::vbYes &&
            copydocument(chosen, document)) {
            app::waitseconds(0.25f);
            app::soundfinished();
            return true;
        }
        // Reached alike by a search without a choice, a missing file, a wrong type, a No to the
        // confirmation and a failed copy.
        app::soundalert();
        platform::msgbox("Job Notes not copied!", platform::vbOKOnly + platform::vbExclamation, chosen);
    }
}

}  // namespace

// Tries three sources in turn: the job's own document, a file the user browses for, and the
// template. Whichever succeeds ends in opendocument, and the steps after the first run only while
// the job has no document yet.
void frmRelmaster::cmdJobnotes_Click() {
    const auto& s = app::state().settings;
    const std::string relfolder = s.datadrive + "\\ZORVA97\\DATA\\REL\\";
    const std::string document = relfolder + app::uppercase(jobnumber()) + ".DOC";
    const std::string reltemplate = relfolder + "TEMPLATEJOBNOTES.DOC";
    const std::string systemtemplate = s.miscfolder + "TEMPLATEJOBNOTES.DOC";
    if (app::fileexists(document) || browseandcopy(document)) {
        opendocument(document);
        return;
    }
    // The template in the REL folder takes precedence; the one in the misc folder only fills the
    // gap when it is missing. Later changes to the misc copy therefore have no effect while the
    // REL copy exists.
    if (!app::fileexists(reltemplate) && app::fileexists(systemtemplate)) copydocument(systemtemplate, reltemplate);
    // Tested again because the copy just above may have failed or had no source.
    if (!app::fileexists(reltemplate)) {
        app::soundalert();
        platform::msgbox(std::string("Job Notes File Not Found. Template file missing.") + crlf + crlf +
                             "Use a word processor to create your own Job Notes template .doc file" + crlf + crlf +
                             "Save the template file in C:\\ZORVA97\\SYSTEM\\MISC\\TEMPLATEJOBNOTES.DOC" + crlf +
                             crlf +
                             "Call Morvick Works if you'd like assistance with creating your Job Notes template "
                             ".doc file.",
                         platform::vbOKOnly + platform::vbCritical, "Job Notes Not Found");
        return;
    }
    if (platform::msgbox("Job Notes File Not Found. Create from Template File?", platform::vbYesNo, "Job Notes") !=
        platform::vbYes)
        return;
    // Opening a document that is not there would only puzzle the user.
    if (!copydocument(reltemplate, document)) {
        app::soundalert();
        platform::msgbox("Job Notes not copied!" + std::string(crlf) + crlf + document,
                         platform::vbOKOnly + platform::vbExclamation, "Job Notes");
        return;
    }
    opendocument(document);
}

// Rebuilds the release list in memory, one entry for each bar list file found, then sets the line
// total and shows page 1. If no file can be read, the existing list stays as it was.
void frmRelmaster::cmdRegeneraterelfile_Click() {
    const std::string job = jobnumber();
    const std::string title = "Regenerate Releases File";
    const int style = platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2;
    const std::string question =
        std::string("This will ERASE your current releases file and Regenerate") + crlf +
        "the release screen from those Barlist files (.DAT)" + crlf +
        "which exist in your data directory (line 2, setup preferences)" + crlf + crlf +
        "The files which will be included are only those that start with: " + job + crlf +
        "If you have any doubts about this procedure, DO NOT PROCEED - Call First!!" + crlf + crlf +
        "Are you sure you want to Regenerate the Release File?";
    // The second question appears only after a Yes to the first, and both default to No. Declining
    // either leaves before anything is changed.
    if (platform::msgbox(question, style, title) != platform::vbYes ||
        platform::msgbox("Are you sure you are sure? ", style, title) != platform::vbYes) {
        step([&] { zgrid.SetFocus(); });
        return;
    }
    auto& releases = releasearray();
    {
        Hourglass hourglass;
        releaseschanged = true;
        std::vector<std::string> names;
        step([&] {
            app::listfiles(app::state().settings.datadrive + "\\ZORVA97\\DATA\\BARLISTS\\" + job + "-*.DAT", names);
        });
        int32_t count = 0;
        // The listed names are taken from index 1 on, like the other arrays here.
        for (std::size_t k = 1; k < names.size(); ++k) {
            // Each file has its own step, and a return inside it skips just that file, not the
            // rest of the loop.
            step([&] {
                const std::string name = app::replacetext(app::uppercase(names[k]), ".DAT", "");
                if (app::isblank(name)) return;
                const std::string path = datafiles::barlistpath(app::cleanfilename(name));
                if (!app::fileexists(path)) return;
                datafiles::Jobrecord filejob;
                datafiles::Releaserecord filerelease;
                datafiles::readbarlistheads(path, filejob, filerelease, false);
                // Counted only after the header has been read, so a read that throws leaves no
                // empty slot in the list.
                ++count;
                // The first file read starts a fresh array, which is where the old releases are
                // dropped; later files extend it and keep those already placed. Three readable
                // files end up in slots 1 to 3.
                if (count == 1) app::redim(releases, 1);
                else app::redimpreserve(releases, count);
                releases[static_cast<std::size_t>(count)] = filerelease;
            });
        }
        // The records are the files' own headers: none is behind its file.
        if (count > 0) relinfochanged.assign(static_cast<std::size_t>(count) + 1, false);
    }
    step([&] { app::waitseconds(0.1f); });
    step([&] { app::soundfinished(); });
    step([&] {
        int32_t n = datafiles::lastusedrelease(releases);
        resetarraytotallines(n);
    });
    step([&] { showpageforrel(1); });
    step([&] { zgrid.SetFocus(); });
}

}  // namespace jobs
