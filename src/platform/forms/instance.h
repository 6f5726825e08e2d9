#pragma once
// One running copy of the program per data root: the first copy holds an
// exclusive lock on "<root>/.running" for as long as it runs, and a second
// copy started on the same root finds the lock taken. The lock is the
// system's (flock), so it goes with the process however it ends and a
// leftover file never blocks a later start.
//
// On a root where the lock file cannot be made (a read-only root, no
// permission), the lock is taken on what is there instead (the lock file
// left from an earlier run, opened for reading, or else the root folder
// itself), so two copies on a read-only root still find each other where
// the system allows it; the caller learns that the root cannot be written.
#include <string>

namespace platform {

enum class InstanceLock {
    Held,        // this process holds the lock
    Another,     // another process holds it
    Unwritable,  // the lock file cannot be made; reason says which and why
};

// Takes the lock of the current root (platform::root()), as above. Asked
// again, answers the same while this process holds it.
InstanceLock lockinstance(std::string* reason = nullptr);
// Takes the lock. True unless another process holds it (a root where the
// lock file cannot be made counts as not running, so a read-only root
// still starts).
bool takeinstancelock();
// True when another process holds the lock of the current root.
bool previousinstance();
// Gives the lock up (nothing when not held).
void releaseinstancelock();

}  // namespace platform
