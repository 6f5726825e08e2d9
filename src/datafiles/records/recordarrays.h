#pragma once
// Small routines every screen that holds a record file in memory shares:
// the blank tests of job and release records, the number of used records
// at the front of an array of bar lines, jobs or releases, the name of the
// program mode, and the free space of a drive.
//
// Record arrays are indexed from 1 (element 0 unused, app/language/arrays.h) and may
// end with blank records, since record files never get shorter: callers
// work with the used count, not the upper bound. Blank records between used
// ones do not end the count.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace datafiles {

// True when Jobnumber is blank.
bool jobisblank(const Jobrecord& job);
// True when both Releasenumber and relno8 are blank.
bool releaseisblank(const Releaserecord& release);

// The highest index whose line is not blank, 0 when none.
int32_t lastusedline(const std::vector<Barline>& lines);
int16_t lastusedjob(const std::vector<Jobrecord>& jobs);
int16_t lastusedrelease(const std::vector<Releaserecord>& releases);

// "Barlisting", "Detailing" or "Estimating" for the first mode flag that
// is on, in that order; empty when none is.
std::string programmodename();

// Free bytes of the drive named by the path's first character; 0 for an
// empty path. On a failure (no such drive) failed is set and the result is
// 0; otherwise failed is left as given.
int64_t diskfreespace(const std::string& path, bool& failed);

}  // namespace datafiles
