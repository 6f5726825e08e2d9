#include "cad/structurepick.h"

namespace cad {

void pickstructure(std::vector<datafiles::Barline>& /*lines*/, platform::Form& /*screen*/, int32_t /*index*/,
                   const std::string& /*text*/, bool /*draw*/, bool /*flag*/, const std::string& /*text2*/) {}

}  // namespace cad
