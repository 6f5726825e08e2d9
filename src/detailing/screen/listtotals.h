#pragma once
// The detailing screen's total-lines box and running weight, shown again
// after any change of the bar list's lines.

namespace detailing {

class CADfrmBarlst;

// The count and the weight as the list now stands; nothing asked, the
// focus left alone.
void showlisttotals(CADfrmBarlst& screen);

}  // namespace detailing
