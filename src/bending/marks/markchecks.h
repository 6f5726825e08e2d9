#pragma once
// Checks that a mark names one bar across the open bar list.
//
// checkduplicatemarks compares every checked line with each other line of
// its mark (counts, multipliers and the F field never count) and asks about
// each difference: notes and cut lengths can be accepted for the rest of
// the scan, a real conflict can rename the checked line's mark "Changeme",
// and Cancel ends the scan. findmarkconflict asks nothing: it tells whether
// new lines reuse a listed mark for a different bend type or dimensions.
//
// checknewlinemark runs for a line just entered: when another line is the
// very same bar under another mark it offers that mark (turning the line
// around when it was entered from its other end); when a bent line still
// has no mark it offers the next mark (N or NN). Its "for the rest of this
// session" answers live in app::state().bending.markchecks.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace bending {

// Checks lines first to last against every line of the list; ignorenotes
// leaves the notes out of the comparison. Only marks are written.
void checkduplicatemarks(std::vector<datafiles::Barline>& list, int32_t first, int32_t last, bool ignorenotes);

// True, with text set to "<mark> on line <j>", at the first new line whose
// mark a list line carries with another bend type or other bend
// dimensions; list lines current - 2 to current are passed over. False,
// text untouched, when there is none.
bool findmarkconflict(const std::vector<datafiles::Barline>& newlines, const std::vector<datafiles::Barline>& list,
                      int32_t current, std::string& text);

// The new-line mark check of line index; changed is set (never cleared)
// when the line's mark was set. Throws platform::Error(errSubscript) for an
// index outside the list.
void checknewlinemark(int32_t index, std::vector<datafiles::Barline>& list, bool& changed);

}  // namespace bending
