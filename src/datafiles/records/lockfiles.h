#pragma once
// The lock files that keep the stations sharing one data drive apart:
//   - the job-master modify permission, one per data set ("JOBMAS.LOC",
//     "EJOBMAS.LOC" in the data folder), asked for only when settings line
//     73 turns the multi-user setting on;
//   - the job-in-use lock, one per job and data set ("<job>.LOC" in REL\ or,
//     for estimating jobs, ESTIMATE\).
// A lock is held while its file is there. It is taken by creating the file
// exclusively as a copy of the station lock text (misc folder
// "lockfile.txt"), so that of two stations taking it at once exactly one
// gets it, and given up by deleting the file. Nothing in the file is read.
//
// With the SQL mirror active the job-master permission is a row of the
// mirror's lock table instead; job-in-use locks are always files.
//
// A lock held by someone else is not a failure: taking it returns false
// quietly, and callers test first (isjoblocked, isfolderlocked). Any other
// failure (a read-only data folder, a missing folder) is retried, then the
// user is told why and the call returns false.
#include <string>

namespace datafiles {

// The station lock text laid down when "lockfile.txt" is missing.
std::string defaultlockfiletext();

// The job-master lock of the current data set, upper-cased.
std::string joblockpath();
// True when the job-master permission is held by anyone (this station
// included). With the SQL mirror, the mirror's test, which also fills in
// the holder and the time it was taken; otherwise both are left as given.
bool isjoblocked(std::string& holder, std::string& since);
// Takes (take) or gives up the job-master permission. True when the call
// took the lock, or when the lock is gone after giving it up; false when
// someone else holds it or the step failed (the user has been told).
// With the SQL mirror, the mirror's take or give-up; true.
bool setjoblock(bool take);

// The job-in-use lock of a job number (NULs and blanks trimmed) in the
// current data set, upper-cased.
std::string folderlockpath(const std::string& jobnumber);
// True when that lock file is there.
bool isfolderlocked(const std::string& jobnumber);
// Takes or gives up the job-in-use lock; the result as for setjoblock.
bool setlockfile(bool take, const std::string& jobnumber);
// True when the last take on this thread returned false because someone
// else held the lock file, not because the step failed: a lock seen free
// right after was given up meanwhile, and waiting on it may still get it.
bool locktakefoundheld();

// Once per "Y" in settings line 74 (and only with settings line 73 on):
// sets line 74 back to "N" and saves the settings, then removes both
// job-master lock files and every job-in-use lock of both data sets.
// Failing steps are skipped; the mirror's lock table is not touched.
void clearalllocks();

}  // namespace datafiles
