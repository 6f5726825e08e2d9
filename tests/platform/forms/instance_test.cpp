// The single-copy lock on a root where the lock file cannot be made: the
// start learns that the root cannot be written, and two copies on such a
// root still find each other through what the root offers (the lock file
// of an earlier run, or the root folder itself).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/forms/instance.h"
#include "support/temproot.h"

using namespace platform;
using testsupport::TempRoot;

namespace {

// What lockinstance answers in a child run as a user for whom permissions
// bind: nobody under root, else this user (99 when nobody could not be
// taken, 98 for a missing reason).
int lockasnobody() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        std::string reason;
        const InstanceLock lock = lockinstance(&reason);
        if (lock == InstanceLock::Unwritable &&
            (reason.find(".running") == std::string::npos || reason.find("Permission denied") == std::string::npos))
            ::_exit(98);
        ::_exit(static_cast<int>(lock));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// Another process's lock on a path, held while the object lives.
struct OtherLock {
    explicit OtherLock(const std::string& path) : fd(::open(path.c_str(), O_RDONLY)) {
        locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~OtherLock() {
        if (fd >= 0) ::close(fd);
    }
    int fd;
    bool locked = false;
};

}  // namespace

TEST(InstanceLock, AReadOnlyRootIsToldAndTwoCopiesOnItStillFindEachOther) {
    const int held = static_cast<int>(InstanceLock::Held);
    const int another = static_cast<int>(InstanceLock::Another);
    const int unwritable = static_cast<int>(InstanceLock::Unwritable);
    struct Case {
        const char* what;
        bool earlierlockfile;
        const char* lockedthere;  // what another copy locks: "" the root, else a name in it
    };
    const Case cases[] = {
        {"no lock file", false, ""},
        {"a lock file of an earlier run", true, ".running"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempRoot root;
        // Not writable by the user the lock is taken as: nobody under
        // root, else this user, who owns it.
        if (c.earlierlockfile) {
            root.writefile(".running", "");
            ::chmod((root.path() + "/.running").c_str(), 0444);
        }
        ::chmod(root.path().c_str(), 0555);
        EXPECT_EQ(lockasnobody(), unwritable);
        {
            OtherLock other(root.path() + "/" + c.lockedthere);
            ASSERT_TRUE(other.locked);
            EXPECT_EQ(lockasnobody(), another);
        }
        EXPECT_EQ(lockasnobody(), unwritable);
        if (!c.earlierlockfile) {
            // A root it may write: the lock file is made and held.
            ::chmod(root.path().c_str(), 0777);
            EXPECT_EQ(lockasnobody(), held);
        }
    }
}
