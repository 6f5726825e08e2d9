#pragma once
// Macro files: named length formulas that bar lines call by a short id.
// One shared file "DEFAULT" and, optionally, one per job named by its job
// number, in datadrive & "\ZORVA97\DATA\MACROS\", no extension. Line i is
// entry i of state().datafiles.macroformulas (1 to 900), 100 columns:
// description 1-40, formula 41-80, id 81-83, blanks 84-100. A file holds
// the entries up to the last one with a formula. No routine here shows a
// message.
#include <cstdint>
#include <string>

namespace datafiles {

constexpr int32_t macroentries = 900;
constexpr std::size_t macrowidth = 100;

// datadrive & "\ZORVA97\DATA\MACROS\" (the folder is not made).
std::string macrofilefolder();

// Fills macroformulas (entries 1 to 900, each exactly 100 characters) from
// the job's macro file, or "DEFAULT" when the job number is blank or the
// job has no file, and sets macrofolder to the file's name. Only a missing
// "DEFAULT" is written (900 blank entries), and not in a read-only run: a
// load never rewrites an existing file.
void loadmacrofile(const std::string& jobnumber);
// The number of entries a file holds: the last entry whose formula
// (columns 41-80) is not blank, or 900 when none has a formula.
int32_t macrolist();
// Writes entries 1 to macrolist() to the macro folder under the last name
// part of filename, trimmed and upper-cased (the folder is made when
// missing). True when the file was written; false for a blank name or a
// failed write, the old file then unchanged.
bool writemacrofile(const std::string& filename);

// Writes the empty "DEFAULT" file of a fresh installation (900 blank
// entries) when it is missing. True when it was written; an existing file
// is never touched. A failure goes to the caller (platform::Error).
bool writedefaultmacrofile();

}  // namespace datafiles
