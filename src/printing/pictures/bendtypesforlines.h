#pragma once
// The bend-type sheets after a printout: the bend types the printed lines
// use, handed to the bend-type sheet screen to print.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace printing {

// With printflag on, the sheets of the bend types of lines first to last
// (from 1), titled by header, in copies, on the 11x17 or 8.5x14 sheet when
// those flags are on; nothing when no line names a bend type (unless
// settings line 517 asks for the sheet all the same) or the flag is off.
void printbendtypesforlines(int16_t printflag, const std::vector<datafiles::Barline>& lines, int32_t first,
                            int32_t last, const std::string& header, int16_t copies, int16_t tabloid,
                            int16_t legal);

}  // namespace printing
