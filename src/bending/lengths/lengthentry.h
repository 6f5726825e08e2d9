#pragma once
// Short codes typed in place of a length, and small size helpers of the
// bar-line lengths.
//
// Wherever a bar length is typed (a bend dimension, a function-code
// parameter, the stock calculators) the user may type a lap code, a
// multiple of the bar diameter ("12D"), a number of inches ("-12I") or a
// hook angle ("/90", "S135"). expandlengthentry turns such a code into the
// length text of the job's length mode, from the size, coating and bend
// type of the line it belongs to; any other entry comes back unchanged for
// the caller's own length parsing.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace bending {

// The length text of a recognised code, else the entry unchanged. Lap
// codes count only with allowlaps on. Never reports.
std::string expandlengthentry(const std::string& entry, const datafiles::Barline& line, int16_t allowlaps);

// The index 1-12 of a size in the alternate size list, 0 when the set is
// off or the text is blank. An exact name wins; otherwise the last entry
// whose number exceeds the text's size number.
int32_t metricsizeindex(const std::string& sizetext);

// Whole feet of a length: quarter inches / 48 rounded (halves to even)
// when imperial; millimetres as quarter inches, whole feet dropped of any
// remainder, plus 1.
int32_t lengthtofeet(int32_t length, int16_t imperial);

// The alternate sizes used with imperial lengths (and no variant 101/102).
int16_t issoftmetric();

// Makes the line bend type 17: D takes G, C takes B, B takes A; A and G
// become 0.
void converttotype17(datafiles::Barline& line);

}  // namespace bending
