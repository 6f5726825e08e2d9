/*
 * Cuts release names and bar-list paths into their parts by plain text search, and also copies a
 * bar list to its detailing file, looks for tagged lines and replaces smooth-bar sizes. The path
 * routines build on one another: filenameonly feeds filenamenoextension, folderofpath and
 * barlistname, and barlistname feeds barlistbasename and barlistjobpart, so a change to the first
 * reaches them all. Settings and the current job are read from the shared application state on
 * each call, so the same name can give another result once those change.
 */
#include "datafiles/records/names.h"

#include "app/startup/files.h"
#include "app/units/materiallookups.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "datafiles/jobfiles/barlistfiles.h"

namespace datafiles {

namespace {

// The name less its first `count` characters, then less one leading dash.
std::string afterjobpart(const std::string& name, size_t count) {
    // substr throws when count is past the end, so both callers test the length first.
    std::string rest = name.substr(count);
    if (rest.size() > 1 && rest[0] == '-') rest.erase(0, 1);
    return rest;
}

// The release after a fixed-length job number: the dash, blanks and up to
// two leading zeros go (1234-001 gives 1, 1234-010 gives 10).
std::string fixedjobsuffix(const std::string& name, size_t count) {
    if (name.size() <= count) return name;
    std::string rest = app::trimnulls(afterjobpart(name, count));
    // The size test keeps the last character: 1234-000 gives 0, not an empty text.
    for (int i = 0; i < 2; ++i)
        if (rest.size() > 1 && rest[0] == '0') rest.erase(0, 1);
    return rest;
}

// Every occurrence of an extension, in any letter case, replaced.
std::string replaceextension(const std::string& path, const std::string& from,
                             const std::string& to) {
    std::string out;
    for (size_t i = 0; i < path.size();) {
        // Only the path's side is upper-cased, so from must be passed in capitals.
        if (app::uppercase(path.substr(i, from.size())) == from) {
            out += to;
            i += from.size();
        } else {
            out += path[i++];
        }
    }
    return out;
}

}  // namespace

std::string releasesuffix(const std::string& releasename) {
    const app::SettingsState& s = app::state().settings;
    const std::string name = app::trimnulls(releasename);
    if (s.releasenamejob4) return fixedjobsuffix(name, 4);
    if (s.releasenamejob5) return fixedjobsuffix(name, 5);
    // Leading zeros stay here, unlike in the two cases above: 123-001 gives 001.
    if (s.releasenamejob3) return name.size() > 3 ? afterjobpart(name, 3) : name;

    // A job number holding a dash (12-A): the release is what follows it.
    const std::string job = app::state().core.currentjob.Jobnumber.text();
    // Matching the whole job number keeps a release that has its own dash: with job 12-A, 12-A-3-B
    // gives 3-B, where the last-dash rule below would give B. The added 1 steps over the dash
    // after the job number.
    if (app::countoccurrences(name, "-") >= 2 && !job.empty() &&
        app::sametext(app::leftchars(name, static_cast<int32_t>(job.size())), job))
        return job.size() + 1 < name.size() ? name.substr(job.size() + 1) : std::string();
    const size_t dash = name.rfind('-');
    return dash == std::string::npos ? name : name.substr(dash + 1);
}

std::string barlistjobpart(const std::string& path) {
    const app::SettingsState& s = app::state().settings;
    const std::string name = app::trimnulls(barlistname(path));
    if (s.releasenamejob5) return app::leftchars(name, 5);
    if (s.releasenamejob3) return app::leftchars(name, 3);
    if (s.releasenamejob4) return app::leftchars(name, 4);
    // The cut is at the first dash, while releasesuffix falls back on the last one. Without a
    // dash, find gives npos and the whole name is returned.
    return name.substr(0, name.find('-'));
}

std::string filenameonly(const std::string& path) {
    const size_t last = path.find_last_of("\\:");
    if (last == std::string::npos || last + 1 == path.size()) return path;
    return path.substr(last + 1);
}

std::string filenamenoextension(const std::string& path) {
    const std::string name = filenameonly(path);
    const size_t dot = name.find('.');
    return dot != std::string::npos && dot >= 1 ? name.substr(0, dot) : name;
}

std::string folderofpath(const std::string& path) {
    if (path.find_first_of("\\:") == std::string::npos) return std::string();
    const std::string name = filenameonly(path);
    // filenameonly returns the tail of the path, so its length tells where the folder ends:
    // C:\DATA\X.DAT has 13 characters, less 5 leaves C:\DATA\. For a path ending in a backslash it
    // returns the whole path, which leaves nothing.
    return app::trimnulls(app::uppercase(path.substr(0, path.size() - name.size())));
}

std::string barlistname(const std::string& path) {
    return app::replacetext(app::uppercase(filenameonly(path)), ".DAT", "");
}

std::string barlistbasename(const std::string& path) {
    return app::replacetext(barlistname(path), ".DET", "");
}

std::string osrunidfolder() {
    return app::state().settings.datadrive + "\\zorva97\\data\\osrunid\\";
}

std::string runidinputpath(const std::string& runid) {
    const std::string folder = osrunidfolder();
    if (!app::folderexists(folder)) app::makefolder(folder);
    return folder + app::trimnulls(runid) + ".INP";
}

bool barlistaltext(const std::string& path) {
    // The extensions are matched in any letter case, as the file system
    // matches names: a lower-case path must not copy a file onto itself.
    const std::string source = replaceextension(path, ".DET", ".DAT");
    // Either name gives the same pair: X.DAT and X.DET both lead to source X.DAT and destination
    // X.DET.
    const std::string destination = replaceextension(path, ".DAT", ".DET");
    try {
        // copyfileapi reports failure by returning false, but the retry and the catch below work
        // on a thrown error, so false is turned into one.
        app::retryfilestep([&] {
            if (!app::copyfileapi(source, destination, 0))
                throw platform::Error(platform::errPathFileAccess, "copy failed");
        });
        return true;
    } catch (const platform::Error&) {
        platform::msgbox("The detailing file " + destination + " could not be made from " + source +
                             ".",
                         platform::vbExclamation);
        return false;
    }
}

void translatesmoothsizes(std::vector<Barline>& lines) {
    if (!app::state().settings.smoothbardiameters) return;
    const auto& names = app::state().bending.smoothbarnames;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string size = lines[i].szgr.text();
        // Sizes without a final S are passed over before the table is searched.
        if (size.empty() || (size.back() != 'S' && size.back() != 's')) continue;
        for (int n = 2; n <= 12; ++n) {
            // Column 1 holds the size name to match and column 2 the text that replaces it. A size
            // found in no row stays as it is.
            if (app::sametext(size, names[n][1])) {
                lines[i].szgr = names[n][2];
                break;
            }
        }
    }
}

bool barlisthastaggedlines(const std::string& path) {
    std::vector<Barline> lines;
    try {
        readbarlistlines(path, lines, false);
    } catch (const platform::Error&) {
        return false;  // the read is a skipped step: nothing was read to be tagged
    }
    // An empty vector, or one with element 0 alone, skips the loop and counts as untagged.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (app::islinetagged(lines[i])) return true;
    return false;
}

}  // namespace datafiles
