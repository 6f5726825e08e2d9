#pragma once
// The job totals update after a release is deleted: the current job's
// weight totals become the sums of its releases' totals (estimate releases
// left out) and are written back into the job master under the job-master
// modify permission, or queued in the update file when another station
// holds it (or takes it between this station's test and its take); the
// changed job then goes to the job tracker. Without the permission nothing
// is written to the job master, and only a lock this update took is
// removed. With it, the queue is merged before the job's own record is
// written, so that the newest totals are the ones that stay.
//
// The queue and its merge follow the data set: "JOBMAS.UPD" for production
// and detailing, "EJOBMAS.UPD" in estimating mode, so that estimate and
// production jobs never land in each other's job master.
#include <vector>

#include "datafiles/records/records.h"

namespace datafiles {

// Recomputes the current job's totals from its release file and writes
// them (see above). Nothing for a blank job number. A step that fails goes
// to the caller (platform::Error), with the permission given up when this
// call took it.
void updatejobtotals();

// Sets the current job's 80 totals to the sums of the releases' totals
// (releases from 1); a release whose release part is an estimate ("EST")
// is skipped. A cell whose sum would overflow keeps its value before that
// addition.
void sumreleasetotals(const std::vector<Releaserecord>& releases);

// Adds the job record at the end of the update queue ("JOBMAS.UPD" with
// the production flag, else "EJOBMAS.UPD").
void queuejobupdate(const Jobrecord& job, bool productionflag);

}  // namespace datafiles
