#pragma once
// The one-line help texts the job master and releases screens show for the
// grid column being worked in. Each screen keeps a text array indexed by
// column code (0 to 50); these routines fill the codes that have a text and
// leave the rest as they are, so those columns show an empty prompt.
#include <string>
#include <vector>

namespace app {

// The job master screen's texts; codes 2 and 39 follow estimating mode as
// it is now. A code the array has no room for is skipped.
void jobfieldhelp(std::vector<std::string>& help);
// The releases screen's texts; code 15 names today's date (stored form) by
// platform::clock(). Throws platform::Error(errSubscript) at the first code
// the array has no room for, the codes before it filled.
void releasefieldhelp(std::vector<std::string>& help);

}  // namespace app
