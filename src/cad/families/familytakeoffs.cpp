/*
 * Holds one shared, replaceable set of takeoff routines, built on first call.
 */
#include "cad/families/familytakeoffs.h"

namespace cad {

Familytakeoffs& familytakeoffs() {
    static Familytakeoffs routines;
    return routines;
}

}  // namespace cad
