// The detailing list printout's sections that print nothing yet: the
// sorted ranges, the questions, the totals, the page headers and footers,
// and the least row of a line (its index).
#include <string>

#include "app/numbers.h"
#include "app/state.h"
#include "printing/detailinglist.h"
#include "printing/detailinglistprint.h"

namespace printing {

void Detailinglistprintout::sortaccumulateranges() {}
void Detailinglistprintout::resetweighttable() {}
void Detailinglistprintout::askkindquestions() {}
void Detailinglistprintout::askplacementquestions() {}
void Detailinglistprintout::computetotals() {}
void Detailinglistprintout::printtotalsoutput() {}
void Detailinglistprintout::askpageonetotals() {}
void Detailinglistprintout::printtagpages() {}
void Detailinglistprintout::computelinevalues() {}
void Detailinglistprintout::printpageheader() {}
void Detailinglistprintout::printcolumnheadings() {}
void Detailinglistprintout::printpagefooter() {}

void Detailinglistprintout::printbarlinerow() {
    app::PrintingState& p = app::state().printing;
    rowat = static_cast<int32_t>(app::roundhalfeven(p.dlrow)) + 2 + 2 * p.dlrowcount;
    std::string text = std::to_string(lineindex);
    int16_t left = 0;
    dlprintxy(text, 2, rowat, left);
    ++p.dlrowcount;
}

}  // namespace printing
