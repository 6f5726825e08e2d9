#pragma once
// Bar-list files: the bar list of one release, named after the release
// number, ".DAT" for production and ".DET" for detailing (its twin), in
// the data folder's BARLISTS\ (ESTIMATE\ in estimating mode).
//
// Layout (byte offsets from 0):
//       0  title text: "ZORVA9X" ("ZORVA9XESTMODE" in estimating mode),
//          followed by "   WT = " and the weight when the header is rewritten
//     200  the job record (1000 bytes)
//    2000  the release record (693 bytes)
//    3000  bar lines, 500 bytes each, line 1 first
// The bytes between the records are carried over as they are. A partial
// record at the end is not a line.
//
// Every write replaces the whole file through the whole-file writer, so a
// file is never left half-written and never keeps lines beyond the ones
// written. Writers do nothing in a read-only run. With the SQL mirror on,
// readers and writers use it instead of the file (writers also write the
// file when dual writing); a file-only flag keeps a routine on the file.
//
// File steps are retried for the file routines' bound; a step that still
// fails goes to the caller as platform::Error, and no file is changed.
// Line arrays are indexed from 1 (element 0 unused).
//
// A file that is not what a bar list is (a length that is not 3000 + 500 x
// lines, a header that is not a header) is damaged: before anything is
// written over it a copy of it is kept beside it (keepdamagedfile), and a
// file whose copy cannot be kept, or that could not be read in this run,
// is never written over.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/records/records.h"

namespace datafiles {

// Where the parts of a bar-list file start, and the size of its header.
constexpr std::size_t barlistjoboffset = 200;
constexpr std::size_t barlistreleaseoffset = 2000;
constexpr std::size_t barlistheadersize = 3000;
// The longest file the readers take: far more lines than the 32767 the
// program's arrays can hold. Anything longer is not a bar list.
constexpr std::int64_t maxbarlistbytes = barlistheadersize + std::int64_t{65536} * Barline::size;

// What is wrong with a bar-list file of that length whose header area is
// header (its first bytes, up to 3000); "" when nothing. The length must
// be 3000 + 500 x lines; the title must start with the format word
// "ZORVA9X", or never have been written (all zero bytes, as the lines-only
// writer leaves a new file); the job and release numbers, which name
// files, must hold no control characters.
std::string barlistdamage(std::string_view header, std::int64_t length);
// The backup copies the program keeps of the bar-list file at path that
// are there now: its ".DEK" (".DAK") copy and its DETBACK copies.
std::vector<std::string> barlistbackups(const std::string& path);
// Opening a bar list: a damaged file is reported once in the run, naming
// it and its backup copies, and a copy of it is kept beside it. True when
// the file is sound, missing, or its copy is kept; false when no copy
// could be kept, so that nothing writes over it.
bool checkbarlistfile(const std::string& path);

// The file of a bar-list name (normally the release number): a name with
// ":" is already a path; otherwise the bar-list folder of the mode (the
// estimating folder is made when missing) and the name, with ".DET" (CAD
// edition or detailing mode) or ".DAT" added when it has no extension.
// Upper-cased and trimmed.
std::string barlistpath(const std::string& name);
// barlistpath with every ".DAT" made ".ORQ": the estimating program's copy.
std::string barlistpathext(const std::string& name);

// Reads the whole file of the name: its header into the open job and
// release (currentjob, currentrelease) and its lines into lines, which is
// re-dimensioned to the file's lines (one blank line when it has none). A
// missing file leaves both as they were. The smooth-bar sizes are then
// translated in lines (also for a missing file). A file that cannot be
// read (not a regular file, longer than maxbarlistbytes, no permission)
// is reported once (noteunreadablefile) and the error goes to the caller;
// the writers then leave it alone for the run.
void readbarlist(const std::string& name, std::vector<Barline>& lines);
// The readers take bar lists from the SQL mirror, not from the files
// (the mirror on, settings line 471 not asking for the files).
bool barlistsreadfrommirror();
// Only the lines.
void readbarlistlines(const std::string& name, std::vector<Barline>& lines, bool fileonly);
// Only the header, into job and release; nothing for a missing file.
void readbarlistheads(const std::string& name, Jobrecord& job, Releaserecord& release,
                      bool fileonly);
// The same for the path as given (no read copy).
void readbarlistheads2(const std::string& path, Jobrecord& job, Releaserecord& release);

// The trimmed job number and job name in the header of the name's file
// ("" when there is no file).
std::string barlistjobnumber(const std::string& name);
std::string barlistjobname(const std::string& name);
// The trimmed material usage of the release in the header of the file.
std::string barlisttitle(const std::string& path);
// The number of lines of the name's file; 0 when it is missing or shorter
// than the header.
int32_t barlistlinecount(const std::string& name);

// Every non-blank line of the named bar lists (names from 1; blank names
// skipped), in file and line order, into lines (one blank line when none);
// count is the number gathered. Each file read replaces the open job and
// release with its header, as readbarlist does.
void gatherbarlistlines(const std::vector<std::string>& names, std::vector<Barline>& lines,
                        int32_t& count);

// Writes the whole file at path: title, header, lines. The header is the
// open job and release unless given; the release is brought up to date
// (upgradereleaserecord) first. With the job tracker on, the lines go to it
// first.
void writebarlist(const std::string& path, const std::vector<Barline>& lines, bool fileonly = false);
void writebarlist(const std::string& path, const std::vector<Barline>& lines, bool fileonly,
                  const Jobrecord& job, Releaserecord& release);
// The bytes writebarlist would write to path (the header of the file
// there kept), without writing them; traced shows the writer's markers.
std::string barlistfilebytes(const std::string& path, const std::vector<Barline>& lines, const Jobrecord& job,
                             Releaserecord& release, bool traced = false);
// Rewrites the title with the weight and the header of an existing file;
// nothing when the file is missing.
void writebarlistheads(const std::string& path, const Jobrecord& job, Releaserecord& release);
// Rewrites the header of the release's file and of its twin (".DAT" and
// ".DET"), each when it exists.
void updatebarlistheads(const Jobrecord& job, Releaserecord& release);
// Rewrites the lines of the file at path, keeping its header; the file
// ends with the last line written.
void writebarlistlines(const std::string& path, const std::vector<Barline>& lines);
// Replaces the file at path, in one write, with the lines under an empty
// header (no title, job or release record), as a newly made file has.
void replacebarlistlines(const std::string& path, const std::vector<Barline>& lines);

// After asking, copies the ".DAT" and ".DET" bar lists of every release of
// every job into the data folder's VALIDFIL\ and tells how many.
void copyvalidfiles();

}  // namespace datafiles
