#pragma once
// The extreme bars of a bar list, noted at the end of the printed bar lists
// and detailing lists so that the shop sees at a glance the longest bar,
// the widest bent bar and the highest arc.
//
// The long-bar length of a line is its overall dimension O for a bent bar
// (its largest dimension when O is 0, and an "FB" bar's tag length when
// all are 0) and its tag length for a straight one; spirals (SP, T99, SPS,
// SPR) are left out. Of equal values the first line wins, and values of 0
// or less never count. Each routine leaves the length mode as it found it.
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace bending {

// "Largest h (arc):  size ..." and "Widest Bent Bar:  Mark=...", either or
// both; empty when the list has neither. The lines' bend-type fields are
// upper-cased on the way (the width routine reads them so).
std::string widestbentbar(std::vector<datafiles::Barline>& lines, bool imperialsizes);
// The same leaving the lines as they are (the note reads the types in capitals).
std::string widestbentbar(const std::vector<datafiles::Barline>& lines, bool imperialsizes);

// "Long bar is:  size ..., type ..., <length>" and the stock weights note,
// with the length and size in the units the caller asks for.
std::string longbarcheck(const std::vector<datafiles::Barline>& lines, bool imperiallengths, bool imperialsizes,
                         const std::string& jobnumber, bool weightsflag);

// "Longest bar is:  size ..., type ..., <length>" and the stock weights note.
std::string longestbar(const std::vector<datafiles::Barline>& lines, const std::string& jobnumber,
                       bool weightsflag);

}  // namespace bending
