// The structure codes' captions and types. Until each code's own list is
// built here, its positions keep the "-" of an unused position (PANL's list
// is in panelparameters.cpp).
#include "functioncodes/promptlists.h"

namespace functioncodes {

void beampromptssetup(std::vector<int16_t>& /*fpromptypex*/, std::vector<std::string>& /*fpromptlabel*/) {}
void drprpromptssetup(std::vector<int16_t>& /*fpromptypex*/, std::vector<std::string>& /*fpromptlabel*/) {}
void colmpromptssetup(std::vector<int16_t>& /*fpromptypex*/, std::vector<std::string>& /*fpromptlabel*/) {}
void stifpromptssetup(std::vector<int16_t>& /*fpromptypex*/, std::vector<std::string>& /*fpromptlabel*/) {}

}  // namespace functioncodes
