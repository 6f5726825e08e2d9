// The structure codes' captions and types. Until each code's own list is
// built here, its positions keep the "-" of an unused position (the other
// codes' lists are in panelparameters.cpp, footinginputs.cpp, pierinputs.cpp
// and beaminputs.cpp).
#include "functioncodes/promptlists.h"

namespace functioncodes {

void padpromptlabels(std::vector<std::string>& fpromptlabel) {
    for (std::size_t i = 1; i < fpromptlabel.size(); ++i) {
        std::string& label = fpromptlabel[i];
        label.resize(19, ' ');
        label += ": ";
    }
}

void colmpromptssetup(std::vector<int16_t>& /*fpromptypex*/, std::vector<std::string>& /*fpromptlabel*/) {}

}  // namespace functioncodes
