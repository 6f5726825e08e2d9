#pragma once
// What the data-file loaders do with a file they cannot trust.
//
// A file whose length or contents are not what its layout gives (a partial
// last record, a cut-off settings file, a header that is not a header) is
// reported once in the run, naming the file, and a copy of it is kept
// beside it, its name with ".damaged" added, before anything is written
// over it: whatever the user had stays on the drive.
//
// A file that exists but cannot be read (no permission, not a regular
// file, far too large for its kind) is never written back by the loader
// that failed to read it: the program goes on with what it has in memory
// and tells the user the file was left as it was.
#include <string>

#include "platform/error.h"

namespace datafiles {

// Keeps a copy of the damaged file beside it and tells the user, once per
// file in the run, what is wrong (problem) and where the copy is. A file
// already kept with the same bytes is not copied again; another damaged
// version goes to ".damaged2", ".damaged3"... True when the copy exists
// (then the caller may write over the file); false when it could not be
// made, and the caller must leave the file alone.
bool keepdamagedfile(const std::string& path, const std::string& filekind, const std::string& problem);

// Records that the file could not be read and tells the user once in the
// run: the kind of file, the path, the reason (e.what()) and that the file
// was left as it was.
void noteunreadablefile(const std::string& path, const std::string& filekind, const platform::Error& e);

// The file could not be read in this run (and has not been read since):
// its loader must not write it back.
bool wasunreadable(const std::string& path);

// A later successful read of the file takes it off the unreadable list.
void notereadable(const std::string& path);

// The name of the copy keepdamagedfile makes first for the path.
std::string damagedcopyname(const std::string& path);

}  // namespace datafiles
