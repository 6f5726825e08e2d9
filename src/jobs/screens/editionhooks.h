#pragma once
// Commands this edition does not offer, and the hooks other editions fill
// in: here they return at once and change nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace jobs {

// The alert sound and "This command is not available in DorozAZU mode";
// the command number is not used.
void commandnotavailable(int16_t command);
// End of the job master screen's opening.
void editionhook3();
// The estimating list printout.
void editionhook5();
// The job weight report, after its weight totals.
void editionhook6();
// The estimating list printout; the arguments are left as they are.
void editionhook7(std::string& text, double& number, std::vector<int16_t>& integers,
                  std::vector<std::string>& texts);

}  // namespace jobs
