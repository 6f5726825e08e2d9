#include "platform/drawing/drawinglock.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/filewriter.h"

namespace platform {

namespace {

std::string stationname() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
    return name;
}

// The machine beside the host name (platform::thisstation) for this
// host; none for a station named by a test.
std::string machineof(const std::string& station) { return station.empty() ? thisstation() : std::string(); }

// "<host> <pid> <station>": readers that know only the first two still
// name the holder.
std::string ourmark(const std::string& me, const std::string& machine) {
    return me + " " + std::to_string(::getpid()) + (machine.empty() ? "" : " " + machine);
}

bool readholder(const std::string& lock, std::string& host, long& pid, std::string& machine) {
    std::ifstream in(lock);
    if (!in) return false;
    if (!(in >> host >> pid)) return false;
    machine.clear();
    std::string rest;
    if (std::getline(in, rest)) std::istringstream(rest) >> machine;
    return true;
}

bool createlock(const std::string& lock, const std::string& mark0) {
    int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const std::string mark = mark0 + "\n";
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
    const std::string machine = machineof(station);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (createlock(lock, ourmark(me, machine))) return true;
        if (errno != EEXIST) {
            // A folder we cannot write to: nobody can lock there, and the
            // drawing itself will refuse the save.
            if (holder) *holder = "the lock file cannot be made";
            return false;
        }
        std::string host, held;
        long pid = 0;
        const bool read = readholder(lock, host, pid, held);
        // Another machine of the same host name is another station, whose
        // processes cannot be seen from here. A lock that names no machine
        // was written before machines were named.
        const bool here = read && host == me && (held.empty() || held == machine);
        if (here && pid == ::getpid()) return true;
        const bool ended = here && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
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
    std::string host, held;
    long pid = 0;
    if (readholder(lock, host, pid, held) && host == me && (held.empty() || held == machineof(station)) &&
        pid == ::getpid())
        ::unlink(lock.c_str());
}

}  // namespace platform
