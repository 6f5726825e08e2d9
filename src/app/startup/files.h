#pragma once
// The file and folder routines every file-handling screen and module calls
// before it opens, copies or deletes a data file on the shared data drive:
// existence of files, patterns, folders and drives, lengths, copies,
// deletes, listings, whole text files, and cleaning a typed name so it can
// serve as a file name. Paths are the program's Windows path texts.
//
// The data drive is shared, so a file may briefly be busy: file steps that
// may fail that way are retried through retryfilestep, the one retry rule
// of the program's file routines. Apart from the reserved-name message of
// the name cleaning, none of these routines tells the user anything.
#include <cstdint>
#include <string>
#include <vector>

#include "app/startup/waits.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"

namespace app {

// Runs a file step, retrying it every 0.001 s while it throws
// platform::Error, for up to `bound` seconds by the program's clock; then
// the last failure goes to the caller. Returns what the step returns.
template <class Step>
auto retryfilestep(Step&& step, double bound = 2.0) -> decltype(step()) {
    const double start = platform::clock().secondsSinceMidnight();
    for (;;) {
        try {
            return step();
        } catch (const platform::Error&) {
            double elapsed = platform::clock().secondsSinceMidnight() - start;
            if (elapsed < 0) elapsed += 86400.0;  // passed midnight
            if (elapsed >= bound) throw;
        }
        waitseconds(0.001f);
    }
}

// A file (or folder) exists; a path holding "*" is a pattern that must
// match at least one ordinary file. Never fails: a failure means false.
bool fileexists(const std::string& path);
// What a new installation keeps of a file it would lay down: one that is
// there with something in it. Its writes reach the disk together at its
// end, so a crash during it can leave a name with nothing in it, which the
// next run writes again. Never fails: a failure means false.
bool installedfileexists(const std::string& path);
// The plain-path test: an existing file or folder.
bool fileattributesexist(const std::string& path);
// The pattern test: not blank and at least one ordinary file matches.
bool wildcardfileexists(const std::string& pattern);
// A folder (or a file of that name) exists; one trailing backslash is
// ignored; a drive root exists when the drive does.
bool folderexists(const std::string& path);
// The drive named by the path's first letter is there.
bool driveavailable(const std::string& path);
// The drive is there and its root folder can be listed.
bool driverootlistable(const std::string& path);
// Creates the folder and any missing parents. A failure other than a
// missing parent is ignored; a failure while creating parents goes to the
// caller (platform::Error).
void makefolder(const std::string& path);
// Length of a file in bytes; retried while it cannot be read, then the
// failure goes to the caller (platform::Error).
int32_t filelength(const std::string& path);
// Copies a file; a nonzero failifexists makes an existing destination fail
// the copy. True when the copy succeeded. A failed copy leaves no partial
// destination.
bool copyfileapi(const std::string& source, const std::string& destination, int16_t failifexists);
// Deletes the file (every matching file for a pattern with "*"): up to five
// attempts 0.2 s apart, then gives up silently. A missing file returns at
// once.
void deletefile(const std::string& path);
// The names (without folder) of the ordinary files matching the pattern,
// into names[1..]; names[0] is unused. No match gives one empty name.
void listfiles(const std::string& pattern, std::vector<std::string>& names);
// The whole text file, every line ended by CR LF; "" for a missing file.
// A read failure goes to the caller (platform::Error).
std::string readtextfile(const std::string& path);
// The name trimmed, upper-cased and without the characters a file name
// cannot hold; for a reserved name the alert sound and a message, and "".
std::string stripinvalidnamechars(const std::string& name);
// As stripinvalidnamechars, with every blank removed too.
std::string cleanfilename(const std::string& name);
// The name is one the system reserves (devices, built-in accounts).
bool isreservedname(const std::string& name);
// The same path on drive C; a path without drive comes back trimmed.
std::string pathondrivec(const std::string& path);

}  // namespace app
