#include "detailing/screen/wholesaves.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/language/text.h"
#include "app/state/state.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/records/names.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/drawing/drawing.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"
#include "platform/files/regularfile.h"
#include "platform/files/textcodec.h"
#include "platform/files/savegroup.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace detailing {

namespace {

constexpr const char* recoveryhead = "ZORVA97 RECOVERY 1";
constexpr const char* recoverylist = "FILES.TXT";

std::string nameof(const std::string& hostpath) {
    const std::size_t at = hostpath.rfind('/');
    return at == std::string::npos ? hostpath : hostpath.substr(at + 1);
}

// The release's name as the user knows it: the bar list's file name
// without ".DET".
std::string releasename(const std::string& det) {
    std::string name = app::uppercase(datafiles::filenameonly(app::trimnulls(det)));
    return app::trimnulls(app::replacetext(name, ".DET", ""));
}

constexpr std::int64_t maxrecoverylistbytes = 64 * 1024;

struct Recovery {
    std::string folder;      // host path
    std::string name;        // in the recovery folder
    std::string when;        // as the copy's list says
    std::time_t kept = 0;    // when the list was written
    std::vector<std::pair<std::string, std::string>> files;  // name in the folder, target host path
    std::string refused;     // why the copy cannot be offered; "" when it can
};

// The most the reader of the file a copy stands for takes: the bar list's,
// the side tables', the drawing's.
std::int64_t readerlimit(const std::vector<std::string>& targets, const std::string& target,
                         const std::string& drawing) {
    if (target == targets.front()) return datafiles::maxbarlistbytes;
    if (!drawing.empty() && target == drawing) return platform::maxdrawingbytes;
    return datafiles::maxrecordfilebytes;
}

std::string shownlocaltime(std::time_t when) {
    char text[32] = {};
    std::tm local{};
    ::localtime_r(&when, &local);
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// Why the copy's files cannot stand for the release's: each is read as a
// data file is read (a regular file, never a link, within what its reader
// takes), and its bar list must be one the bar list's reader takes.
std::string unusablefiles(const Recovery& r, const std::vector<std::string>& targets, const std::string& drawing) {
    for (const auto& [file, target] : r.files) {
        const std::string path = r.folder + "/" + file;
        try {
            if (target != targets.front()) {
                const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
                if (fd < 0 && errno == ELOOP) return path + " is a link";
                if (fd < 0) throw platform::oserror(errno, "Cannot read", path);
                struct Closer {
                    int fd;
                    ~Closer() { ::close(fd); }
                } closer{fd};
                platform::checkregularfile(fd, path, readerlimit(targets, target, drawing));
                continue;
            }
            const std::string bytes = platform::readregularhostfile(path, datafiles::maxbarlistbytes);
            const std::string damage = datafiles::barlistdamage(std::string_view(bytes).substr(0, 3000),
                                                                static_cast<std::int64_t>(bytes.size()));
            if (!damage.empty()) return "its bar list " + path + " is no bar list (" + damage + ")";
        } catch (const platform::Error& e) {
            return e.what();
        }
    }
    return "";
}

// The recovery copies kept for the release whose files are targets (the
// bar list first), oldest first. A copy named for the release that cannot
// be read as one (a link in place of its folder or a file, a FIFO or a
// device, a file past its reader's size, a list or bar list that is not
// one) comes back with the reason in refused.
std::vector<Recovery> recoveriesfor(const std::string& det, const std::vector<std::string>& targets,
                                    const std::string& drawing) {
    std::vector<Recovery> found;
    const std::string folder = recoveryfolder();
    const std::string prefix = releasename(det) + "-";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return found;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.empty() || name[0] == '.') continue;
        // The copies of this release are named for it; any other entry is
        // passed over without a word when it is no copy of ours.
        const bool named = name.compare(0, prefix.size(), prefix) == 0;
        Recovery r;
        r.folder = folder + "/" + name;
        r.name = name;
        struct stat st;
        if (::lstat(r.folder.c_str(), &st) != 0) continue;
        if (!S_ISDIR(st.st_mode)) {
            if (!named) continue;
            r.refused = S_ISLNK(st.st_mode) ? "it is a link, which is not followed" : "it is not a folder";
            found.push_back(std::move(r));
            continue;
        }
        const std::string listpath = r.folder + "/" + recoverylist;
        struct stat ls;
        if (::lstat(listpath.c_str(), &ls) != 0) continue;  // a copy still being written, or no copy
        r.kept = ls.st_mtime;
        std::string text;
        try {
            text = platform::readregularhostfile(listpath, maxrecoverylistbytes);
        } catch (const platform::Error& error) {
            if (!named) continue;
            r.refused = error.what();
            found.push_back(std::move(r));
            continue;
        }
        const auto lines = platform::splitlines(text);
        if (lines.size() < 3 || lines[0] != recoveryhead) {
            if (!named) continue;
            r.refused = "its list " + listpath + " is not one the program writes";
            found.push_back(std::move(r));
            continue;
        }
        r.when = lines[1].substr(0, 40);
        bool ours = false;
        for (std::size_t i = 2; i < lines.size(); ++i) {
            const std::size_t tab = lines[i].find('\t');
            if (tab == std::string::npos) continue;
            const std::string file = lines[i].substr(0, tab), target = lines[i].substr(tab + 1);
            if (file.empty() || file.find('/') != std::string::npos || file[0] == '.') continue;
            bool known = false;
            for (const std::string& t : targets) known = known || t == target;
            // A copy names only the files of its own release.
            if (!known) {
                r.files.clear();
                ours = false;
                break;
            }
            ours = ours || target == targets.front();
            r.files.emplace_back(file, target);
        }
        if (!ours) continue;
        r.refused = unusablefiles(r, targets, drawing);
        found.push_back(std::move(r));
    }
    ::closedir(dir);
    // Oldest first: a later copy holds the later work.
    std::sort(found.begin(), found.end(), [](const Recovery& a, const Recovery& b) { return a.name < b.name; });
    return found;
}

// A copy that cannot be used is kept for the user under a hidden name, so
// that it is neither lost nor offered again.
void setaside(const Recovery& r, const std::string& release) {
    const std::string aside = recoveryfolder() + "/." + r.name + ".unusable";
    const bool moved = ::rename(r.folder.c_str(), aside.c_str()) == 0;
    platform::skipfailure([&] {
        platform::msgbox("The recovery copy " + r.folder + " of release " + release + " cannot be used: " +
                             r.refused + ".\r\n\r\nThe release's files were left as they are. " +
                             (moved ? "The copy was set aside as " + aside + "."
                                    : "The copy stays where it is and is refused again at the next open."),
                         platform::vbExclamation, "Recovery Copy of " + release);
    });
}

// Where an older copy is set aside: a hidden name of its own, one that
// no copy set aside before holds.
std::string olderasidename(const Recovery& r) {
    const std::string base = recoveryfolder() + "/." + r.name + ".older";
    std::string aside = base;
    struct stat st;
    for (int n = 2; ::lstat(aside.c_str(), &st) == 0; ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

// An older copy the release is not to open with may still hold work the
// later save lacks: it is kept under a hidden name, not offered again. The
// program ending for a signal says where on the terminal too, as nobody
// may see the box. True when it was moved.
bool setolderaside(const Recovery& r, const std::string& aside, const std::string& release) {
    if (::rename(r.folder.c_str(), aside.c_str()) != 0) {
        const int error = errno;
        platform::skipfailure([&] {
            platform::msgbox("The older recovery copy " + r.folder + " of release " + release +
                                 " could not be set aside: " + std::strerror(error) +
                                 ".\r\n\r\nIt stays where it is and is offered again at the next open.",
                             platform::vbExclamation, "Recovery Copy of " + release);
        });
        return false;
    }
    if (platform::answeringdefaults())
        std::fprintf(stderr, "zorva97: the older recovery copy of %s was set aside as %s\n", release.c_str(),
                     aside.c_str());
    return true;
}

void removerecovery(const std::string& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace

std::vector<std::string> releasesavefiles(const std::string& det, const std::string& drawing) {
    const std::string file = app::trimnulls(det);
    std::vector<std::string> files{platform::hostpath(file)};
    for (const char* ext : {".DEE", ".DEC"}) {
        const std::string side = sidefile(file, ext);
        if (!side.empty()) files.push_back(platform::hostpath(side));
    }
    if (!drawing.empty()) files.push_back(drawing);
    return files;
}

std::string releasesavejournal(const std::string& det) {
    const std::string host = platform::hostpath(app::trimnulls(det));
    const std::size_t at = host.rfind('/');
    return host.substr(0, at + 1) + "." + host.substr(at + 1) + ".saving";
}

void undocutoffsave(const std::string& det, const std::string& drawing) {
    const std::string journal = releasesavejournal(det);
    platform::Leftsave left;
    try {
        if (!platform::undounfinishedsave(journal, releasesavefiles(det, drawing), &left)) return;
    } catch (const platform::Error& e) {
        platform::skipfailure([&] {
            platform::msgbox("The last save of release " + releasename(det) +
                                 " was not finished, and its files could not be put back as they were before it:\r\n" +
                                 e.what(),
                             platform::vbExclamation, "Saving the Bar List");
        });
        return;
    }
    std::string strangers;
    for (const std::string& name : left.strangers) strangers += "\r\n" + name;
    platform::skipfailure([&] {
        if (left.files.empty()) {
            // Nothing was put back: no word of the save before.
            platform::msgbox("A journal of an unfinished save was found beside release " + releasename(det) +
                                 ", but it names none of the release's files as they are found here:" + strangers +
                                 "\r\n\r\nNo file was changed.",
                             platform::vbExclamation, "Saving the Bar List");
            return;
        }
        platform::msgbox("The last save of release " + releasename(det) +
                             " was not finished (DorozAZU ended, or the drive failed, during it).\r\nIts bar list, "
                             "side files and drawing are those of the save before." +
                             (strangers.empty() ? std::string()
                                                : "\r\n\r\nThe save's journal also named these files, which are not "
                                                  "the release's and were left as they are:" +
                                                      strangers),
                         platform::vbInformation, "Saving the Bar List");
    });
}

std::string recoveryfolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    if (state && state[0] == '/') {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && home[0] ? home : "/tmp") + "/.local/state";
    }
    return base + "/zorva97/recovery";
}

bool recoverycopyleavesout(const std::string& drawingbytes) {
    return static_cast<std::int64_t>(drawingbytes.size()) > platform::drawinglimits().filebytes;
}

std::string writerecoverycopy(const std::string& det, const std::vector<datafiles::Barline>& lines,
                              const std::string& drawing, const std::string& drawingbytes) {
    auto& s = app::state();
    const std::time_t now = std::time(nullptr);
    char stamp[32] = {}, when[32] = {};
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
    const std::string folder =
        recoveryfolder() + "/" + releasename(det) + "-" + stamp + "-" + std::to_string(::getpid());
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw platform::oserror(ec.value(), "Cannot make the folder", folder);
    const std::string file = app::trimnulls(det);
    std::vector<std::pair<std::string, std::string>> copies{
        {platform::hostpath(file),
         datafiles::barlistfilebytes(file, lines, s.core.currentjob, s.core.currentrelease)},
        {platform::hostpath(sidefile(file, ".DEE")), cad::extrasfilebytes()},
        {platform::hostpath(sidefile(file, ".DEC")), cad::calloutsfilebytes()}};
    // A drawing the reader would refuse could never be put back, and its
    // copy alone might take past the end's bound to write: left out.
    if (!drawing.empty() && !recoverycopyleavesout(drawingbytes)) copies.emplace_back(drawing, drawingbytes);
    std::string list = std::string(recoveryhead) + "\r\n" + when + "\r\n";
    for (const auto& [target, bytes] : copies) {
        const std::string name = nameof(target);
        platform::writefileatomic(folder + "/" + name, bytes);
        list += name + "\t" + target + "\r\n";
    }
    // Written last: a copy without its list is no copy.
    platform::writefileatomic(folder + "/" + recoverylist, list);
    return folder;
}

bool offerrecoverycopy(const std::string& det, const std::string& drawing) {
    const std::vector<std::string> targets = releasesavefiles(det, drawing);
    const std::string name = releasename(det);
    bool restored = false;
    for (Recovery& r : recoveriesfor(det, targets, drawing)) {
        std::vector<std::string> copies;
        if (r.refused.empty()) {
            try {
                for (const auto& [file, target] : r.files)
                    copies.push_back(platform::readregularhostfile(r.folder + "/" + file,
                                                                   readerlimit(targets, target, drawing)));
            } catch (const platform::Error& e) {
                r.refused = e.what();
            }
        }
        if (!r.refused.empty()) {
            setaside(r, name);
            continue;
        }
        // What the copy would replace: a copy that holds what the drive
        // holds is no work to recover, and a release saved after the copy
        // was kept is not replaced by it unless the user says so.
        bool same = true;
        for (std::size_t i = 0; i < r.files.size() && same; ++i) {
            try {
                const std::string& target = r.files[i].second;
                same = platform::readregularhostfile(target, readerlimit(targets, target, drawing)) == copies[i];
            } catch (const platform::Error&) {
                same = false;
            }
        }
        if (same) {
            removerecovery(r.folder);
            continue;
        }
        std::time_t saved = 0;
        for (const std::string& target : targets) {
            struct stat st;
            if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) saved = std::max(saved, st.st_mtime);
        }
        const bool releasenewer = saved > r.kept;
        const std::string aside = olderasidename(r);
        const std::string head = "Release " + name + " could not be saved when DorozAZU was ended on " + r.when +
                                 ", and its work was kept in a recovery copy:\r\n" + r.folder + "\r\n\r\n";
        const int answer =
            releasenewer
                ? platform::msgbox(head + "The release was saved after that, on " + shownlocaltime(saved) +
                                       ": its files are newer than the recovery copy.\r\n\r\n"
                                       "Put the older recovery copy in place of the release's files?\r\n"
                                       "Yes: the release opens with the older work of the recovery copy.\r\n"
                                       "No: the release opens as it was last saved, and the recovery copy is "
                                       "set aside as " + aside + ".",
                                   platform::vbYesNo + platform::vbExclamation + platform::vbDefaultButton2,
                                   "Recovery Copy of " + name)
                : platform::msgbox(head +
                                       "Put the recovery copy in place of the release's files?\r\n"
                                       "Yes: the release opens with the recovered work.\r\n"
                                       "No: the release opens as it was last saved, and the recovery copy is "
                                       "deleted.",
                                   platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton1,
                                   "Recovery Copy of " + name);
        if (answer != platform::vbYes) {
            if (releasenewer) setolderaside(r, aside, name);
            else removerecovery(r.folder);
            continue;
        }
        try {
            std::vector<std::string> files;
            for (const auto& f : r.files) files.push_back(f.second);
            platform::Savegroup group(releasesavejournal(det), files);
            for (std::size_t i = 0; i < r.files.size(); ++i) platform::writefileatomic(r.files[i].second, copies[i]);
            group.keep();
        } catch (const platform::Error& e) {
            platform::skipfailure([&] {
                platform::msgbox("The recovery copy could not be put in place:\r\n" + std::string(e.what()) +
                                     "\r\n\r\nIt stays in " + r.folder + " and is offered again at the next open.",
                                 platform::vbExclamation, "Recovery Copy of " + name);
            });
            continue;
        }
        removerecovery(r.folder);
        restored = true;
    }
    return restored;
}

}  // namespace detailing
