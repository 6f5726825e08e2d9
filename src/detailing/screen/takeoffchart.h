#pragma once
// The take-off chart of a job (the detailing screen's TakeOff button and
// the offer when a changed release is left): 78-column report pages of 25
// releases, the .DET weights, then the .DAT weights, then the totals.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/records/records.h"

namespace detailing {

// The whole number of a silent weight text ("  1,234 lbs ", "1,234 KG"):
// its unit and commas removed; 0 below 1.
int32_t takeoffweight(const std::string& weighttext);
// The report text of a job's releases (in order) with their .DET and .DAT
// weights; a release with neither is not listed.
std::string takeoffchartreport(const datafiles::Jobrecord& job, const std::vector<datafiles::Releaserecord>& list,
                               const std::vector<std::pair<int32_t, int32_t>>& weights);

// Shows a report file in the text viewer, modally, under the title.
void showreportfile(const std::string& filename, const std::string& title);
// Writes the report to the report file, then shows and prints it under the
// title; a file that cannot be written is said so, and nothing shown. The
// cursor is normal again once the write is over.
void publishreport(const std::string& report, const std::string& title);

}  // namespace detailing
