#pragma once
// Faults of the drive, for tests: a test program that uses any of these
// takes the program's calls on files (open, write, fsync, syncfs, rename,
// renameat2, link, unlink) through definitions of its own, which pass each
// call to the system's unless a test armed them. Nothing of it is in the
// program: the tests build it apart, and only programs that call it are
// linked with it.
//
// The file writer's calls are told from everyone else's by its temporaries'
// names (".<name>.tmp<pid>-<n>[.<station>]", of this process), so that a
// write of another thread or library never takes a fault meant for it.
#include <cstddef>
#include <functional>
#include <string>

namespace testsupport {

// The next write or copy through the program's file writer fails at the
// given stage with the given system error: its temporary's create, a write
// once `afterbytes` bytes of it are written, its flush (or, in a batch, the
// batch's sync of the file system), or its rename over the target. One-shot;
// a write that never reaches the stage leaves it for the next one.
enum class WriteStage { Create, Write, Sync, Rename };
void injectwritefailure(WriteStage stage, int errnum, std::size_t afterbytes = 0);

// Called with the target's host path just before each write or copy of the
// file writer is renamed over it (on the thread that writes; the test may
// end the process there). A nonzero return fails the rename with that error
// number. Empty: none.
void setbeforereplace(std::function<int(const std::string&)> hook);

// The removal of a save's journal (a file headed "ZORVA97 SAVE") fails with
// errnum, as after an I/O error, once; with everystep every such removal
// fails, and so does every putting back of a file of a journal whose
// removal failed (the rename of its kept version ".<name>.before", or the
// removal of a file the save made), as on a drive turned read-only, until
// this is called again with 0.
void injectsavefailure(int errnum, bool everystep);

// Every rename and removal of a file by the process, on whichever thread
// makes it: the hook is called before it (done false; a nonzero return
// fails the call with that error number) and after it (done true, error
// the call's error number or 0). Empty: none.
struct Filecall {
    enum Kind { Rename, Remove };
    Kind kind;
    std::string path;
    std::string to;  // of a rename
    bool done;
    int error;
};
void setfilecallhook(std::function<int(const Filecall&)> hook);

}  // namespace testsupport
