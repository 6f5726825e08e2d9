#pragma once
// How a curved bar leaves the shop. An arc (types 9, 37, 9A) or a closed
// hoop (T3) higher than the largest bent-bar width cannot lie on the
// bending table: splitarcbar offers to make it several equal type 9 arcs
// joined by laps, the quantity multiplied by the number of pieces; a hoop
// longer than a stock bar may instead become the lines of a DNUT function
// line. type9straight offers to ship a flat type 9 arc (large radius, long
// bar) as a straight bar of the same tag length, to be curved on site.
//
// All arithmetic of the split is in quarter inches; a metric line's
// lengths are converted on the way in and back on the way out.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace bending {

// ask: question the user (0 splits without asking). lap: -1 until a lap
// is chosen; the lap the user types is stored back. prefix leads the
// question. With dnutallowed a T3 hoop longer than its stock bar may be
// replaced: generated is then set to -1 and lines (element 0 unused) holds
// the lines that replace it. The line is always completed by the length
// recompute first, even when nothing else is done.
void splitarcbar(datafiles::Barline& line, const int16_t& ask, int32_t& lap, const std::string& prefix,
                 int16_t dnutallowed, int16_t& generated, std::vector<datafiles::Barline>& lines);

// A type 9 arc whose radius and tag length reach the minimums of its bar
// size becomes, after a Yes (or at once when ask is 0), a straight bar of
// the same tag length: no bend type, no dimensions, cut length 0 for the
// recompute to fill.
void type9straight(datafiles::Barline& line, const int16_t& ask, const std::string& prefix);

}  // namespace bending
