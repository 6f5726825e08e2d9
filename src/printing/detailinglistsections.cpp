// The detailing list printout's sections that print nothing yet: the
// sorted ranges, the questions, the totals, the page headers and footers,
// the bent-first cells and the text copy's lines.
#include <string>

#include "printing/detailinglist.h"

namespace printing {

void Detailinglistprintout::sortaccumulateranges() {}
void Detailinglistprintout::resetweighttable() {}
void Detailinglistprintout::askkindquestions() {}
void Detailinglistprintout::askplacementquestions() {}
void Detailinglistprintout::computetotals() {}
void Detailinglistprintout::printtotalsoutput() {}
void Detailinglistprintout::askpageonetotals() {}
void Detailinglistprintout::printtagpages() {}
void Detailinglistprintout::printpageheader() {}
void Detailinglistprintout::printcolumnheadings() {}
void Detailinglistprintout::printpagefooter() {}
void Detailinglistprintout::bentfirstcells() {}
void Detailinglistprintout::detlistline(std::string&, int32_t, bool) {}

}  // namespace printing
