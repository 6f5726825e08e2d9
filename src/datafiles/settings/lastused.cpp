/*
 * Remembers last used values between runs, one small text file for each value. Readers go through
 * readvalue and lastusedvalue, and writers through writevalue. File errors stop here: a failed
 * read gives an empty string and a failed write is dropped, so callers can't tell a missing value
 * from an unreadable one. The estimating mode and folders are looked up on each call, so a change
 * of mode takes effect at once.
 */
#include "datafiles/settings/lastused.h"

#include <vector>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/linefiles.h"
#include "platform/files/error.h"

namespace datafiles {

namespace {

std::string stationfile(const char* name) { return stationfolder() + name; }

std::string sharedfile(const char* name) {
    return app::state().settings.datadrive + "\\ZORVA97\\DATA\\" + name;
}

// Estimating mode has its own file, so switching modes doesn't overwrite the other mode's last
// job.
std::string jobfilename() { return app::state().core.modeestimating ? "lastest.TXT" : "lastjob.TXT"; }

std::string readvalue(const std::string& path) {
    if (!app::fileexists(path)) return std::string();
    try {
        const std::vector<std::string> lines = readlinefile(path);
        return lines.empty() ? std::string() : lastusedvalue(lines[0]);
    } catch (const platform::Error&) {
        return std::string();
    }
}

// The value as one line; a blank value leaves the file as it was.
void writevalue(const std::string& path, const std::string& value, bool trimmed) {
    if (app::isblank(value)) return;
    try {
        // The folder keeps its final backslash. For a path without one, find_last_of gives npos,
        // npos + 1 wraps to 0 and the folder is empty, so none is made.
        const std::string folder = path.substr(0, path.find_last_of('\\') + 1);
        if (!folder.empty() && !app::folderexists(folder)) app::makefolder(folder);
        writelinefile(path, {trimmed ? app::trimnulls(value) : value});
    } catch (const platform::Error&) {
    }
}

}  // namespace

std::string stationfolder() { return app::pathondrivec(app::state().settings.miscfolder); }

// Accepts the value quoted or bare. A bare value keeps its trailing blanks; a quoted one ends at
// the next quote, and anything after that is ignored.
std::string lastusedvalue(const std::string& line) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) return std::string();
    if (line[start] != '"') return line.substr(start);
    const std::size_t close = line.find('"', start + 1);
    // For "J100" in quotes, start is 0 and close is 5, so 5 - 0 - 1 = 4 characters are taken.
    // Without a closing quote the rest of the line is the value.
    return line.substr(start + 1, close == std::string::npos ? std::string::npos : close - start - 1);
}

std::string readlastlist() {
    if (app::state().core.modeestimating) return std::string();
    return readvalue(stationfile("lastlist.TXT"));
}

// Estimating mode neither reads nor writes the last list, so the value from normal mode survives
// it.
void writelastlist(const std::string& value) {
    if (app::state().core.modeestimating) return;
    writevalue(stationfile("lastlist.TXT"), value, true);
}

std::string readlastcptf() { return readvalue(stationfile("lastcptf.TXT")); }
void writelastcptf(const std::string& value) { writevalue(stationfile("lastcptf.TXT"), value, true); }

std::string readlastimpo() { return readvalue(stationfile("lastimpo.TXT")); }
void writelastimpo(const std::string& value) { writevalue(stationfile("lastimpo.TXT"), value, true); }

std::string readcontrolcodelast() { return readvalue(sharedfile("controlcodelast.TXT")); }
void writecontrolcodelast(const std::string& value) {
    // Kept on the data drive rather than in the station folder, and written untrimmed, unlike the
    // other values.
    writevalue(sharedfile("controlcodelast.TXT"), value, false);
}

std::string readlastjob() { return readvalue(stationfolder() + jobfilename()); }
void writelastjob(const std::string& value) { writevalue(stationfolder() + jobfilename(), value, true); }

std::string readlaststklap() { return readvalue(stationfile("laststklap.TXT")); }
void writelaststklap(const std::string& value) { writevalue(stationfile("laststklap.TXT"), value, true); }

}  // namespace datafiles
