// The detailing list printout's sections that print nothing yet: the
// weight table and the totals chart.
#include <string>

#include "printing/detailinglist.h"

namespace printing {

void Detailinglistprintout::resetweighttable() {}
void Detailinglistprintout::printtotalschart() {}

}  // namespace printing
