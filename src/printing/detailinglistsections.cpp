// The detailing list printout's sections that print nothing yet: the
// sorted ranges, the questions, the lines and pages, the totals.
#include "printing/detailinglist.h"

namespace printing {

void Detailinglistprintout::sortaccumulateranges() {}
void Detailinglistprintout::resetweighttable() {}
void Detailinglistprintout::askkindquestions() {}
void Detailinglistprintout::askplacementquestions() {}
void Detailinglistprintout::computetotals() {}
void Detailinglistprintout::printtotalsoutput() {}
void Detailinglistprintout::pageend() {}
void Detailinglistprintout::askpageonetotals() {}
void Detailinglistprintout::lineloop() {}
void Detailinglistprintout::printtagpages() {}
void Detailinglistprintout::printlastpagenumber() {}

}  // namespace printing
