#include "printing/everyrelease.h"

namespace printing {

void printbarlistforeveryrelease(Releaselistparam& /*param*/, std::string& /*jobnumber*/) {}

}  // namespace printing
