#pragma once
// The job tracker's log: a line for each record of the service (or of a
// file the tracker works from) that was refused, in the data drive's
// "\ZORVA97\DATA\JOBTRACKER\JTMLOG.TXT", so that what never arrived can
// be looked up after the run. Writing it never fails the caller.
#include <string>

namespace exchange {

std::string jtmlogpath();
// Adds one line: the clock's date and time, then the text.
void jtmlog(const std::string& text);

// A number (or any name from outside) makes a plain file name: not blank
// once NULs and blanks are trimmed, not "." or "..", and holding no folder
// separator, drive colon, wildcard, quote, angle bracket, bar or control
// character, so it names a file in the folder it is put in and nowhere else.
bool isplainfilename(const std::string& name);

// A job or release number names files (the release file, a bar list, a
// document copy) only when it is a plain file name. False, after a log
// line naming what and where it came from, otherwise.
bool jtmnameable(const std::string& number, const std::string& what, const std::string& from);

}  // namespace exchange
