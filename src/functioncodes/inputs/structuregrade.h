#pragma once
// A structure's non-standard steel grade given to the lines it generated:
// each material line's plain size ("5") becomes the material table's
// entry for that size in that grade ("5A60").
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// Every material line of lines (from element 1) takes the first short name
// of the table among size & grade, size & "G" & grade, "GR", "A" and "-";
// grade 40 may fall back to size & "G" when that entry's long name says
// 40. A grade "G60" that matches nothing is tried again as "60". Failing
// every form, the line takes the first entry of its bar size whose printed
// grade is the grade. A blank grade, and lines that are no material line,
// change nothing.
void applystructuregrade(const std::string& grade, std::vector<datafiles::Barline>& lines);

}  // namespace functioncodes
