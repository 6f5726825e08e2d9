#pragma once
// One run of bars laid end to end over a length, as generated lines: the
// full stock bars joined by laps (or couplers, with a lap of 0) and the
// last, shorter piece, with the run's hooks on pieces that can carry them
// and the texts that tell the shop how the run goes together.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// The callers whose texts and quantities differ: their function-code
// index, and 0 for the footing-pad expansion.
inline constexpr int16_t runkindvary = 4;
inline constexpr int16_t runkindcirc = 6;
inline constexpr int16_t runkindbeam = 19;
inline constexpr int16_t runkinddrpr = 30;
inline constexpr int16_t runkindfcon = 32;

// Appends the lines of `runs` equal runs side by side at spacing (0 for
// none) to lines, raising count; each line copies workline's shared
// fields. position is VARY's run number, CIRC's bar line from the centre
// (1 nearest) or BEAM's layer (1 top, 2 bottom, 3 centre); multiplier is
// VARY's number of run lengths or DRPR's quantity factor. Angles are 90,
// 135 or 180 degrees. callertext heads the texts of BEAM, DRPR and FCON.
// An overflow is raised to the caller.
void fcnrunswithlaps(int16_t kind, int16_t position, int32_t multiplier, std::vector<datafiles::Barline>& lines,
                     int16_t& count, datafiles::Barline& workline, int32_t runlength, int32_t stocklength,
                     int32_t laplength, int32_t runs, int32_t spacing, int32_t starthook, int32_t endhook,
                     int32_t startangle, int32_t endangle, const std::string& callertext);

}  // namespace functioncodes
