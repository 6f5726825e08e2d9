#pragma once
// Deleting data files, and removing a range of lines from a bar-line array.
//
// Data files are deleted through movetodeleted, which first keeps a copy of
// each one under the data folder's DELETED\ mirror (settings line 407),
// so that a deleted job, estimate or release can be brought back by hand.
// A file whose copy could not be made is kept, never deleted uncopied.
//
// The deleting routines return the paths of the files they had to leave in
// place (copy or delete failed); the caller tells the user. Nothing here
// shows a message.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace datafiles {

// datadrive & "\ZORVA97\DATA\".
std::string datafolder();

// Copies each file matching the path or pattern into the mirror (when
// settings line 407 is on and the path lies in the data folder), then
// deletes it. A blank path does nothing.
std::vector<std::string> movetodeleted(const std::string& path);
// Every file of the estimate: ESTIMATE\ & job number & ".*".
std::vector<std::string> deleteestimatefiles(const std::string& jobnumber);
// Every bar-list file of the release: BARLISTS\ & release name & ".*".
std::vector<std::string> deletereleasebarlists(const std::string& releasename);
// The bar-list files of every named release of the job (and their detailer
// archives when archive is set and settings line 205 names a drive), then
// everything named after the job in REL\. Blank release records are skipped.
std::vector<std::string> deletejobreleasefiles(const std::string& jobnumber, bool archive);
// The release's archived copies in every detailer folder listed in
// opt205 & "\barlists\detailer.txt" (no copy into the mirror).
std::vector<std::string> deletedetailerarchives(const std::string& releasename);

// Removes lines a to b (from 1): the note flag of the line before the range
// is cleared, later lines move up, the freed lines at the end are blank and
// every line is renumbered. The array keeps its size. An invalid range
// (a < 1, b < a, b beyond the last line) only renumbers.
void deletelinerange(std::vector<Barline>& lines, int32_t a, int32_t b);
// Sets each line's line number to its index.
void renumberlinearray(std::vector<Barline>& lines);

}  // namespace datafiles
