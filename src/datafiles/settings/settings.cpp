// The settings files: PARMSDRV.TXT, PARMS.TXT with its queue and backup,
// recut.TXT, parmsort.TXT, and the two CAD preference lines read here.
#include "datafiles/settings/settings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/preferences/cadprefs.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/records/zipmode.h"
#include "exchange/sqlmirror.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"

namespace datafiles {

namespace {

constexpr std::size_t linewidth = 100;
constexpr std::size_t promptwidth = 40;
constexpr int linecount = 800;
const std::string crlf = "\r\n";
const std::string blankline(linewidth, ' ');

// Settings file steps that still fail after their retries are given up with
// this message; the file is left as it was.
void filefailure(const std::string& what, const platform::Error& e) {
    platform::msgbox(what + crlf + crlf + e.what(), platform::vbExclamation, "Settings");
}

std::string readfile(const std::string& path) { return readtablefile(path, maxlinefilebytes); }

void writefile(const std::string& path, const std::string& bytes) {
    app::retryfilestep([&] { platform::writefileatomic(platform::hostpath(path), bytes); });
}

void copyfile(const std::string& source, const std::string& destination) {
    app::retryfilestep([&] {
        if (!app::copyfileapi(source, destination, 0))
            throw platform::Error(platform::errPathFileAccess, "Cannot copy " + source + " to " + destination);
    });
}

// Writes the text over the line from column 1, at most 100 characters; the
// rest of the line stays.
std::string fitted(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

void overwrite(std::string& line, const std::string& text) {
    line.resize(linewidth, ' ');
    line.replace(0, std::min(text.size(), linewidth), text, 0, linewidth);
}

std::string setupfolder(const std::string& drive) { return drive + "\\ZORVA97\\SYSTEM\\"; }

// The 800 lines as the settings file holds them: 100 characters and CR LF each.
std::string settingsbytes(const app::SettingsState& s) {
    std::string bytes;
    bytes.reserve(linecount * (linewidth + 2));
    for (int n = 1; n <= linecount; ++n) {
        std::string line = static_cast<std::size_t>(n) < s.parmslines.size() ? s.parmslines[n] : blankline;
        line.resize(linewidth, ' ');
        bytes += line;
        bytes += crlf;
    }
    return bytes;
}

// Merges the queue file into the lines: it renews the prompts of the site's
// lines and adds whole lines after the site's last line; existing values
// never change. The queue is consumed (copied to PARMS.quf and deleted)
// only once what it added is saved, so its lines are never lost.
void mergequeue(app::SettingsState& s, const std::string& drive, int lastline) {
    const std::string queue = setupfolder(drive) + "PARMS.que";
    if (!app::fileexists(queue)) return;
    std::vector<std::string> queuelines;
    try {
        queuelines = platform::splitlines(readfile(queue));
    } catch (const platform::Error& e) {
        filefailure("The settings queue file could not be read; it stays for the next start.", e);
        return;
    }
    int newlast = lastline;
    for (int n = 1; n <= linecount && static_cast<std::size_t>(n) <= queuelines.size(); ++n) {
        const std::string& q = queuelines[n - 1];
        std::string& line = s.parmslines[n];
        line.resize(linewidth, ' ');
        if (n <= lastline) {
            std::string prompt = app::leftchars(q, promptwidth);
            prompt.resize(promptwidth, ' ');
            line.replace(0, promptwidth, prompt);
        } else {
            overwrite(line, q);
            if (!app::isblank(q)) newlast = n;
        }
    }
    if (newlast > lastline && !saveparms()) return;
    app::waitseconds(0.02f);
    try {
        copyfile(queue, setupfolder(drive) + "PARMS.quf");
    } catch (const platform::Error& e) {
        filefailure("The settings queue file could not be copied to PARMS.quf.", e);
    }
    app::waitseconds(0.02f);
    app::deletefile(queue);
    app::waitseconds(0.02f);
    if (exchange::edbactive() && !s.edbreadflatfiles) exchange::EDBputparmsprompts();
}

void loadrecutrules(app::SettingsState& s) {
    s.recutrules.assign(11, "");
    s.recutrules[0] = "NONE";
    const std::string path = s.systemfolder + "misc\\recut.TXT";
    if (!s.unionrule || !app::fileexists(path)) return;
    try {
        const auto lines = platform::splitlines(readfile(path));
        for (std::size_t k = 1; k <= 10 && k <= lines.size(); ++k) s.recutrules[k] = lines[k - 1];
    } catch (const platform::Error& e) {
        filefailure("The recut rules could not be read.", e);
    }
}

// The sort switches of parmsort.TXT, line by line.
std::array<bool app::SettingsState::*, 11> sortflags() {
    using S = app::SettingsState;
    return {&S::sortopt01, &S::sortopt04, &S::sortopt05, &S::sortopt08, &S::sortopt03, &S::sortopt02,
            &S::sortopt07, &S::sortopt06, &S::sortopt11, &S::sortopt12, &S::sortopt13};
}

}  // namespace

std::string parmsdrive() {
    const std::string drivefile = "C:\\ZORVA97\\SYSTEM\\PARMSDRV.TXT";
    if (!app::fileexists(drivefile)) return "C:";
    const auto lines = platform::splitlines(platform::readwholefile(drivefile));
    return lines.empty() ? "" : app::trimnulls(lines[0]);
}

std::string parmsfile() { return setupfolder(parmsdrive()) + "PARMS.TXT"; }

void readparms() {
    app::SettingsState& s = app::state().settings;
    if (s.parmslines.size() < linecount + 1) s.parmslines.resize(linecount + 1, blankline);

    std::string drive;
    bool lines_read = false;
    int lastline = 0;
    const std::string user = exchange::mirrorrun().edbusername;
    if (exchange::edbactive() && !s.edbreadflatfiles && !app::isblank(user)) {
        // The user's lines from the mirror: prompt, then value.
        std::vector<std::string> lines(linecount + 1, blankline);
        lines[0] = s.parmslines[0];
        s.parmslines = std::move(lines);
        exchange::EDBgetparms(user);
        std::vector<std::string> prompts(linecount + 1);
        exchange::EDBgetparmsprompts(prompts);
        for (int n = 1; n <= linecount; ++n) {
            std::string& line = s.parmslines[n];
            line.replace(0, promptwidth, fitted(prompts[n], promptwidth));
            if (!app::isblank(line)) lastline = n;
        }
        platform::skipfailure([&] { drive = app::retryfilestep([] { return parmsdrive(); }); });
        lines_read = true;
    } else try {
        drive = app::retryfilestep([] { return parmsdrive(); });
        const std::string path = setupfolder(drive) + "PARMS.TXT";
        // The zip settings are those of the previous interpretation, so the
        // first read of a run is always direct.
        std::string source = path;
        if (s.zipmode && !app::isblank(s.ziplocalfolder)) source = zipreadcopy(path, true);
        std::string bytes;
        bool readable = true;
        try {
            bytes = readfile(source);
            notereadable(path);
        } catch (const platform::Error& e) {
            // A settings file that is there but cannot be read (no
            // permission, a FIFO, far too long) is never replaced by lines
            // it did not give.
            if (!app::fileexists(source)) throw;
            noteunreadablefile(path, "settings file", e);
            readable = false;
        }
        if (readable) {
            // An empty file is not damage: it gives no program drive, so it
            // is never written over.
            const std::string problem = linefileproblem(bytes, linewidth, linecount);
            if (!problem.empty()) keepdamagedfile(path, "settings file", problem);
            const auto filelines = platform::splitlines(bytes);
            std::vector<std::string> lines(linecount + 1, blankline);
            for (int n = 1; n <= linecount && static_cast<std::size_t>(n) <= filelines.size(); ++n) {
                overwrite(lines[n], filelines[n - 1]);
                if (!app::isblank(filelines[n - 1])) lastline = n;
            }
            lines[0] = s.parmslines[0];
            s.parmslines = std::move(lines);
            lines_read = true;
        }
    } catch (const platform::Error& e) {
        filefailure("The settings could not be read; they stay as they were.", e);
    }

    // A queue is merged only into the site's own lines.
    if (lines_read) mergequeue(s, drive, lastline);

    bool defaultswritten = false;
    interpretparms(defaultswritten);
    loadrecutrules(s);
    if (!exchange::edbactive() && defaultswritten) saveparms();
}

bool saveparms() {
    app::SettingsState& s = app::state().settings;
    if (exchange::edbactive()) {
        const std::string user = exchange::mirrorrun().edbusername;
        exchange::EDBputparms(user);
        // Without a user name the mirror keeps no settings: the file does.
        if (!s.edbdualwrite && !app::isblank(user)) return true;
    }
    // Lines never read have no program drive: they must not replace a good file.
    if (app::isblank(settingsvalue(s, 1))) return false;

    const std::string bytes = settingsbytes(s);
    std::string path;
    try {
        path = app::retryfilestep([] { return parmsfile(); });
        // A settings file that could not be read (the user was told) is left as it was.
        if (wasunreadable(path)) return false;
        writefile(path, bytes);
    } catch (const platform::Error& e) {
        filefailure("The settings could not be saved; the settings file was left as it was.", e);
        return false;
    }
    app::waitseconds(0.01f);

    // The backup holds the settings of the first save after it turned 31 days old.
    const std::string backup = app::replacetext(path, ".TXT", ".BAK");
    try {
        bool refresh = !app::fileexists(backup);
        if (!refresh) {
            const double today = std::floor(platform::clock().now());
            refresh = today - std::floor(platform::filedatetime(backup)) > 30;
        }
        if (refresh) copyfile(path, backup);
    } catch (const platform::Error& e) {
        filefailure("The settings backup " + backup + " could not be refreshed.", e);
    }

    bool handled = false;
    if (s.zipmode && zipfilekind(path, handled)) {
        // The same lines through a local copy packed into the file's archive;
        // a failure there has been reported and the archive keeps its contents.
        try {
            std::string local;
            zipspeedupsubjustbeforeput(path, bytes, local);
            zipspeedupsubjustafterput(path, local);
        } catch (const platform::Error&) {
        }
    }
    return true;
}

void initsettings() {
    bool defaultswritten = false;
    interpretparms(defaultswritten);
}

void readsortparms() {
    app::SettingsState& s = app::state().settings;
    const std::string path = s.systemfolder + "parmsort.TXT";
    if (!app::fileexists(path)) return;
    try {
        const auto lines = platform::splitlines(readfile(path));
        const auto flags = sortflags();
        for (std::size_t k = 0; k < flags.size() && k < lines.size(); ++k) {
            if (app::uppercase(app::trimnulls(lines[k])) == "T") s.*flags[k] = true;
        }
    } catch (const platform::Error& e) {
        filefailure("The sort settings could not be read.", e);
    }
}

void writesortparms() {
    app::SettingsState& s = app::state().settings;
    const std::string path = s.systemfolder + "parmsort.TXT";
    std::string bytes;
    for (auto flag : sortflags()) bytes += (s.*flag ? "T" : "F") + crlf;
    try {
        writefile(path, bytes);
    } catch (const platform::Error& e) {
        filefailure("The sort settings could not be saved; the file was left as it was.", e);
    }
}

void parmscad(std::string& folder, bool& subfolders) {
    folder.clear();
    try {
        const std::string path = cad::cadprefsfile();
        if (!app::fileexists(path)) return;
        const auto lines = platform::splitlines(platform::readwholefile(path, maxlinefilebytes));
        auto value = [&](std::size_t n) {
            if (n > lines.size() || lines[n - 1].size() <= promptwidth) return std::string();
            return app::uppercase(app::trimnulls(lines[n - 1].substr(promptwidth)));
        };
        subfolders = app::leftchars(value(36), 1) == "Y";
        folder = value(4);
    } catch (const platform::Error&) {
        // An unreadable file reads as a missing one.
    }
}

}  // namespace datafiles
