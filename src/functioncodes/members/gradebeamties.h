#pragma once
// Where the ties of a grade beam's span sit, and the bend types of a
// beam's ties and tie caps. Lengths are in the job's length unit.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// Tie counts by group, 1 to 7: 1 over the left support, 2 outer left,
// 3 next left, 4 remaining, 5 next right, 6 outer right, 7 over the right
// support.
using Beamtiegroups = std::array<int32_t, 8>;

// At most this many positions are listed; the group counts are counted in
// full.
inline constexpr int32_t maxbeamtiepositions = 32767;

// Lays out the ties of span z of a beam of n spans: groups gets every
// group's count, positions (element 0 unused) each tie's distance from the
// outer end of the span's left support, positioncount the count listed.
// A beam of several spans without support ties gets one tie over each left
// support: input 42 of the line becomes 1. With draw, the last span's
// positions are measured from the beam's right end.
void gradebeamgeometry(int16_t draw, int32_t& z, int32_t& n, datafiles::Barline& line, int32_t& positioncount,
                       Beamtiegroups& groups, std::vector<double>& positions);

// "T" and input 47 when it is 1, 4, 6, 7, 8 or 10; "S" and input 48, which
// wins, when that is 1 to 9; otherwise empty (the tie routine's T2).
std::string beamtietypeb(const datafiles::Barline& line);
// Input 46: 1 "T5", 2 "T9", 3 "2", 4 "1", 5 "T17", else empty.
std::string beamcaptypeb(const datafiles::Barline& line);

}  // namespace functioncodes
