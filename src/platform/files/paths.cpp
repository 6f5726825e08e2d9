#include "platform/files/paths.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/files/textcodec.h"
#include "platform/files/folderread.h"

namespace platform {

namespace {

std::string g_root;
bool g_rootset = false;

bool isseparator(char c) { return c == '\\' || c == '/'; }

bool hasdrive(const std::string& p) {
    if (p.size() < 2 || p[1] != ':') return false;
    char c = p[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool exists(const std::string& host) {
    struct stat st;
    return ::lstat(host.c_str(), &st) == 0;
}

// The program's spelling of a host file name: Windows-1252, decoded from
// UTF-8 when the name is valid UTF-8, else taken as the bytes themselves
// (names written by older tools).
std::string programname(const char* hostname) {
    std::string_view raw(hostname);
    return isvalidutf8(raw) ? cp1252fromutf8(raw) : std::string(raw);
}

std::string folded(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = upper1252(c);
    return key;
}

// What a folder held when it was last listed: for each name folded to
// upper case, the entry it denotes (the first in byte order, so the choice
// is stable). A listing serves while the folder's identity and its
// modification and change times are those it was read at: any entry added,
// removed or renamed there, by this process or another station, changes
// them, and the next lookup reads the folder again. Without it a program
// start read each folder again for every file it looked up or wrote.
struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
    std::unordered_map<std::string, std::string> entries;
};

bool sametime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool current(const Listing& l, const struct stat& st) {
    return l.device == st.st_dev && l.inode == st.st_ino && sametime(l.modified, st.st_mtim) &&
           sametime(l.changed, st.st_ctim);
}

// A listing is kept only when the folder's last change is older than the
// time it was read by more than the file system's time step: a change made
// after the read then shows as a newer time. Kernels stamp times at a tick
// of up to 10 ms; file systems that keep whole seconds (or two, as FAT
// does) show no fraction at all.
bool keepable(const struct stat& st, const timespec& readat) {
    const bool wholeseconds = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
    const long long step = wholeseconds ? 2'000'000'000LL : 20'000'000LL;
    auto ns = [](const timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec; };
    return ns(readat) - std::max(ns(st.st_mtim), ns(st.st_ctim)) > step;
}

std::mutex g_listingsmutex;
std::unordered_map<std::string, Listing> g_listings;
constexpr std::size_t maxlistings = 256;

// The entry of the host folder that a program name denotes: the exact
// spelling when present, else the first name equal ignoring letter case.
// Empty when there is none.
std::string findentry(const std::string& hostfolder, const std::string& name) {
    std::string exact = utf8from1252(name);
    if (exists(hostfolder + "/" + exact)) return exact;

    // Times are read before the entries, so that a change made while the
    // folder is read leaves the listing out of date, not wrong.
    struct stat st;
    if (::stat(hostfolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    const std::string key = folded(name);
    std::lock_guard<std::mutex> lock(g_listingsmutex);
    auto at = g_listings.find(hostfolder);
    if (at == g_listings.end() || !current(at->second, st)) {
        DIR* dir = openfolder(hostfolder.c_str());
        if (!dir) return {};
        timespec readat{};
        ::clock_gettime(CLOCK_REALTIME, &readat);
        Listing listing{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, {}};
        while (dirent* e = ::readdir(dir)) {
            std::string_view entry(e->d_name);
            if (entry == "." || entry == "..") continue;
            auto [it, added] = listing.entries.try_emplace(folded(programname(e->d_name)), entry);
            if (!added && entry < it->second) it->second = std::string(entry);
        }
        ::closedir(dir);
        if (!keepable(st, readat)) {
            auto entry = listing.entries.find(key);
            return entry == listing.entries.end() ? std::string() : entry->second;
        }
        if (g_listings.size() >= maxlistings && at == g_listings.end()) g_listings.clear();
        at = g_listings.insert_or_assign(hostfolder, std::move(listing)).first;
    }
    auto entry = at->second.entries.find(key);
    return entry == at->second.entries.end() ? std::string() : entry->second;
}

}  // namespace

void setroot(const std::string& hostfolder) {
    g_root = hostfolder;
    while (g_root.size() > 1 && g_root.back() == '/') g_root.pop_back();
    g_rootset = true;
}

const std::string& root() {
    if (!g_rootset) setroot(defaultroot());
    return g_root;
}

std::string defaultroot() {
    if (const char* env = std::getenv("ZORVA97_ROOT"); env && *env) return env;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    return std::string(home && *home ? home : ".") + "/.zorva97";
}

char driveof(const std::string& winpath) {
    return hasdrive(winpath) ? upper1252(winpath[0]) : 'C';
}

std::string drivefolder(char letter) {
    return root() + "/" + upper1252(letter);
}

std::string hostpath(const std::string& winpath) {
    std::string rest = hasdrive(winpath) ? winpath.substr(2) : winpath;
    std::string host = drivefolder(driveof(winpath));

    // Resolved host names, and whether each exists (a name under a missing
    // folder cannot be looked up).
    std::vector<std::string> names;
    std::vector<bool> found;
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && isseparator(rest[i])) ++i;
        size_t start = i;
        while (i < rest.size() && !isseparator(rest[i])) ++i;
        std::string name = rest.substr(start, i - start);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (!names.empty()) {
                names.pop_back();
                found.pop_back();
            }
            continue;
        }
        while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
        if (name.empty()) continue;

        bool parentfound = found.empty() || found.back();
        std::string entry;
        if (parentfound) {
            std::string folder = host;
            for (const auto& n : names) folder += "/" + n;
            entry = findentry(folder, name);
        }
        found.push_back(!entry.empty());
        names.push_back(entry.empty() ? utf8from1252(name) : entry);
    }
    for (const auto& n : names) host += "/" + n;
    if (!rest.empty() && isseparator(rest.back())) host += "/";
    return host;
}

SplitPath splitlastname(const std::string& winpath) {
    size_t pos = winpath.find_last_of("\\/");
    if (pos != std::string::npos) return {winpath.substr(0, pos + 1), winpath.substr(pos + 1)};
    if (hasdrive(winpath)) return {winpath.substr(0, 2), winpath.substr(2)};
    return {"", winpath};
}

bool haswildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

bool wildcardmatch(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return false;

    // The pattern in the search's own terms: "*" before a dot stops at the
    // last dot; "?" may match nothing at a dot or the end; a dot before a
    // wildcard or at the end may match the end of the name.
    enum : int { Star = -1, DosStar = -2, DosQm = -3, DosDot = -4 };
    std::vector<int> tokens;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c == '*')
            tokens.push_back(next == '.' ? DosStar : Star);
        else if (c == '?')
            tokens.push_back(DosQm);
        else if (c == '.' && (next == '*' || next == '?' || next == '\0'))
            tokens.push_back(DosDot);
        else
            tokens.push_back(static_cast<unsigned char>(upper1252(c)));
    }

    const size_t m = tokens.size();
    const size_t n = name.size();
    const size_t lastdot = name.rfind('.');
    // memo[p * (n + 1) + k]: 0 unknown, 1 match, 2 no match.
    std::vector<unsigned char> memo((m + 1) * (n + 1), 0);

    auto match = [&](auto&& self, size_t p, size_t k) -> bool {
        unsigned char& known = memo[p * (n + 1) + k];
        if (known) return known == 1;
        bool result = false;
        if (p == m) {
            result = k == n;
        } else {
            int t = tokens[p];
            if (t == Star) {
                for (size_t j = k; j <= n && !result; ++j) result = self(self, p + 1, j);
            } else if (t == DosStar) {
                size_t limit = (lastdot != std::string_view::npos && lastdot >= k) ? lastdot : n;
                for (size_t j = k; j <= limit && !result; ++j) result = self(self, p + 1, j);
            } else if (t == DosQm) {
                if (k < n && name[k] != '.') {
                    result = self(self, p + 1, k + 1);
                } else {
                    size_t q = p;
                    while (q < m && tokens[q] == DosQm) ++q;
                    result = self(self, q, k);
                }
            } else if (t == DosDot) {
                if (k < n && name[k] == '.')
                    result = self(self, p + 1, k + 1);
                else if (k == n)
                    result = self(self, p + 1, k);
            } else {
                result = k < n && static_cast<unsigned char>(upper1252(name[k])) == t;
                if (result) result = self(self, p + 1, k + 1);
            }
        }
        known = result ? 1 : 2;
        return result;
    };
    return match(match, 0, 0);
}

}  // namespace platform
