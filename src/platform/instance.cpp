/*
 * Holds an flock on a file in the data root through one descriptor, which stays open while the
 * lock is held.
 */
#include "platform/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/paths.h"

namespace platform {

namespace {

int heldfd = -1;
std::string heldpath;

std::string lockpath() {
    std::string r = root();
    if (!r.empty() && r.back() != '/') r += '/';
    return r + ".running";
}

}  // namespace

bool takeinstancelock() {
    const std::string path = lockpath();
    if (heldfd >= 0) {
        if (heldpath == path) return true;
        // After a change of root the old lock goes first, even if the new one turns out to be
        // taken.
        releaseinstancelock();
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Read before close, which may overwrite errno.
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return !taken;
    }
    heldfd = fd;
    heldpath = path;
    return true;
}

// Asking also takes the lock when it is free.
bool previousinstance() { return !takeinstancelock(); }

void releaseinstancelock() {
    if (heldfd < 0) return;
    ::flock(heldfd, LOCK_UN);
    ::close(heldfd);
    heldfd = -1;
    heldpath.clear();
}

}  // namespace platform
