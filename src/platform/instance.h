#pragma once
// One running copy of the program per data root: the first copy holds an
// exclusive lock on "<root>/.running" for as long as it runs, and a second
// copy started on the same root finds the lock taken. The lock is the
// system's (flock), so it goes with the process however it ends and a
// leftover file never blocks a later start.
#include <string>

namespace platform {

// Takes the lock of the current root (platform::root()). True when this
// process holds it now (also when it already did); false when another
// process holds it. A root where the lock file cannot be made counts as
// not running (true), so a read-only root still starts.
bool takeinstancelock();
// True when another process holds the lock of the current root.
bool previousinstance();
// Gives the lock up (nothing when not held).
void releaseinstancelock();

}  // namespace platform
