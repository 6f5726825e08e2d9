#include "datafiles/jobfiles/releasefiles.h"

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/records/recordfiles.h"
#include "datafiles/records/zipmode.h"
#include "exchange/sqlmirror.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"

namespace datafiles {

namespace {

constexpr std::size_t recordsize = Releaserecord::size;

std::string relfolder(const std::string& drive) { return drive + "\\ZORVA97\\DATA\\REL\\"; }

// The release file of a job in a REL folder, as the reader and the writer
// build it: not upper-cased (names match in any case).
std::string relpath(const std::string& folder, const std::string& jobnumber) {
    return folder + app::trimnulls(jobnumber) + ".REL";
}

bool releasefilefound(const std::string& path) {
    return (app::state().settings.zipmode && app::fileexists(path + ".zip")) || app::fileexists(path);
}

void reportreadfailure(const std::string& path, const platform::Error& e) {
    platform::msgbox("The release file " + path + " could not be read." + "\r\n\r\n" + e.what() +
                         "\r\n\r\n" + "Its releases are not shown and the file is left as it was; try again when it is free.",
                     platform::vbOKOnly + platform::vbExclamation, "Release File Not Read");
}

// Reads the file (through its read copy) into releases, upgraded. False,
// releases as they were, when it could not be read (the user is told).
bool readreleasefile(const std::string& path, std::vector<Releaserecord>& releases) {
    std::string bytes;
    try {
        bytes = readrecordfile(path);
        notereadable(path);
    } catch (const platform::Error& e) {
        // A file that is there is told once and not written back over in
        // this run: its releases were never read.
        if (!wasunreadable(path)) reportreadfailure(path, e);
        if (app::fileexists(path)) leavefilealone(path);
        return false;
    }
    const std::string problem = recordfileproblem(bytes.size(), recordsize);
    if (!problem.empty()) keepdamagedfile(path, "release file", problem);
    const int32_t count = static_cast<int32_t>(bytes.size() / recordsize);
    app::redim(releases, count < 1 ? 1 : count);
    const std::string_view all(bytes);
    for (int32_t i = 1; i <= count; ++i) releases[i].decode(all.substr((i - 1) * recordsize, recordsize));
    upgradereleaserecords(releases);
    return true;
}

}  // namespace

bool readrelease(const std::string& jobnumber, std::vector<Releaserecord>& releases) {
    const app::SettingsState& s = app::state().settings;
    if (exchange::edbactive() && !s.edbreadflatfiles) {
        // Releases the mirror could not give (its box said so) are never
        // written back over the stored ones.
        const std::string path = relpath(relfolder(s.datadrive), jobnumber);
        if (exchange::EDBfgetahrellst(jobnumber, releases)) {
            notereadable(path);
            return true;
        }
        leavefilealone(path);
        return false;
    }
    const std::string folder = relfolder(s.datadrive);
    try {
        app::makefolder(folder);
    } catch (const platform::Error&) {
    }
    const std::string path = relpath(folder, jobnumber);
    if (!releasefilefound(path)) return false;
    if (!s.zipmode) keepdailybackup(path, path.substr(0, path.size() - 4) + ".BAK");
    return readreleasefile(path, releases);
}

void readrelease2(const std::string& jobnumber, std::vector<Releaserecord>& releases, bool& done,
                  const std::string& drive) {
    const std::string onto = drive.size() == 1 ? drive + ":" : drive;
    const std::string folder = relfolder(onto);
    try {
        app::makefolder(folder);
    } catch (const platform::Error&) {
    }
    const std::string path = relpath(folder, jobnumber);
    if (!releasefilefound(path)) {
        // Nothing to copy from an archive drive counts as done.
        if (!app::sametext(onto, app::state().settings.datadrive)) done = true;
        return;
    }
    if (readreleasefile(path, releases)) done = true;
}

bool writerelease(const std::string& jobnumber, std::vector<Releaserecord>& releases) {
    const app::SettingsState& s = app::state().settings;
    if (app::state().core.readonlysession) return false;
    const std::string path = relpath(relfolder(s.datadrive), jobnumber);
    // A release file that could not be read (the user was told) is left alone.
    if (wasunreadable(path)) return false;
    if (exchange::edbactive()) {
        const bool stored = exchange::EDBfputahrellst(jobnumber, releases);
        if (!s.edbdualwrite) return stored;
    }
    // An array never dimensioned is nothing to write.
    if (app::ubound(releases) < 1) return false;
    try {
        if (!s.zipmode && app::fileexists(path)) {
            // The file never gets shorter: blank records up to its length.
            const int32_t length = app::filelength(path);
            if (length > app::ubound(releases) * static_cast<int32_t>(recordsize))
                app::redimpreserve(releases, length / static_cast<int32_t>(recordsize));
        }
        bool seen = false;
        const bool zipped = s.zipmode && zipfilekind(path, seen);
        if (!zipped) upgradereleaserecords(releases);
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(app::ubound(releases)) * recordsize);
        for (int32_t i = 1; i <= app::ubound(releases); ++i) bytes += releases[i].encode();
        if (zipped) {
            // The zip layer has told the user of a failure.
            try {
                std::string localpath;
                zipspeedupsubjustbeforeput(path, bytes, localpath);
                zipspeedupsubjustafterput(path, localpath);
            } catch (const platform::Error&) {
                return false;
            }
        } else if (s.localcopymode) {
            writethroughlocalcopy(path, bytes);
        } else {
            app::retryfilestep([&] { platform::writewholefile(path, bytes); });
        }
    } catch (const platform::Error& e) {
        reportwritefailure("release file", path, e);
        return false;
    }
    app::waitseconds(0.01f);
    return true;
}

std::string releasefilepath(const std::string& jobnumber) {
    if (jobnumber.find(':') != std::string::npos) return jobnumber;
    return app::uppercase(relpath(relfolder(app::state().settings.datadrive), jobnumber));
}

void upgradereleaserecord(Releaserecord& release) {
    if (!release.relreserved2.isblank() && release.shipperloadno.isblank()) {
        release.shipperloadno = release.relreserved2.raw();
        release.relreserved2 = "";
    }
    // An unused record stays as it is.
    if (release.Releasenumber.isblank() && !release.relno8.isblank())
        release.Releasenumber = release.relno8.raw();
}

void upgradereleaserecords(std::vector<Releaserecord>& releases) {
    for (int32_t i = 1; i <= app::ubound(releases); ++i) upgradereleaserecord(releases[i]);
}

}  // namespace datafiles
