#pragma once
// The jobs the job reports offer on the job selection screen: the offered
// list built from the job master's job array, the picks and options kept
// for the run, and the screen shown for picking.
#include <vector>

#include "datafiles/records/records.h"

namespace app {

// Rebuilds prodjobs from the jobs with a number (index 1 up), unless none
// has one; clears prodcancelled; on the first use of the run sets the
// picks and options to their defaults.
void prepareprodjobs(const std::vector<datafiles::Jobrecord>& jobs);
// Shows the job selection screen in job-selection mode for the jobs (job
// line n at index n). The caller tests prodcancelled and reads prodlist2.
void pickreportjobs(const std::vector<datafiles::Jobrecord>& jobs);
// True when the job number is one of the picks of prodlist2.
bool isjobpicked(const std::string& jobnumber);

}  // namespace app
