// The detailing list printout's sections that print nothing yet: the
// sorted ranges, the questions, the layouts' own headers and the sheet
// footers, the totals chart, the bent-first cells and the text copy's lines.
#include <string>

#include "printing/detailinglist.h"

namespace printing {

void Detailinglistprintout::sortaccumulateranges() {}
void Detailinglistprintout::resetweighttable() {}
void Detailinglistprintout::printtagpages() {}
void Detailinglistprintout::printpagefooter() {}
void Detailinglistprintout::bentfirstcells() {}
void Detailinglistprintout::printlegalheader() {}
void Detailinglistprintout::printtabloidheader() {}
void Detailinglistprintout::printbentfirstheader() {}
void Detailinglistprintout::printtotalschart() {}

}  // namespace printing
