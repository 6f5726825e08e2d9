#pragma once
// The function-code engine: a function line (its code and its inputs)
// expands into the bar lines that reinforce the structure it describes.
//
// The expansions of the single codes are not in the program yet: the
// engine generates no lines, and the array keeps its one blank element.
#include <cstdint>
#include <vector>

#include "datafiles/records.h"

namespace functioncodes {

// Expands the function line into lines (element 0 unused; the caller
// passes it with one blank element, which stays when nothing is
// generated); weight gets the pounds of the generated lines.
void fcncompute(datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines, double& weight);

// Copies the key fields of source into lines[index] (fab, lab, ep, req,
// plusminus, times, szgr, relcode, estmult) and, with setquantity, the
// quantity into qty. An index outside the array changes nothing.
void fcnsetlinefields(std::vector<datafiles::Barline>& lines, int32_t index, const datafiles::Barline& source,
                      int32_t quantity, int16_t setquantity);

}  // namespace functioncodes
