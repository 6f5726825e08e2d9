#pragma once
// The iron list heading of the bent-first placing list: the title from the
// release's first note and two framed rows that tell the placing crew the
// job, the comment codes, the structures, the dates and who it is tagged
// for; and the two lists those rows are made of.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace printing {

// Prints the heading: the title at the top, the first row at 2 x counter +
// 2 and the second two rows below. The counter ends one higher, row at the
// second row, colour black.
void printironlistheader(int32_t& colour, std::vector<datafiles::Barline>& lines, int32_t& counter, int32_t& row,
                         int32_t& rightcolumn);
// The distinct piece codes of the notes (the digits before their first
// dash), in order of first appearance, joined by ","; at most 50.
std::string commentcodelist(const std::vector<datafiles::Barline>& lines);
// The distinct first six characters of the structure names, the same way.
std::string structureprefixlist(const std::vector<datafiles::Barline>& lines);

}  // namespace printing
