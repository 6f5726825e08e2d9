/*
 * Marks a drawing as held by one process through a small lock file beside it that names the
 * holder's station and process id. The lock file is the only state: nothing is kept in memory, so
 * taking and releasing both read the file again to learn whose it is. Taking tries an exclusive
 * create first and looks at the holder only when the name is taken. A lock left by a process of
 * this station that has ended is removed and the create tried once more.
 */
#include "platform/drawinglock.h"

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

std::string ourmark() { return stationname() + " " + std::to_string(::getpid()); }

// Splits the mark at white space, so "desk1 4321" gives host desk1 and pid 4321. An empty or
// half-written file gives false, which lockdrawing treats as held by an unknown station.
bool readholder(const std::string& lock, std::string& host, long& pid) {
    std::ifstream in(lock);
    if (!in) return false;
    return static_cast<bool>(in >> host >> pid);
}

bool createlock(const std::string& lock) {
    // O_EXCL makes the create fail with EEXIST when the name is there, so of two processes trying
    // at once just one succeeds. lockdrawing reads that errno.
    int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const std::string mark = ourmark() + "\n";
    bool ok = ::write(fd, mark.data(), mark.size()) == static_cast<ssize_t>(mark.size());
    ::close(fd);
    // A lock with a broken mark would name no holder, and no later run could tell that it is left
    // over.
    if (!ok) ::unlink(lock.c_str());
    return ok;
}

}  // namespace

std::string drawinglockpath(const std::string& hostdrawing) { return hostdrawing + ".lck"; }

bool lockdrawing(const std::string& hostdrawing, std::string* holder) {
    const std::string lock = drawinglockpath(hostdrawing);
    // The second attempt is for the create after an ended holder's lock was removed; another
    // process may take the name in between.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (createlock(lock)) return true;
        if (errno != EEXIST) {
            // A folder we cannot write to: nobody can lock there, and the
            // drawing itself will refuse the save.
            if (holder) *holder = "the lock file cannot be made";
            return false;
        }
        std::string host;
        long pid = 0;
        const bool read = readholder(lock, host, pid);
        // Locking again from the holding process succeeds. Locks are not counted, so one
        // unlockdrawing releases the drawing.
        if (read && host == stationname() && pid == ::getpid()) return true;
        // Signal 0 only asks whether the process exists. A live process of another user gives
        // EPERM, not ESRCH, and keeps its lock. The id means something only on its own station,
        // and 0 or a negative one would address a process group.
        const bool ended = read && host == stationname() && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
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

void unlockdrawing(const std::string& hostdrawing) {
    const std::string lock = drawinglockpath(hostdrawing);
    std::string host;
    long pid = 0;
    // The mark is compared first so that a lock held by another process stays in place.
    if (readholder(lock, host, pid) && host == stationname() && pid == ::getpid()) ::unlink(lock.c_str());
}

}  // namespace platform
