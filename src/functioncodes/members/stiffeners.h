#pragma once
// The stiffeners of a wall (STIF): where their ties sit zone by zone and
// the bend types of their ties and tie caps. Lengths are in the job's
// length unit.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"
#include "functioncodes/members/drilledpiers.h"

namespace functioncodes {

// The ties of one stiffener of the given height: zonecounts 1 (bottom),
// 2 (middle) and 3 (top) get the count of each zone, 0 for a zone without
// ties; elevations (element 0 unused) the height of each tie above the
// stiffener's foot, never above the height less 2 inches; elevationcount
// the count listed, at most maxgeneratedlines. The zones are normalised in
// the line: a bottom zone given by a count or a spacing alone spans the
// height, and the zones entered move down to fill the bottom and middle.
void stiffenergeometry(datafiles::Barline& line, int32_t& elevationcount, Zonecounts& zonecounts,
                       std::vector<double>& elevations, int32_t height);

// "T" and the tie type number (1, 2, 4, 6, 7, 8 or 10), or "S" and the
// stirrup type number (1 to 9), which wins; otherwise empty.
std::string stiffenertietype(const datafiles::Barline& line);
// The tie cap's bend type: 1 "T5", 2 "T9", 3 "2", 4 "1", 5 "T17", else empty.
std::string stiffenercaptype(const datafiles::Barline& line);

// A cap type choice 1 to 5 as its bend type, else an empty text.
std::string tiecaptype(int32_t choice);

}  // namespace functioncodes
