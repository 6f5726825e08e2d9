/*
 * Names, finishes and cleans up the files of a library item, and carries entity handles from an
 * old drawing to a new one. stagedlibrarybase builds the private names an export writes under, and
 * tidylibraryfolder reads such names back through stagedname, so the two must agree on their form.
 * On the drawing side, linkedentities gathers the entities with the program's extended data,
 * readlibrarymark takes the old handle out of a mark, and Handlepairs::map looks up its
 * replacement.
 */
#include "cad/library/libraryitem.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <map>

#include "app/language/text.h"
#include "cad/callouts/text/labelnumbers.h"
#include "platform/files/error.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"

namespace cad {

namespace automation = platform::automation;
using platform::skipfailure;

// ext brings its own dot: "BEAM.dxf" with ".DET" gives "BEAM.DET". The ending is tested on an
// upper-case copy but cut from the path itself, so the rest keeps its spelling.
std::string libraryitemfile(const std::string& dxfpath, const std::string& ext) {
    const std::string upper = app::uppercase(dxfpath);
    if (upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".DXF") == 0)
        return dxfpath.substr(0, dxfpath.size() - 4) + ext;
    return dxfpath + ext;
}

namespace {

// The item files in the order they are put in place: the drawing last, as
// the import browses for it.
const char* const itemexts[] = {"DET", "DEE", "DEC", "DXF"};

// A staged name split: ".~<title>.<pid>.<station>.<ext>"; the staging of
// earlier versions, ".~<title>.<ext>", has no writer.
struct Staged {
    std::string title, pid, station, ext;
    // Ties staged files to their go-ahead: exports of one title by different processes or stations
    // have different stamps, so the go-ahead of one does not release the files of the other.
    std::string stamp() const { return title + "." + pid + "." + station; }
};

std::optional<Staged> stagedname(const std::string& name) {
    if (name.size() < 4 || name.compare(0, 2, ".~") != 0) return std::nullopt;
    std::vector<std::string> parts;
    std::size_t from = 2;
    for (std::size_t dot; (dot = name.find('.', from)) != std::string::npos; from = dot + 1)
        parts.push_back(name.substr(from, dot - from));
    parts.push_back(name.substr(from));
    Staged s;
    if (parts.size() == 2) {
        s.title = parts[0];
        s.ext = app::uppercase(parts[1]);
    } else if (parts.size() == 4) {
        // At most 9 digits keeps the later std::stol and the cast to pid_t in range. A name that
        // fails here is not taken for a staged file and is left alone.
        if (parts[1].empty() || parts[1].size() > 9 ||
            parts[1].find_first_not_of("0123456789") != std::string::npos || !platform::stationtext(parts[2]))
            return std::nullopt;
        s = {parts[0], parts[1], parts[2], app::uppercase(parts[3])};
    } else {
        return std::nullopt;
    }
    if (s.title.empty()) return std::nullopt;
    if (s.ext == "GO" && !s.pid.empty()) return s;
    for (const char* ext : itemexts)
        if (s.ext == ext) return s;
    return std::nullopt;
}

// The "X" keeps this part of the name from being empty; tidylibraryfolder turns it back into a
// blank when it asks about the writer.
std::string stationpart() {
    const std::string& station = platform::thisstation();
    return station.empty() ? "X" : station;
}

}  // namespace

std::string stagedlibrarybase(const std::string& folder, const std::string& title) {
    return folder + ".~" + title + "." + std::to_string(::getpid()) + "." + stationpart();
}

void tidylibraryfolder(const std::string& folder, const std::string& title) {
    const std::string host = platform::hostpath(folder);
    const std::string dir = host.empty() || host.back() == '/' ? host : host + "/";
    std::map<std::string, Staged> goaheads;
    std::vector<std::pair<std::string, Staged>> staged;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::optional<Staged> s = stagedname(e->d_name);
            if (!s || (!title.empty() && !app::sametext(s->title, title))) continue;
            if (s->ext == "GO") goaheads.emplace(s->stamp(), *s);
            else staged.emplace_back(e->d_name, *s);
        }
        ::closedir(d);
    }
    // Finished first: a stopped export's files are the newest whole item.
    for (const auto& [stamp, g] : goaheads) {
        // With the extensions in the outer loop the renames follow itemexts, whatever order
        // readdir gave the names in. A throw leaves the go-ahead in place, so a later call can
        // finish the remaining renames.
        for (const char* ext : itemexts) {
            for (const auto& [name, s] : staged) {
                if (s.stamp() != stamp || s.ext != ext) continue;
                // The item's own spelling of the name, when it has one.
                const std::string target = platform::hostpath(folder + g.title + "." + ext);
                // Another station finishing the same export may have moved it first.
                if (::rename((dir + name).c_str(), target.c_str()) != 0 && errno != ENOENT)
                    throw platform::oserror(errno, "Cannot finish the library drawing", folder + g.title + "." + ext);
            }
        }
        ::unlink((dir + ".~" + stamp + ".GO").c_str());
    }
    const std::time_t now = std::time(nullptr);
    for (const auto& [name, s] : staged) {
        if (goaheads.count(s.stamp())) continue;
        struct stat st;
        if (::lstat((dir + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const std::time_t age = now - st.st_mtime;
        const bool dead = s.pid.empty() ? age >= 3600
                                        : platform::leftbydeadwriter(static_cast<pid_t>(std::stol(s.pid)),
                                                                     s.station == "X" ? "" : s.station, age);
        if (dead) ::unlink((dir + name).c_str());
    }
    platform::removelefttemporaries(dir.empty() ? "." : dir.substr(0, dir.size() - 1));
}

std::optional<uint32_t> handlenumber(const std::string& text) {
    const std::string t = app::trimnulls(text);
    if (t.empty() || t.size() > 8) return std::nullopt;
    uint32_t value = 0;
    // Eight digits fill 32 bits exactly, so value cannot overflow. "1a3" runs 1, then 1 * 16 + 10
    // = 26, then 26 * 16 + 3 = 419.
    for (char c : t) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                       : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return value;
}

std::string handletext(uint32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    // Digits come out lowest first, hence the insertion at the front: 419 gives 3, A, 1 and reads
    // "1A3". Testing after the first pass makes 0 come out as "0" instead of a blank text.
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    return text;
}

std::string Handlepairs::map(const std::string& handle) const {
    const std::optional<uint32_t> wanted = handlenumber(handle);
    if (!wanted) return handle;
    for (std::size_t i = 0; i < old.size(); ++i)
        if (old[i] == *wanted) return handletext(now[i]);
    return handle;
}

bool readlibrarymark(const std::string& mark, std::string& oldhandle, std::string& title) {
    // "HANDLE = <handle> - LIB = <title>": the handle ends where " - LIB ="
    // begins, the title follows it.
    static const std::string head = "HANDLE = ";
    static const std::string tail = "LIB =";
    const std::size_t k = mark.find(tail);
    // The last test keeps the unsigned length below from wrapping when "LIB =" follows too
    // closely. In "HANDLE = 1A3 - LIB = BEAM" k is 15 and the head 9 long, so 4 characters, "1A3
    // ", are cut out, leaving off the "- ". On false both outputs stay untouched.
    if (mark.compare(0, head.size(), head) != 0 || k == std::string::npos || k < head.size() + 2) return false;
    oldhandle = app::trimnulls(mark.substr(head.size(), k - head.size() - 2));
    title = app::trimnulls(mark.substr(k + tail.size()));
    return true;
}

automation::SelectionSet libraryselectionset(automation::Document& document, const std::string& name) {
    // Add is tried first and its failure taken to mean that the set exists; if Item fails as well,
    // that error goes to the caller.
    try {
        return document.selectionsets().Add(name);
    } catch (const platform::Error&) {
        automation::SelectionSet set = document.selectionsets().Item(name);
        set.Clear();
        return set;
    }
}

std::vector<Entity> linkedentities(automation::Document& document, const std::string& setname) {
    automation::SelectionSet set = libraryselectionset(document, setname);
    set.Select(automation::selectallmode(document.program()), {}, {}, {1001}, {xdataappname});
    return set.entities();
}

void removelibrarymarks(const std::vector<Entity>& entities) {
    for (const Entity& entity : entities) {
        std::string mark;
        // A failed write is skipped, so one entity that cannot be changed does not keep the marks
        // on those after it.
        if (Coval(entity, mark) > 0) skipfailure([&] { writexdata(entity, "", 0, false, true, ""); });
    }
}

}  // namespace cad
