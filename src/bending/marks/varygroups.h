#pragma once
// Two numbers tie bar lines together. A VARY group number marks a run of
// lines forming one varying-bar group (0: none; the value is only an
// identity, 1 to 1,000,000, drawn at random); a function group number marks
// every line generated from one function line.
//
// A new VARY number is never one that a line outside the run already
// carries, so two groups can never merge by chance.
#include <cstdint>
#include <functional>
#include <vector>

#include "datafiles/records/records.h"

namespace bending {

// Gives lines first..last one new VARY number, or 0 with clear. Line
// numbers outside the array are skipped; nothing happens when last is
// below first.
void setvarygroup(std::vector<datafiles::Barline>& lines, int32_t first, int32_t last, bool clear);
// Every VARY group is one unbroken run of lines; anyvary tells whether any
// line has a group.
bool varygroupsintact(const std::vector<datafiles::Barline>& lines, bool& anyvary);
// The largest function group of lines 1..n, 0 when none is above 0.
int32_t highestfunctiongroup(const std::vector<datafiles::Barline>& lines);

// The highest function group number there can be: the field is 16 bits.
inline constexpr int32_t lastfunctiongroup = 32767;
// Numbers for new function groups joining lines: group k is meant to be
// the list's highest + wanted[k]. Where that would pass lastfunctiongroup
// (or is no number above the highest, or was given already) it gets the
// lowest number that no line of the list carries and no other new group
// was given. False, with numbers empty, when too few numbers are free;
// a new number is never a wrapped or duplicate one.
bool newfunctiongroups(const std::vector<datafiles::Barline>& lines, const std::vector<int32_t>& wanted,
                       std::vector<int16_t>& numbers);
// Tells the user that the list has no function group numbers left for
// needed new groups ("No more function group numbers: ...").
void nofunctiongroupsleft(const std::vector<datafiles::Barline>& lines, int32_t needed);

// The source of the VARY numbers' draws: values in [0, 1). Tests fix it;
// an empty function restores the clock-seeded generator.
void setvaryrandomsource(std::function<double()> source);
// A new VARY number, 1 to 1,000,000, from that source.
int32_t drawvarynumber();

}  // namespace bending
