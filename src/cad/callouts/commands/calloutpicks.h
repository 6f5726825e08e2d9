#pragma once
// From entities picked in the drawing to the bar lines behind them: each
// entity recorded for a callout (in the drawing extras, or as the main
// entity of a drawn item) leads to its call number, and each call number to
// the lines that carry it. The bend schedule, the copy of callouts, the F
// column and the selection report all go through here.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"
#include "platform/forms/forms.h"

namespace cad {

// The call numbers (1 or more) that the handles lead to through the open
// release's drawing extras and drawn items, ascending, each once. Handles
// compare trimmed of blanks and NULs, without regard to case; a blank handle
// leads nowhere.
std::vector<int32_t> callnumbersofhandles(const std::vector<std::string>& handles);

// The lines of the list (lines 1 on) carrying one of the call numbers, in
// ascending call number and, within one, in line order; the single 0 when
// none does.
std::vector<int32_t> linesofcallnumbers(const std::vector<datafiles::Barline>& list,
                                        const std::vector<int32_t>& callnos);

// Lets the user select entities in the drawing (the screen steps aside
// meanwhile) and sets linestoset (from element 1) to the lines behind the
// picked callouts, or to the single 0 when they lead to none, and callnos
// (when given) to their call numbers. Nothing picked leaves both as they
// were.
void zonscreenselectcalloutbarlines(platform::Form& screen, const std::vector<datafiles::Barline>& list,
                                    std::vector<int32_t>& linestoset, std::vector<int32_t>* callnos = nullptr);

}  // namespace cad
