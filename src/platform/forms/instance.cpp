#include "platform/forms/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/paths.h"

namespace platform {

namespace {

int heldfd = -1;
std::string heldpath;
InstanceLock heldstate = InstanceLock::Held;
std::string heldreason;

std::string rootfolder() {
    std::string r = root();
    if (!r.empty() && r.back() != '/') r += '/';
    return r;
}

// Locks the open descriptor, which is closed unless the lock was taken.
// False (errno set) when it could not be.
bool lockfd(int fd) {
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) return true;
    const int err = errno;
    ::close(fd);
    errno = err;
    return false;
}

}  // namespace

InstanceLock lockinstance(std::string* reason) {
    const std::string path = rootfolder() + ".running";
    if (heldfd >= 0) {
        if (heldpath == path) {
            if (reason) *reason = heldreason;
            return heldstate;
        }
        releaseinstancelock();
    }
    InstanceLock state = InstanceLock::Held;
    std::string why;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        state = InstanceLock::Unwritable;
        why = "cannot create " + path + " (" + std::strerror(errno) + ")";
        // What the root offers instead: a lock file left by an earlier run,
        // or the root folder itself.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) fd = ::open(rootfolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd >= 0) {
        if (lockfd(fd)) {
            heldfd = fd;
            heldpath = path;
            heldstate = state;
            heldreason = why;
        } else if (errno == EWOULDBLOCK) {
            state = InstanceLock::Another;
        }
        // Otherwise a file system without these locks: nothing tells the
        // copies apart, and the start goes on.
    }
    if (reason) *reason = why;
    return state;
}

bool takeinstancelock() { return lockinstance() != InstanceLock::Another; }

bool previousinstance() { return !takeinstancelock(); }

void releaseinstancelock() {
    if (heldfd < 0) return;
    ::flock(heldfd, LOCK_UN);
    ::close(heldfd);
    heldfd = -1;
    heldpath.clear();
    heldreason.clear();
    heldstate = InstanceLock::Held;
}

}  // namespace platform
