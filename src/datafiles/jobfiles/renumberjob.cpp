#include "datafiles/jobfiles/renumberjob.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/connection/cadconnection.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/deletefiles.h"
#include "datafiles/records/names.h"
#include "datafiles/records/records.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settings.h"
#include "platform/forms/hourglass.h"
#include "platform/files/error.h"
#include "platform/files/paths.h"
#include "platform/forms/ui.h"

namespace datafiles {

namespace {

constexpr std::size_t jobnumberwidth = 8;
constexpr std::size_t releasenamewidth = 12;

// The text begins with the old job number (case-blind).
bool beginswith(const std::string& text, const std::string& oldjob) {
    return text.size() >= oldjob.size() &&
           app::sametext(app::leftchars(text, static_cast<int32_t>(oldjob.size())), oldjob);
}

// The text with its leading old job number replaced by the new one; texts
// that do not begin with it are left as they are.
std::string renumbered(const std::string& text, const std::string& oldjob, const std::string& newjob) {
    if (!beginswith(text, oldjob)) return text;
    return newjob + text.substr(oldjob.size());
}

using platform::Hourglass;

// Sets the program modes for the life of the object, so that the bar-list
// routines treat the file as a production (".DAT") or detailing (".DET")
// one; restores them after.
struct Modes {
    app::CoreState& core = app::state().core;
    bool barlisting = core.modebarlisting, detailing = core.modedetailing,
         estimating = core.modeestimating;
    Modes(bool b, bool d, bool e) {
        core.modebarlisting = b;
        core.modedetailing = d;
        core.modeestimating = e;
    }
    ~Modes() {
        core.modebarlisting = barlisting;
        core.modedetailing = detailing;
        core.modeestimating = estimating;
    }
};

class Renumbering {
public:
    Renumbering(std::string oldjob, std::string newjob) : old_(std::move(oldjob)), new_(std::move(newjob)) {}

    std::vector<std::string> failed;

    void rename(const std::string& from, const std::string& to) {
        if (!renamefileover(from, to)) failed.push_back(from);
    }

    // The job's own files in the data folder: folder & job number & ext.
    void renamejobfile(const std::string& folder, const std::string& extension = "") {
        const std::string data = datafolder();
        rename(data + folder + old_ + extension, data + folder + new_ + extension);
    }

    // Replaces the job number at the start of the header fields of the
    // renamed bar-list file; in estimating data both fields are the job
    // number itself.
    void correctheads(const std::string& path, bool estimating, bool detailing) {
        if (!app::fileexists(path)) return;
        try {
            Modes modes(!detailing && !estimating, detailing, estimating);
            Jobrecord job;
            Releaserecord release;
            readbarlistheads2(path, job, release);
            if (estimating) {
                job.Jobnumber = new_;
                release.Releasenumber = new_;
            } else {
                job.Jobnumber = renumbered(job.Jobnumber.text(), old_, new_);
                release.Releasenumber = renumbered(release.Releasenumber.text(), old_, new_);
            }
            writebarlistheads(path, job, release);
        } catch (const platform::Error&) {
            failed.push_back(path);
        }
    }

    // The bar-list files and drawing of one release, by its old name.
    void renamerelease(const std::string& oldname, const std::string& drawingfolder, bool subfolders) {
        const std::string newname = app::uppercase(renumbered(oldname, old_, new_));
        std::string folder;
        try {
            folder = folderofpath(barlistpath(oldname));
        } catch (const platform::Error&) {
            failed.push_back(oldname);
            return;
        }
        // Only the name's own extension-less form is used: a full stop in a
        // folder or in the release name never cuts the path.
        const std::string base = folder + app::uppercase(oldname);
        const std::string newbase = folder + newname;
        for (const char* ext : {".DAT", ".DAK", ".DET", ".DEK", ".DEC", ".DEX", ".DEE", ".DEZ", ".DES"}) {
            const std::string extension = ext;
            if (!app::fileexists(base + extension)) continue;
            rename(base + extension, newbase + extension);
            if (extension == ".DAT") correctheads(newbase + extension, false, false);
            if (extension == ".DET") correctheads(newbase + extension, false, true);
        }
        if (app::isblank(drawingfolder)) return;
        copydrawing(folder, app::uppercase(oldname), newname, subfolders);
    }

    void copydrawing(const std::string& barlistfolder, const std::string& oldname, const std::string& newname,
                     bool subfolders) {
        const std::string drawings = app::replacetext(barlistfolder, "\\BARLISTS\\", "\\CADDWGS\\");
        std::string oldfile = drawings + oldname + cad::drawingextension;
        std::string newfile = drawings + newname + cad::drawingextension;
        if (subfolders) {
            const std::string newfolder = drawings + new_ + "\\";
            try {
                if (!app::folderexists(newfolder)) app::makefolder(newfolder);
            } catch (const platform::Error&) {
                failed.push_back(newfolder);
            }
            oldfile = drawings + old_ + "\\" + oldname + cad::drawingextension;
            newfile = newfolder + newname + cad::drawingextension;
        }
        // The old drawing stays: the drawing may still be open elsewhere.
        if (app::fileexists(oldfile) && !app::copyfileapi(oldfile, newfile, 0)) failed.push_back(oldfile);
    }

    const std::string& oldjob() const { return old_; }
    const std::string& newjob() const { return new_; }

private:
    std::string old_;
    std::string new_;
};

const char* const ordernotitle = "Change Matching Order # to New Job number?";
const char* const ordernoprompt =
    "Release(s) found in this job with their Order # matching the OLD Job #.\r\n\r\n"
    "Change the Order # of matching release(s) to match the NEW Job #?\r\n\r\n";

}  // namespace

void checkreleasename(bool estimating, const std::string& oldjob, const std::string& newjob, bool& ok,
                      std::string& message) {
    ok = true;
    message.clear();
    const std::string oldnumber = app::trimnulls(oldjob);
    const std::string newnumber = app::trimnulls(newjob);
    if (newnumber.size() > jobnumberwidth) {
        ok = false;
        message = "Too many characters: " + newnumber;
        return;
    }
    if (estimating) return;

    std::vector<Releaserecord> releases(1);
    readrelease(oldnumber, releases);
    for (std::size_t i = 1; i < releases.size(); ++i) {
        const std::string name = releases[i].Releasenumber.text();
        if (name.empty()) continue;
        if (!beginswith(app::uppercase(name), app::uppercase(oldnumber))) {
            ok = false;
            message = "Release Name prefix does not match Job: " + name + " versus " + oldnumber;
            return;
        }
        const std::string newname = newnumber + name.substr(oldnumber.size());
        if (newname.size() > releasenamewidth) {
            ok = false;
            message = "Release Name would be too long: " + newname;
            return;
        }
    }
}

std::vector<std::string> changejobnumber(bool estimating, const std::string& oldjob, const std::string& newjob) {
    Renumbering job(app::uppercase(app::trimnulls(oldjob)), app::uppercase(app::trimnulls(newjob)));
    const std::string& oldnumber = job.oldjob();
    const std::string& newnumber = job.newjob();
    // Nothing to do, or a number the job master cannot hold.
    if (oldnumber.empty() || newnumber.empty() || oldnumber == newnumber) return {};
    if (newnumber.size() > jobnumberwidth) return {newnumber};

    Hourglass hourglass;
    if (estimating) {
        std::string folder;
        {
            Modes modes(false, false, true);
            folder = folderofpath(barlistpath(oldnumber));
        }
        for (const char* ext : {".DAT", ".DAK", ".DOC", ".PRI"}) {
            job.rename(folder + oldnumber + ext, folder + newnumber + ext);
            if (std::string(ext) == ".DAT") job.correctheads(folder + newnumber + ext, true, false);
        }
        job.renamejobfile("MACROS\\");
        job.renamejobfile("STOCKLAP\\");
        return job.failed;
    }

    // The release file.
    std::vector<Releaserecord> releases(1);
    bool read = false;
    const std::string oldrelease = releasefilepath(oldnumber);
    try {
        if (app::state().settings.zipmode) {
            read = readrelease(oldnumber, releases);
            app::deletefile(oldrelease + ".zip");
        } else if (renamefileover(oldrelease, releasefilepath(newnumber))) {
            read = readrelease(newnumber, releases);
        } else {
            // Not renamed: the releases still go to the new number.
            job.failed.push_back(oldrelease);
            read = readrelease(oldnumber, releases);
        }
    } catch (const platform::Error&) {
        job.failed.push_back(oldrelease);
    }

    std::string drawingfolder;
    bool subfolders = false;
    parmscad(drawingfolder, subfolders);

    // Order numbers that carried the old job number.
    bool matching = false;
    for (std::size_t i = 1; i < releases.size(); ++i)
        matching = matching || (!releases[i].Releasenumber.isblank() &&
                                app::sametext(releases[i].orderno.text(), oldnumber));
    if (matching && platform::msgbox(ordernoprompt, platform::vbYesNo, ordernotitle) == platform::vbYes) {
        for (std::size_t i = 1; i < releases.size(); ++i)
            if (!releases[i].Releasenumber.isblank() && app::sametext(releases[i].orderno.text(), oldnumber))
                releases[i].orderno = newnumber;
    }

    for (std::size_t i = 1; i < releases.size(); ++i) {
        const std::string name = releases[i].Releasenumber.text();
        // Blank records are unused; a name of another job is left alone.
        if (name.empty() || !beginswith(name, oldnumber)) continue;
        job.renamerelease(name, drawingfolder, subfolders);
        releases[i].Releasenumber = renumbered(name, oldnumber, newnumber);
    }
    if (read) {
        try {
            if (!writerelease(newnumber, releases)) job.failed.push_back(releasefilepath(newnumber));
        } catch (const platform::Error&) {
            job.failed.push_back(releasefilepath(newnumber));
        }
    }

    // The job's own files, also for a job with no named release.
    job.renamejobfile("REL\\", ".DOC");
    for (const char* folder : {"UNITPRIC\\", "BUNDLING\\", "MACROS\\", "STOCKLAP\\"}) job.renamejobfile(folder);
    return job.failed;
}

bool renamefileover(const std::string& oldpath, const std::string& newpath) {
    try {
        if (!app::fileattributesexist(oldpath)) return true;
        if (app::sametext(app::trimnulls(oldpath), app::trimnulls(newpath))) return true;
        // One rename replaces the file under the new path, so a failure
        // leaves both files as they were.
        return app::retryfilestep([&] {
            std::error_code ec;
            std::filesystem::rename(platform::hostpath(oldpath), platform::hostpath(newpath), ec);
            if (ec) throw platform::Error(platform::errPermissionDenied, "Cannot rename " + oldpath);
            return true;
        });
    } catch (const platform::Error&) {
        return false;
    }
}

std::string fit8chars(const std::string& text) {
    const std::string trimmed = app::trimnulls(text);
    if (trimmed.size() <= 8) return trimmed;
    return ".." + trimmed.substr(trimmed.size() - 6);
}

}  // namespace datafiles
