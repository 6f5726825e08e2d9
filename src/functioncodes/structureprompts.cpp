// The structure codes' captions and types. Until each code's own list is
// built here, its positions keep the "-" of an unused position.
#include "functioncodes/promptlists.h"

namespace functioncodes {

void beampromptssetup(std::vector<int16_t>& /*fpromptypex*/, std::vector<std::string>& /*fpromptlabel*/) {}
void panlpromptssetup(std::vector<int16_t>& /*fpromptypex*/, std::vector<std::string>& /*fpromptlabel*/,
                      bool /*zoneson*/) {}
void panlmorepromptssetup(std::vector<std::string>& fpromptlabel, bool zoneson) {
    static const char* const openings[] = {"#5 Opg. Width      : ", "#5 Opg. Height     : ", "#5 Dist from LEFT  : ",
                                           "#5 Dist from Botm  : ", "#6 Opg. Width      : ", "#6 Opg. Height     : ",
                                           "#6 Dist from RIGHT : ", "#6 Dist from Botm  : "};
    static const char* const zones[] = {"#1 ZONE WIDTH      : ", "Zone Dist from LEFT: ", "#2 ZONE WIDTH      : ",
                                        "Zone Dist from LEFT: ", "#3 ZONE WIDTH      : ", "Zone Dist from LEFT: ",
                                        "#4 ZONE WIDTH      : ", "Zone Dist from LEFT: "};
    for (std::size_t k = 0; k < 8; ++k) fpromptlabel.at(63 + k) = zoneson ? zones[k] : openings[k];
}
void drprpromptssetup(std::vector<int16_t>& /*fpromptypex*/, std::vector<std::string>& /*fpromptlabel*/) {}
void colmpromptssetup(std::vector<int16_t>& /*fpromptypex*/, std::vector<std::string>& /*fpromptlabel*/) {}
void fconpromptssetup(std::vector<int16_t>& /*fpromptypex*/, std::vector<std::string>& /*fpromptlabel*/) {}
void stifpromptssetup(std::vector<int16_t>& /*fpromptypex*/, std::vector<std::string>& /*fpromptlabel*/) {}
void fpadpromptssetup(std::vector<int16_t>& /*fpromptypex*/, std::vector<std::string>& /*fpromptlabel*/) {}

}  // namespace functioncodes
