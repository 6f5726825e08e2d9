#pragma once
// The one way the program replaces a whole file. The new contents go to a
// temporary file beside the target, are flushed to disk, and the temporary
// is renamed over the target (then the folder is flushed too), so a reader
// sees either the old file or the new one, never a half-written file. On
// any failure the temporary is removed, the old file stays as it was, and
// platform::Error says what went wrong. Temporaries are hidden names
// (leading dot) and never show in the program's file listings.
//
// Paths here are host paths; Windows paths go through platform::hostpath.
#include <sys/types.h>

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/error.h"

namespace platform {

// Replaces (or creates) the file with exactly these bytes.
void writefileatomic(const std::string& hostpath, std::string_view bytes);
// The same, the bytes made piece by piece: produce calls the function it
// is given with each piece in turn, so that a large file never has to be
// held whole. An exception from produce leaves the old file as it was.
using Bytesink = std::function<void(std::string_view)>;
void writefileatomic(const std::string& hostpath, const std::function<void(const Bytesink&)>& produce);

// Copies a file the same way: the copy keeps the source's permissions and
// last-write time, as the system copy did. With failifexists an existing
// target makes the copy fail (errFileExists) and the target is claimed
// atomically, so two stations copying at once cannot both succeed.
void copyfileatomic(const std::string& hostsource, const std::string& hosttarget,
                    bool failifexists);

// Flushes the folder holding the file, so that a rename or a removal in
// it is on the disk; some file systems cannot, and nothing is said then.
void syncfolderof(const std::string& hostpath);

// Many files written at once (a new installation): while a Writebatch is
// open on this thread, writefileatomic and copyfileatomic still put each
// file complete in a temporary and rename it over its target, so a reader
// sees the old file or the new one as before, but leave the flushing to
// the batch: finish() brings everything written since to the disk with
// one sync of each file system written to, in place of a flush of every
// file and of its folder, and closes the batch. Until then a power cut may
// lose what the batch wrote, so the file that marks the work done is
// written after finish(). A batch opened inside another joins it. A batch
// ended without finish() (a failure on the way) still syncs, silently.
class Writebatch {
public:
    Writebatch();
    ~Writebatch();
    Writebatch(const Writebatch&) = delete;
    Writebatch& operator=(const Writebatch&) = delete;
    // The one sync; platform::Error when it fails. Later writes flush as
    // single writes do.
    void finish();

private:
    bool outer_;
};

// The program's error for a failed system call: the error number of the
// original runtime for that kind of failure (errDiskFull for a full disk,
// errPermissionDenied, errFileNotFound, ...) and a description naming the
// action and the path. A missing entry is errFileNotFound unless
// missingnumber says otherwise (errPathNotFound where a folder is missing).
Error oserror(int errnum, const std::string& action, const std::string& path,
              int missingnumber = errFileNotFound);

// The error for a file that could not be created at hostpath (shown as
// path): as oserror, except that a missing folder which cannot be made
// (its nearest existing parent refuses new entries: permission, read-only
// disk) is reported by that cause, not as a missing path.
Error createerror(int errnum, const std::string& action, const std::string& path,
                  const std::string& hostpath);

// This station's name as it goes into the names of files being written
// ("<name>.tmp<pid>-<n>.<station>"): the host name's letters, digits and
// dashes, a dash and the machine's own id (/etc/machine-id, else the one
// of /var/lib/dbus, else this boot's), so that two machines of one host
// name (imaged alike) on one data drive never take each other's files for
// their own; blank when there is no host name or no id.
const std::string& thisstation();
// For tests: this station named as a machine of that id would be (the
// host name stays); a blank id gives the machine's own again.
void setthismachineid(const std::string& id);
// True for a text that can be such a station name.
bool stationtext(const std::string& text);
// True when a file in progress, of the process pid on the station (blank:
// unknown) and age seconds old, was left by a writer that died: at once
// for one of this station whose process is gone; an hour on for another
// station's, whose processes cannot be seen from here.
bool leftbydeadwriter(pid_t pid, const std::string& station, std::time_t age);
// Removes from the folder the temporaries of writes that died, by the
// rule above, whatever file they were to replace. The start-up calls it
// for the folders the program writes large files in.
void removelefttemporaries(const std::string& hostfolder);

// For the process's end without its window's thread (a signal's last
// resort, which ends the process straight after): the temporaries of the
// writes under way on any thread are removed, so that none is left half
// written (the file each was to replace stays as it was), and a write that
// starts from here on waits for the end. False, nothing removed, when a
// write is held in its create (a drive that does not answer).
bool endallwriting();

}  // namespace platform
