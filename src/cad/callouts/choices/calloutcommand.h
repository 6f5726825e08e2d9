#pragma once
// What the callout command decides about a range of bar lines before it
// draws: whether a vary-group callout fits, the warning about many call
// numbers, the call numbers the lines get, the format recorded for them,
// and the lap schedule offered beside a bend schedule chart.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

// Every line of first to last (lines from 1) shares the first line's vary
// group, which is not 0.
bool varygroupcallout(const std::vector<datafiles::Barline>& lines, int32_t first, int32_t last);

// Asks once when the range changes call number more than 10 times. False
// (and calloutcancelled set) when the user cancels.
bool manycallnumberswarning(const std::vector<datafiles::Barline>& lines, int32_t first, int32_t last);

// The call numbers lines first to last would get: a line without one
// takes the highest so far plus 1, then each stretch from the first line
// or a function-code line up to the next function-code line takes the
// number of its first line. Element k is line first + k. False, with the
// user told, when a number would pass the last call number there is.
bool newcallnumbers(const std::vector<datafiles::Barline>& lines, int32_t first, int32_t last,
                    std::vector<int32_t>& numbers);

// The format, and what it was before: set for each call number of the
// range that has a drawn-items record. The returned pairs put it back.
std::vector<std::pair<int32_t, int16_t>> recordcalloutformat(const std::vector<datafiles::Barline>& lines,
                                                             int32_t first, int32_t last, int32_t format);
void restorecalloutformats(const std::vector<std::pair<int32_t, int16_t>>& saved);

// CAD preference line 126: "N" never, "Y" without asking, else asked.
bool lapscheduleoffered();
// One row per rebar size of the whole list, ascending, after a blank
// heading row (element 0 unused): the size as callouts write it and its
// lap. False and no rows when the list holds no rebar.
bool lapscheduletable(const std::vector<datafiles::Barline>& lines,
                      std::vector<std::array<std::string, 2>>& lapschedule);

}  // namespace cad
