// The detailing list printout's sections that print nothing yet: the
// weight table, the page footer, the 8.5x14 and 11x17 headers and the
// totals chart.
#include <string>

#include "printing/detailinglist.h"

namespace printing {

void Detailinglistprintout::resetweighttable() {}
void Detailinglistprintout::printpagefooter() {}
void Detailinglistprintout::printlegalheader() {}
void Detailinglistprintout::printtabloidheader() {}
void Detailinglistprintout::printtotalschart() {}

}  // namespace printing
