/*
 * Deletes the files of estimates, releases and jobs by name pattern, and closes gaps in bar-line
 * arrays. The estimate and release routines build a pattern under datafolder() and pass it to
 * movetodeleted, which lists the matches, copies them to the mirror where that applies, deletes
 * them and returns the paths still in place. deletejobreleasefiles works through the job's release
 * records and joins those results into one list. deletedetailerarchives deletes directly, without
 * a mirror copy.
 */
#include "datafiles/records/deletefiles.h"

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"

namespace datafiles {

namespace {

// The ordinary files matching the path or pattern, without folder.
std::vector<std::string> matchingnames(const std::string& path) {
    std::vector<std::string> names;
    app::listfiles(path, names);
    std::vector<std::string> out;
    // Names are taken from index 1; element 0 is not a file name, and blank entries are dropped.
    for (std::size_t i = 1; i < names.size(); ++i) {
        const std::string name = app::uppercase(app::trimnulls(names[i]));
        if (!name.empty()) out.push_back(name);
    }
    return out;
}

// The folder part of a path, with its final backslash.
std::string folderpart(const std::string& path) {
    const std::size_t cut = path.find_last_of('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// Deletes the file; its path when it is still there afterwards.
void deleteone(const std::string& file, std::vector<std::string>& kept) {
    // Success is judged by looking for the file afterwards, not by what the delete call reports.
    app::deletefile(file);
    if (app::fileattributesexist(file)) kept.push_back(file);
}

}  // namespace

std::string datafolder() { return app::state().settings.datadrive + "\\ZORVA97\\DATA\\"; }

std::vector<std::string> movetodeleted(const std::string& rawpath) {
    std::vector<std::string> kept;
    const std::string path = app::uppercase(app::trimnulls(rawpath));
    if (app::isblank(path)) return kept;

    const std::string data = datafolder();
    const std::string folder = folderpart(path);
    const std::vector<std::string> names = matchingnames(path);
    const bool mirror = app::state().settings.opt407 &&
                        app::sametext(app::leftchars(path, static_cast<int32_t>(data.size())), data);
    if (!mirror) {
        // With the option off, or for a path outside the data folder, files are deleted without a
        // copy.
        for (const auto& name : names) deleteone(folder + name, kept);
        return kept;
    }

    const std::string mirrorfolder = data + "DELETED\\" + folder.substr(data.size());
    try {
        if (!app::folderexists(mirrorfolder)) app::makefolder(mirrorfolder);
    } catch (const platform::Error&) {
        // The copies below fail and keep their files.
    }
    for (const auto& name : names) {
        const std::string file = folder + name;
        // A file that vanished since the listing is passed over and not reported as kept.
        if (!app::fileattributesexist(file)) continue;
        // A file is only deleted once its copy is safe in the mirror.
        if (!app::copyfileapi(file, mirrorfolder + name, 0)) {
            kept.push_back(file);
            continue;
        }
        deleteone(file, kept);
    }
    return kept;
}

std::vector<std::string> deleteestimatefiles(const std::string& jobnumber) {
    const std::string job = app::trimnulls(jobnumber);
    // A blank number would make the pattern ESTIMATE\.* .
    if (job.empty()) return {};
    // The dot ends the job number, so 100 does not take in the files of 1001. A lock file
    // ESTIMATE\100.LOC made by setlockfile matches too.
    return movetodeleted(datafolder() + "ESTIMATE\\" + job + ".*");
}

std::vector<std::string> deletereleasebarlists(const std::string& releasename) {
    const std::string name = app::uppercase(app::trimnulls(releasename));
    if (name.empty()) return {};
    return movetodeleted(datafolder() + "BARLISTS\\" + name + ".*");
}

std::vector<std::string> deletejobreleasefiles(const std::string& jobnumber, bool archive) {
    std::vector<std::string> kept;
    const std::string job = app::trimnulls(jobnumber);
    if (job.empty()) return kept;
    auto add = [&](std::vector<std::string> more) { kept.insert(kept.end(), more.begin(), more.end()); };

    // Element 0 is a placeholder; the records start at 1.
    std::vector<Releaserecord> releases(1);
    try {
        readrelease(job, releases);
    } catch (const platform::Error&) {
        // Drops whatever a failed read left behind, so the loop below finds no releases and no bar
        // lists are deleted.
        releases.assign(1, Releaserecord{});
    }
    const bool archives = archive && !app::isblank(app::state().settings.opt205);
    for (std::size_t i = 1; i < releases.size(); ++i) {
        const std::string name = releases[i].Releasenumber.text();
        if (name.empty()) continue;  // unused record
        add(deletereleasebarlists(name));
        if (archives) add(deletedetailerarchives(name));
    }
    add(movetodeleted(datafolder() + "REL\\" + job + ".*"));
    return kept;
}

std::vector<std::string> deletedetailerarchives(const std::string& releasename) {
    std::vector<std::string> kept;
    const std::string drive = app::state().settings.opt205;
    const std::string name = app::uppercase(app::trimnulls(releasename));
    if (app::isblank(drive) || name.empty()) return kept;
    const std::string list = drive + "\\barlists\\detailer.txt";
    std::vector<std::string> lines;
    try {
        // A missing or unreadable list names no detailer folders, so nothing is deleted and the
        // result is empty.
        if (!app::fileexists(list)) return kept;
        lines = platform::splitlines(platform::readwholefile(list));
    } catch (const platform::Error&) {
        return kept;
    }
    for (const auto& line : lines) {
        if (app::trimnulls(line).size() <= 10) continue;
        // The first eight characters of a line, trimmed, name the detailer's folder; blank ones
        // are skipped, as they would leave the folder out of the pattern.
        const std::string detailer = app::trimnulls(app::leftchars(line, 8));
        if (detailer.empty()) continue;
        const std::string pattern = drive + "\\BARLISTS\\" + detailer + "\\archived\\" + name + ".*";
        const std::string folder = folderpart(pattern);
        for (const auto& file : matchingnames(pattern)) deleteone(folder + file, kept);
    }
    return kept;
}

void deletelinerange(std::vector<Barline>& lines, int32_t a, int32_t b) {
    const int32_t last = app::ubound(lines);
    if (b > last || a <= 0 || b < a) {
        renumberlinearray(lines);
        return;
    }
    // The line that the note flag pointed to is going away. With a = 1 there is no line before the
    // range.
    if (a > 1) lines[a - 1].noteonnextline = 0;
    int32_t to = a;
    for (int32_t from = b + 1; from <= last; ++from, ++to) lines[to] = lines[from];
    for (; to <= last; ++to) lines[to].clear();
    // Moved lines still carry their old numbers, so numbering comes last.
    renumberlinearray(lines);
}

void renumberlinearray(std::vector<Barline>& lines) {
    for (std::size_t i = 1; i < lines.size(); ++i) lines[i].line = static_cast<int32_t>(i);
}

}  // namespace datafiles
