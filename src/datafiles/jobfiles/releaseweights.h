#pragma once
// The weight totals kept in the open release's record, recomputed from its
// bar list file: the 20 x 4 table of whole pounds by bar size (rows) and
// shipped or unshipped, straight or bent (columns), with the light bent and
// epoxy totals beside it. A tagged line counts as shipped; row 17 counts
// accessory pieces and stays out of the total row 20.
//
// The release's totals are in pounds whatever the job's length unit, and
// an "RS_" release holds them negative, so that it lowers its job's totals.
#include <cstdint>

#include "bending/weights/weighttotals.h"
#include "datafiles/records/records.h"

namespace datafiles {

// Adds item's values of that kind into the row of table: column 1 shipped
// straight, 2 shipped bent, 3 unshipped straight, 4 unshipped bent, each
// cell rounded to whole pounds (halves to even). Nothing for row 0. A cell
// that would overflow raises errOverflow.
void addtotalsrow(const bending::Weighttotalsarray& totals, int32_t item, int row, int kind, WeightTotals& table);

// Fills the open release's totals, lightbenttotallbs, epoxytotallbs and
// epoxytotallbsshipp from its bar list file (in detailing mode the
// production ".DAT" file); a missing file gives zeros. On a failure the
// release is left as it was and the error goes to the caller.
void releaseweightsum();

}  // namespace datafiles
