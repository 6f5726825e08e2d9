// What the structure codes' prompt lists share. Each code's own captions
// and types are in panelparameters.cpp, footinginputs.cpp, pierinputs.cpp,
// beaminputs.cpp and columninputs.cpp.
#include "functioncodes/inputs/promptlists.h"

namespace functioncodes {

void padpromptlabels(std::vector<std::string>& fpromptlabel) {
    for (std::size_t i = 1; i < fpromptlabel.size(); ++i) {
        std::string& label = fpromptlabel[i];
        label.resize(19, ' ');
        label += ": ";
    }
}

}  // namespace functioncodes
