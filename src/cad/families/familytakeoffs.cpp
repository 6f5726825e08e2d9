#include "cad/families/familytakeoffs.h"

namespace cad {

void beamtakeoff(int32_t, std::vector<datafiles::Barline>&, int32_t, double, const Pickentity&, datafiles::Barline&) {}
void fcontakeoff(int32_t, std::vector<datafiles::Barline>&, int32_t, double, const Pickentity&, datafiles::Barline&) {}
void drprtakeoff(int32_t, double, const Pickentity&, datafiles::Barline&) {}

Familytakeoffs& familytakeoffs() {
    static Familytakeoffs routines;
    return routines;
}

}  // namespace cad
