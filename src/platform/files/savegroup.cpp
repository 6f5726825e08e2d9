#include "platform/files/savegroup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <set>
#include <utility>

#include "platform/files/error.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"

namespace platform {

namespace {

// The first journals named files by their host paths, which another
// station mounting the data drive elsewhere does not find; they are still
// read. Journals now name them from the data root.
constexpr const char* journalhead = "ZORVA97 SAVE 2";
constexpr const char* hostpathjournalhead = "ZORVA97 SAVE 1";

// A file as the journal names it: from the data root when it lies under
// it, else by its host path.
std::string journalname(const std::string& file) {
    const std::string& base = root();
    if (file.size() > base.size() + 1 && file.compare(0, base.size(), base) == 0 && file[base.size()] == '/')
        return file.substr(base.size() + 1);
    return file;
}

// The groups open in this process: their journals are no left-overs.
std::set<std::string>& opengroups() {
    static std::set<std::string> journals;
    return journals;
}

// The version a file had before the save: a hidden name beside it, which
// no listing of the program shows.
std::string asideof(const std::string& file) {
    const std::size_t at = file.rfind('/');
    const std::string folder = at == std::string::npos ? "" : file.substr(0, at + 1);
    return folder + "." + file.substr(at == std::string::npos ? 0 : at + 1) + ".before";
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

void removeaside(const std::string& file) { ::unlink(asideof(file).c_str()); }

// Every file as it was before the save; a file the save made goes.
void putback(const std::vector<std::string>& files, const std::vector<bool>& existed) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string aside = asideof(files[i]);
        if (existed[i]) {
            // Without its kept version the file was put back already.
            if (exists(aside) && ::rename(aside.c_str(), files[i].c_str()) != 0)
                throw oserror(errno, "Cannot put back", files[i]);
            // A file the save never replaced is still the kept one, and
            // renaming one link over another of the same file leaves both.
            ::unlink(aside.c_str());
        } else if (::unlink(files[i].c_str()) != 0 && errno != ENOENT) {
            throw oserror(errno, "Cannot remove", files[i]);
        }
        syncfolderof(files[i]);
    }
}

}  // namespace

Savegroup::Savegroup(std::string journal, std::vector<std::string> files)
    : journal_(std::move(journal)), files_(std::move(files)) {
    // A second save of the same files inside the first would take its kept versions.
    if (opengroups().count(journal_))
        throw Error(errPathFileAccess, "Path/File access error: a save of these files is under way (" + journal_ + ")");
    std::string text = std::string(journalhead) + "\n" + std::to_string(::getpid()) + " " + thisstation() + "\n";
    try {
        for (const std::string& file : files_) {
            removeaside(file);
            const bool there = exists(file);
            existed_.push_back(there);
            // A link costs no room on a full drive; a file system without
            // links gets a copy.
            if (there && ::link(file.c_str(), asideof(file).c_str()) != 0)
                copyfileatomic(file, asideof(file), false);
            text += std::string(there ? "1 " : "0 ") + journalname(file) + "\n";
        }
        writefileatomic(journal_, text);
    } catch (...) {
        for (const std::string& file : files_) removeaside(file);
        throw;
    }
    opengroups().insert(journal_);
}

Savegroup::~Savegroup() {
    if (!open_ || !opengroups().count(journal_)) return;
    opengroups().erase(journal_);
    try {
        putback(files_, existed_);
        if (::unlink(journal_.c_str()) == 0) syncfolderof(journal_);
    } catch (const Error&) {
        // The journal stays: the next open puts the files back.
    }
}

void Savegroup::keep() {
    if (!open_) return;
    // Until its journal is gone the save is not done: the group stays open,
    // and ending it puts the files back.
    if (::unlink(journal_.c_str()) != 0 && errno != ENOENT) throw oserror(errno, "Cannot remove", journal_);
    open_ = false;
    opengroups().erase(journal_);
    syncfolderof(journal_);
    for (const std::string& file : files_) removeaside(file);
}

bool undounfinishedsave(const std::string& journal, const std::vector<std::string>& group, Leftsave* found) {
    struct stat st;
    if (::lstat(journal.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (opengroups().count(journal)) return false;
    std::string text;
    {
        const int fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0) throw oserror(errno, "Cannot read", journal);
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < 64 * 1024)
            text.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
    }
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    // Written whole by one write: anything else is no journal of ours.
    if (lines.size() < 2 || (lines[0] != journalhead && lines[0] != hostpathjournalhead)) return false;
    const bool hostpaths = lines[0] == hostpathjournalhead;
    const std::size_t space = lines[1].find(' ');
    const std::string pidtext = lines[1].substr(0, space);
    if (pidtext.empty() || pidtext.size() > 9 || pidtext.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const pid_t pid = static_cast<pid_t>(std::stol(pidtext));
    const std::string station = space == std::string::npos ? "" : lines[1].substr(space + 1);
    // A run of this process before (its id used again) died too.
    const bool dead = pid == ::getpid() ? (station.empty() || station == thisstation())
                                        : leftbydeadwriter(pid, station, std::time(nullptr) - st.st_mtime);
    if (!dead) return false;
    // A journal of host paths written where the data root had another
    // path: a name is a file of the group when it ends in the group file's
    // whole path from the data root, all under one other root.
    std::string otherroot;
    bool oneroot = true;
    auto groupfile = [&](const std::string& name) -> std::string {
        std::string host = hostpaths || (!name.empty() && name[0] == '/') ? name : root() + "/" + name;
        for (const std::string& g : group)
            if (g == host) return g;
        if (!hostpaths) return "";
        for (const std::string& g : group) {
            const std::string fromroot = journalname(g);
            if (fromroot == g || name.size() <= fromroot.size() + 1) continue;
            const std::size_t at = name.size() - fromroot.size();
            if (name.compare(at, std::string::npos, fromroot) != 0 || name[at - 1] != '/') continue;
            const std::string prefix = name.substr(0, at - 1);
            if (otherroot.empty()) otherroot = prefix;
            oneroot = oneroot && prefix == otherroot;
            return g;
        }
        return "";
    };
    std::vector<std::string> files;
    std::vector<bool> existed;
    Leftsave left;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].size() < 3 || (lines[i][0] != '0' && lines[i][0] != '1') || lines[i][1] != ' ') continue;
        // The journal lies on a shared drive: it touches the group's files only.
        const std::string name = lines[i].substr(2);
        const std::string file = groupfile(name);
        if (file.empty()) {
            left.strangers.push_back(name);
            continue;
        }
        files.push_back(file);
        existed.push_back(lines[i][0] == '1');
    }
    if (!oneroot) {
        // Names from several places are no one data root moved.
        for (const std::string& file : files) left.strangers.push_back(file);
        files.clear();
        existed.clear();
    }
    if (found) *found = left;
    putback(files, existed);
    if (found) found->files = files;
    if (::unlink(journal.c_str()) != 0 && errno != ENOENT) throw oserror(errno, "Cannot remove", journal);
    syncfolderof(journal);
    return true;
}

}  // namespace platform
