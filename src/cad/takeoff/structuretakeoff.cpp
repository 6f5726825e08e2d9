#include "cad/takeoff/structuretakeoff.h"

namespace cad {

void normalizebendtypes(std::vector<datafiles::Barline>& /*lines*/) {}

void rangstocklengths(const datafiles::Barline& /*fcnline*/, std::vector<datafiles::Barline>& /*lines*/) {}

}  // namespace cad
