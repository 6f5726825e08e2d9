#pragma once
// What the drilled pier's expansion shares: where its ties sit, the hooks
// of a group of ties by their bend type, and the coating of its lines.
// Lengths are in the job's length unit.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// Tie counts by zone, 1 to 7: 2 bottom, 4 middle, 6 top, 7 cap.
using Zonecounts = std::array<int32_t, 8>;

// At most this many elevations are listed; the zone counts are always
// counted in full.
inline constexpr int32_t maxpierelevations = 100000;

// The ties of the DRPR line zone by zone: zonecounts (passed zeroed) gets
// the count of each zone, elevations (element 0 unused) the height of each
// tie above the pier bottom, elevationcount the count listed. A zone with
// no spacing lends the middle one its spacing; without a middle spacing
// there are no ties. A missing bottom or top zone still has its end tie,
// counted with the middle; a top zone at the middle spacing is counted
// with it. A spiral's cap turns are listed only with wantspiral.
void drilledpiergeometry(const datafiles::Barline& line, int32_t& elevationcount, Zonecounts& zonecounts,
                         std::vector<double>& elevations, bool wantspiral);

// The standard hook (and, for T6, T8 and T3A, the second hook) of a tie
// of the bend type in the bar size of line's size/grade; other types keep
// the hooks given.
void tiehookdims(double& hook, double& secondhook, const std::string& tietype, const datafiles::Barline& line);

// A coated function line's coating code goes to every line with bars.
void copycoatingcode(const datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines);

}  // namespace functioncodes
