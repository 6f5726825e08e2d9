#pragma once
// Lap codes: a short text typed where a length is expected that names a
// lap splice (tension class A or B, top or other bars, or compression), and
// the lap-splice length such a code stands for at a bar size.
//
// The lap-code grammar and the splice tables are not in the program yet:
// no text is a lap code, so every entry is read as a length.
#include <cstdint>
#include <string>

#include "datafiles/records.h"

namespace bending {

// True when the text is a complete lap code.
bool parselapcode(const std::string& entry);
// The lap-splice length of the code at the bar size, in the job's length
// unit (epoxy-coated laps with the flag); 0 when the code has no value.
int32_t laplength(const std::string& entry, const datafiles::Barline& line, int16_t size, bool epoxy);

}  // namespace bending
