#pragma once
// The file-system services the program's file routines stand on, in place
// of the system calls they used. Every path here is a Windows path text
// (see platform/files/paths.h); names handed back are Windows-1252 texts.
// Failures throw platform::Error (see platform/files/filewriter.h, oserror);
// the questions (exists, is a folder) never throw.
//
// Differences from the original system, by nature of this one: a file held
// open by another program is simply present and can be read, replaced or
// deleted; names beginning with "." are this system's hidden files and,
// like hidden files there, are not listed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The path names an existing file or folder. A name holding a wildcard
// character is never found (such a name is invalid on the original).
bool pathexists(const std::string& winpath);
bool isfolder(const std::string& winpath);
bool isfile(const std::string& winpath);

// Length in bytes of a file.
std::int64_t filesize(const std::string& winpath);

// Last-write time of a file or folder as a local date value: days since
// 1899-12-30 plus the fraction of the day, as the clock's now() gives it.
double filedatetime(const std::string& winpath);

// Sets the file's access and last-write times to the clock's now (a local
// date value, as filedatetime reads it back).
void touchfile(const std::string& winpath);

// Copies a file; with failifexists an existing destination makes it fail
// (errFileExists). A failed copy never leaves a partial destination.
void copyfile(const std::string& source, const std::string& destination, bool failifexists);

// Deletes one file (not a folder).
void removefile(const std::string& winpath);

// Gives a file another name in the same file system, replacing a file of
// the new name in one step (the old one stays whole when this fails).
void renamefile(const std::string& from, const std::string& to);

// Creates one folder. errPathNotFound when its parent is missing,
// errPathFileAccess when the name is already taken.
void createfolder(const std::string& winpath);

// The names in a folder matching the pattern that ends the path (DOS
// wildcards, see wildcardmatch; a plain name matches itself ignoring
// case): ordinary files, and folders too when asked; hidden names never.
// Sorted ignoring letter case, as the original's file system returned
// them. A missing folder gives no names.
std::vector<std::string> findfiles(const std::string& winpattern, bool includefolders = false);

// The drive's folder <root>/X exists.
bool driveexists(char letter);
// The drive's folder exists and its entries can be read.
bool drivelistable(char letter);

// Bytes free for this user on the drive holding the path.
std::int64_t diskfreespace(const std::string& winpath);

// The largest file a whole-file read takes unless told otherwise: far
// more than any data file of the program holds.
constexpr std::int64_t maxfilebytes = std::int64_t{1} << 30;

// The whole contents of a regular file. Anything else (a folder, a FIFO, a
// device) and a file longer than maxbytes are refused with
// errPathFileAccess naming the file, without reading it.
std::string readwholefile(const std::string& winpath, std::int64_t maxbytes = maxfilebytes);
// Replaces (or creates) the whole file, atomically (writefileatomic).
void writewholefile(const std::string& winpath, std::string_view bytes);

}  // namespace platform
