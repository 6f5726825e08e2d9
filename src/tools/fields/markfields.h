#pragma once
// Marks of generated lines kept apart from the marks of other bars.
#include <vector>

#include "datafiles/records/records.h"

namespace tools {

// Just before generated lines (from element 1) join the bar list: a
// generated line whose mark (case and surrounding blanks ignored) is held
// by a line of a different bar, in the bar list or among the other
// generated lines, is renumbered: the conflicting mark's prefix (what stands
// before its trailing digits) and one more than the highest trailing number
// met in this call, which carries from line to line. Lines that differ
// only in quantity, note, REQ, F field, REL value and the like are the same
// bar and may share a mark. A new mark too long for 8 characters gives up
// prefix characters, never digits of its number, so the renumbering ends.
// Blank marks stay blank.
void copymarkfields(const std::vector<datafiles::Barline>& barlist, std::vector<datafiles::Barline>& generated);

}  // namespace tools
