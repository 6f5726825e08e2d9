#pragma once
// Scrap on the weight totals: before a bar list's weight summary prints,
// its weights are raised by the scrap percentage (settings line 67) or by
// the per-size markup of markuppersize.txt, so the printed weights include
// scrap.
#include "bending/weights/weighttotals.h"

namespace printing {

// Raises every weight of the material rows in place (rounded down to a
// whole number) and recomputes the class totals and the total row; pieces,
// lines and feet are left alone. Nothing when the percentage is 0 or less
// or above 99. Tells the user the percentage in the timed display box.
void addscraptoweights(bending::Weighttotalsarray& totals);

}  // namespace printing
