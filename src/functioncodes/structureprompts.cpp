// The structure codes' captions and types. Until each code's own list is
// built here, its positions keep the "-" of an unused position (PANL's list
// is in panelparameters.cpp).
#include "functioncodes/promptlists.h"

namespace functioncodes {

void padpromptlabels(std::vector<std::string>& fpromptlabel) {
    for (std::size_t i = 1; i < fpromptlabel.size(); ++i) {
        std::string& label = fpromptlabel[i];
        label.resize(19, ' ');
        label += ": ";
    }
}

void beampromptssetup(std::vector<int16_t>& /*fpromptypex*/, std::vector<std::string>& /*fpromptlabel*/) {}
void colmpromptssetup(std::vector<int16_t>& /*fpromptypex*/, std::vector<std::string>& /*fpromptlabel*/) {}
void stifpromptssetup(std::vector<int16_t>& /*fpromptypex*/, std::vector<std::string>& /*fpromptlabel*/) {}

}  // namespace functioncodes
