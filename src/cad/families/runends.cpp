#include "cad/families/runends.h"

namespace cad {

void drawrunends(Runwork& /*run*/) {}

void drawrun3d(Runwork& /*run*/) {}

void runpieceline(Runwork& /*run*/, const Runpiece& /*piece*/) {}

}  // namespace cad
