#pragma once
// Work on a finished weight-totals array: negating it, adding one into
// another, and the two averages of its rebar (weight per foot and bar
// size); beside them the production report's stock-length count lookup.
// The line counts (kind 0) are never negated nor added.
#include <cstdint>

#include "bending/weights/weighttotals.h"
#include "datafiles/jobfiles/bundling.h"

namespace bending {

void negateweighttotals(Weighttotalsarray& totals);
// Adds (add true) or subtracts every value of source into the same element
// of target. A nonzero value outside target's bounds raises errSubscript
// before anything is changed.
void addweighttotals(const Weighttotalsarray& source, Weighttotalsarray& target, bool add);
void addintoweighttotals(const Weighttotalsarray& source, Weighttotalsarray& target);

// The grand-total weight over the feet of the rebar items (each item's
// weight over its pounds per foot), at that coating position; 0 when no
// rebar has a weight per foot.
double totalsbysize(const Weighttotalsarray& totals, int32_t coating);
// The bar size number of the rebar averaged by weight, over the grand-total
// weight (mesh and accessories weigh in there too).
double totalsbysizeclass(const Weighttotalsarray& totals, int32_t coating);

// The count of the table row's first slot whose stock length is length
// (at most 32000); 0 unless kind is 1, length at least 1 and row 2 to 18.
int32_t prodreportcell(int32_t kind, int32_t row, int32_t length, const datafiles::Stocklengthpairs& table);

}  // namespace bending
