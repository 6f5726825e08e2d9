#pragma once
// The placement and detailing list family of a release: the portrait and
// landscape placing lists, the 11x17 and 8.5x14 sheets, the cut sheet and
// shipping list, the bending details, the label list and the varying
// straight bars list, with their totals and the text copy detlist.TXT.
// darlstsu is its one entry (the printout itself: detailinglist.h).
#include <cstdint>
#include <string>
#include <vector>

#include "app/language/variant.h"
#include "datafiles/records/records.h"

namespace printing {

// Prints the lines (from 1; only read) with the release's header texts.
// tfbendingdetailsnoask: the bending details without the printout's
// questions (the "Bent" button).
void darlstsu(std::vector<datafiles::Barline>& lines, const app::Variant& sparevalue, std::string& jobnumber,
              std::string& releasenumber, std::string& customer, std::string& jobname, std::string& materialusage,
              std::string& drawingnumber, std::string& sparetext1, std::string& sparetext2,
              std::string& materialcode, std::string& grade, int16_t tfbendingdetailsnoask);

}  // namespace printing
