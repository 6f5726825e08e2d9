#include "detailing/screen/wholesaves.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/language/text.h"
#include "app/state/state.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/names.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"
#include "platform/files/textcodec.h"
#include "platform/files/savegroup.h"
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

std::string readhostfile(const std::string& hostpath) {
    std::string bytes;
    FILE* f = std::fopen(hostpath.c_str(), "rb");
    if (!f) throw platform::oserror(errno, "Cannot read", hostpath);
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) throw platform::oserror(EIO, "Cannot read", hostpath);
    return bytes;
}

struct Recovery {
    std::string folder;
    std::string when;
    std::vector<std::pair<std::string, std::string>> files;  // name in the folder, target host path
};

// The recovery copies kept for any of the targets.
std::vector<Recovery> recoveriesfor(const std::vector<std::string>& targets) {
    std::vector<Recovery> found;
    const std::string folder = recoveryfolder();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return found;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.empty() || name[0] == '.') continue;
        Recovery r;
        r.folder = folder + "/" + name;
        std::string text;
        try {
            text = readhostfile(r.folder + "/" + recoverylist);
        } catch (const platform::Error&) {
            continue;  // a copy still being written, or no copy
        }
        const auto lines = platform::splitlines(text);
        if (lines.size() < 3 || lines[0] != recoveryhead) continue;
        r.when = lines[1];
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
        if (ours) found.push_back(std::move(r));
    }
    ::closedir(dir);
    // Oldest first: a later copy holds the later work.
    std::sort(found.begin(), found.end(), [](const Recovery& a, const Recovery& b) { return a.folder < b.folder; });
    return found;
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
    if (!drawing.empty()) copies.emplace_back(drawing, drawingbytes);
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
    bool restored = false;
    for (const Recovery& r : recoveriesfor(targets)) {
        const std::string name = releasename(det);
        const int answer = platform::msgbox(
            "Release " + name + " could not be saved when DorozAZU was ended on " + r.when +
                ", and its work was kept in a recovery copy:\r\n" + r.folder +
                "\r\n\r\nPut the recovery copy in place of the release's files?\r\n"
                "Yes: the release opens with the recovered work.\r\n"
                "No: the release opens as it was last saved, and the recovery copy is deleted.",
            platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton1, "Recovery Copy of " + name);
        if (answer != platform::vbYes) {
            removerecovery(r.folder);
            continue;
        }
        try {
            std::vector<std::string> files;
            for (const auto& f : r.files) files.push_back(f.second);
            platform::Savegroup group(releasesavejournal(det), files);
            for (const auto& [file, target] : r.files)
                platform::writefileatomic(target, readhostfile(r.folder + "/" + file));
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
