#include "platform/drawing/drawinglock.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string stationname() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
    return name;
}

std::string ourmark(const std::string& station) { return station + " " + std::to_string(::getpid()); }

bool readholder(const std::string& lock, std::string& host, long& pid) {
    std::ifstream in(lock);
    if (!in) return false;
    return static_cast<bool>(in >> host >> pid);
}

bool createlock(const std::string& lock, const std::string& station) {
    int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const std::string mark = ourmark(station) + "\n";
    bool ok = ::write(fd, mark.data(), mark.size()) == static_cast<ssize_t>(mark.size());
    ::close(fd);
    if (!ok) ::unlink(lock.c_str());
    return ok;
}

}  // namespace

std::string drawinglockpath(const std::string& hostdrawing) { return hostdrawing + ".lck"; }

bool lockdrawing(const std::string& hostdrawing, std::string* holder, const std::string& station) {
    const std::string lock = drawinglockpath(hostdrawing);
    const std::string me = station.empty() ? stationname() : station;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (createlock(lock, me)) return true;
        if (errno != EEXIST) {
            // A folder we cannot write to: nobody can lock there, and the
            // drawing itself will refuse the save.
            if (holder) *holder = "the lock file cannot be made";
            return false;
        }
        std::string host;
        long pid = 0;
        const bool read = readholder(lock, host, pid);
        if (read && host == me && pid == ::getpid()) return true;
        const bool ended = read && host == me && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
                           errno == ESRCH;
        if (!ended) {
            if (holder) *holder = read ? host + " (process " + std::to_string(pid) + ")" : "another station";
            return false;
        }
        ::unlink(lock.c_str());
    }
    if (holder) *holder = "another station";
    return false;
}

void unlockdrawing(const std::string& hostdrawing, const std::string& station) {
    const std::string lock = drawinglockpath(hostdrawing);
    const std::string me = station.empty() ? stationname() : station;
    std::string host;
    long pid = 0;
    if (readholder(lock, host, pid) && host == me && pid == ::getpid()) ::unlink(lock.c_str());
}

}  // namespace platform
