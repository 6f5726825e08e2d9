#pragma once
// The tag-number list of a release for the job tracker: one text file per
// release, "\ZORVA97\DATA\JOBTRACKER\PDFLOADLISTS\TAGNUMBERSLISTPERRELEASE\"
// & release & ".txt" on the data drive, one CR LF line a tag of 23 comma-
// separated fields (tag number, quantity, size, length, mark, bend type,
// weight, grade, the twelve dimensions, coating, the letter split off the
// size, the note split off the bend type). Written after a load list
// prints, from the tag list the printouts left (printing.tagnumbers).
#include <string>

namespace exchange {

// The list's folder, ending in a backslash.
std::string tagnumberslistfolder();

// Writes the list of the release from the tag list, replacing an earlier
// one; nothing while the job tracker is not in use or the release is
// blank. A row whose first field has no leading number (a heading or a
// total) is left out; a range "101-103" gives a line a tag. The file is
// written whole or not at all; a failure is passed over without a word.
void savetagnumberslist(const std::string& release);

}  // namespace exchange
