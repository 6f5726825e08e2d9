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
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/error.h"

namespace datafiles {

// The most a loader reads of one file, far above what its kind ever holds,
// so that a huge or endless file is refused without being read: settings
// and other files of lines, and files of records (tables and job files).
constexpr std::int64_t maxlinefilebytes = std::int64_t{4} << 20;
constexpr std::int64_t maxrecordfilebytes = std::int64_t{64} << 20;

// The whole file for its loader, retried for the file routines' bound. A
// path naming something other than a regular file (a FIFO, a device, a
// folder) or a file longer than maxbytes fails at once: waiting does not
// change that. Failures go to the caller (platform::Error).
std::string readtablefile(const std::string& path, std::int64_t maxbytes);

// A regular file no longer than maxbytes: only such a file is copied to a
// backup (a copy would wait forever on a FIFO, and fill the drive from a
// huge file).
bool copyablefile(const std::string& path, std::int64_t maxbytes);

// What is wrong with a file of lines, as a phrase for keepdamagedfile, or
// "" when nothing is. A file is damaged only when its bytes are not what
// its layout gives, so that writing it back would lose or change what it
// holds: bytes that are not text (NUL and other control characters but
// tab, form feed and the end-of-file mark), a last line without its line
// end (a cut-off file), text past column width of a line, or text past
// line maxlines (0: no limit of either). Shorter lines and fewer lines are not
// damage: they take their blanks and defaults, and writing the file back
// then is an ordinary rewrite.
std::string linefileproblem(std::string_view bytes, std::size_t width, std::size_t maxlines);
// The same for a file of fixed-size records: a partial last record.
std::string recordfileproblem(std::size_t length, std::size_t recordsize);

// Keeps a copy of the damaged file beside it and tells the user, once per
// file in the run, what is wrong (problem) and where the copy is. A file
// already kept with the same bytes is not copied again; another damaged
// version goes to ".damaged2", ".damaged3"... True when the copy exists
// (then the caller may write over the file); false when it could not be
// made, and the caller must leave the file alone.
// When it could not be made, the file is also put on the list of files
// left alone (wasunreadable), so that no writer replaces it in this run.
bool keepdamagedfile(const std::string& path, const std::string& filekind, const std::string& problem);

// Records that the file could not be read and tells the user once in the
// run: the kind of file, the path, the reason (e.what()) and that the file
// was left as it was.
void noteunreadablefile(const std::string& path, const std::string& filekind, const platform::Error& e);

// The same without a message, for a loader that has told the user in
// words of its own.
void leavefilealone(const std::string& path);

// The file could not be read in this run (and has not been read since):
// its loader must not write it back.
bool wasunreadable(const std::string& path);

// A later successful read of the file takes it off the unreadable list.
void notereadable(const std::string& path);

// The name of the copy keepdamagedfile makes first for the path.
std::string damagedcopyname(const std::string& path);

}  // namespace datafiles
