#pragma once
// The backup settings file bupS.TXT in the setup folder: 200 lines of 40
// characters that the program only keeps in shape. Start-up reads it into
// state().datafiles.backupsettingslines and writes it back, so that the
// file always exists with exactly 200 lines. Only a damaged or unreadable
// file is told (see damagedfiles.h).
#include <string>

namespace datafiles {

constexpr int backupsettingscount = 200;
constexpr std::size_t backupsettingswidth = 40;

// parmsdrive() & "\ZORVA97\SYSTEM\bupS.TXT".
std::string backupsettingspath();

// Sets lines 1 to 200 to 40 blanks each, lays the file's lines over them
// (a longer line cut after column 40), then writes them back. A file that
// cannot be read is left as it is; one that the rewrite would cut, or that
// is empty or cut off, is first kept as a damaged copy.
void readbackupsettings();
// Writes lines 1 to 200 as they stand. The file is rewritten only when its
// bytes would change, and never when it could not be read in this run.
// True when the file holds the lines afterwards.
bool writebackupsettings();

}  // namespace datafiles
