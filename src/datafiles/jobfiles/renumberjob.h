#pragma once
// Giving a job a new job number: every file of the job on the data drive
// takes the new number in its name (release file, bar lists and their
// companions, notes, unit prices, bundling, macros, stock and laps), the
// release names and the bar-list headers take it too, and the release
// drawings are copied to their new names. The job master record itself is
// the caller's.
//
// A release name begins with its job number: 1234-1 of job 1234 becomes
// 5678-1 of job 5678. Only that leading job number changes in a name, a
// field or a path.
#include <string>
#include <vector>

namespace datafiles {

// Whether the job's release names can take the new job number: ok starts
// true and message empty. A new number over 8 characters is refused in
// both data sets; in detailing data, a named release that does not begin
// with the old number, or whose new name would pass 12 characters, is
// refused. A read failure goes to the caller.
void checkreleasename(bool estimating, const std::string& oldjob, const std::string& newjob, bool& ok,
                      std::string& message);

// Renames the job's files from the old job number to the new one (the
// estimating flag chooses the estimating data). Asks once whether order
// numbers equal to the old job number follow it. Failing steps are skipped;
// the paths that could not be renamed, copied or corrected come back, for
// the caller to tell the user.
std::vector<std::string> changejobnumber(bool estimating, const std::string& oldjob,
                                         const std::string& newjob);

// When the old file exists, it takes the new path, replacing any file
// there. False only when an existing old file could not be renamed (both
// files are then as they were); a missing old file leaves the new path
// alone.
bool renamefileover(const std::string& oldpath, const std::string& newpath);

// The text trimmed of NULs and blanks; over 8 characters, ".." and its
// last 6.
std::string fit8chars(const std::string& text);

}  // namespace datafiles
