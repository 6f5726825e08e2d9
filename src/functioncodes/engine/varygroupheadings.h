#pragma once
// The heading the bar list printouts print before a group of varying bars:
// whether a line opens a group, and the text that heads it. The lines are
// indexed from 1 (element 0 unused); nothing is changed.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// Line i has a vary-group number and the line before it (if any) another.
bool startsvarygroup(const std::vector<datafiles::Barline>& lines, int32_t i);
// "VARY GROUP FOLLOWS" for an unmarked line i, else "VARY GROUP first TO
// last" over the lines after i that share its vary-group number and its
// size/grade.
std::string varygrouptext(const std::vector<datafiles::Barline>& lines, int32_t i);

}  // namespace functioncodes
