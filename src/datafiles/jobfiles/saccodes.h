#pragma once
// SAC-code lists: the bid-item codes that estimates and production are
// compared by, one code a line (perhaps with a description after it), in
// datadrive & "\ZORVA97\DATA\ESTIMATE\": "SACCODES.TXT" (the default),
// "SACCODES.C" & company index (a company's jobs) and
// "SACCODES-" & job number & ".txt" (one job). The program only reads them.
#include <cstdint>
#include <string>
#include <vector>

namespace datafiles {

// datadrive & "\ZORVA97\DATA\ESTIMATE\".
std::string saccodefolder();

// Re-creates codes (indices from 1, element 0 unused) and fills it from the
// company's list when the index is not 0 and that file exists, else from
// the named job's list when the index is 0 and that file exists, else from
// SACCODES.TXT. Each line is trimmed, every "," between quotes and every
// other double quote become a blank, and it is upper-cased and trimmed
// again; blank lines are skipped. The list always holds at least one
// entry: a single empty one when nothing was read.
void loadsaccodes(int16_t companyindex, const std::string& name, std::vector<std::string>& codes);

}  // namespace datafiles
