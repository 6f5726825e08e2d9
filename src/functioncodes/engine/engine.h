#pragma once
// The function-code engine: a function line (its code and its inputs)
// expands into the bar lines that reinforce the structure it describes.
//
// The caller passes the generated-lines array with one blank element
// (element 0 unused); the first generated line fills element 1 and the
// array grows by one per line. When nothing is generated the array keeps
// its blank element. Every generated line is then recomputed and weighed;
// outside estimating mode the function line's quantity goes to 0 (its
// lines now carry the bars) and marks are cleared or set by the settings.
// A step that fails (an overflow, a division by 0, a bad subscript) is
// skipped and the expansion goes on, so bad inputs leave lines or values
// unset but never stop the program.
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// fcncomputecore with the lengths in the job's length unit.
void fcncompute(datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines, double& weight);
// Expands the function line into lines; weight gets the pounds of every
// element of the array afterwards, lengths read as quarter inches when
// lengthsimperial is true, else millimetres. The line's code is written back
// normalised ("rti" becomes "RTI ").
void fcncomputecore(datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines, double& weight,
                    bool lengthsimperial);

// Copies the key fields of source into lines[index] (fab, lab, ep, req,
// plusminus, times, szgr, relcode, estmult) and, with setquantity, the
// quantity into qty. An index outside the array changes nothing.
void fcnsetlinefields(std::vector<datafiles::Barline>& lines, int32_t index, const datafiles::Barline& source,
                      int32_t quantity, int16_t setquantity);

}  // namespace functioncodes
