#include "cad/picks/picklengths.h"

namespace cad {

double pickedlength(const std::shared_ptr<Pickentity>& entity) { return entity ? entity->length : 0.0; }

void qtycalcpickarea(int32_t& length, int32_t& width, bool& ok) {
    length = 0;
    width = 0;
    ok = false;
}

}  // namespace cad
