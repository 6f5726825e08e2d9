// The detailing list printout's sections that print nothing yet: the
// weight table.
#include <string>

#include "printing/detailinglist/detailinglist.h"

namespace printing {

void Detailinglistprintout::resetweighttable() {}

}  // namespace printing
