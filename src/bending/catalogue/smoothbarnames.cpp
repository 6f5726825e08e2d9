/*
 * Clears the name table in the shared state and refills it from a fixed list of inch diameters.
 */
#include "bending/catalogue/smoothbarnames.h"

#include <string>

#include "app/state/state.h"

namespace bending {

void buildsmoothbarnames() {
    static const char* const diameters[] = {"1/4",   "3/8",   "1/2",   "5/8",   "3/4",  "7/8",
                                            "1",     "1 1/8", "1 1/4", "1 3/8", "1 1/2"};
    auto& names = app::state().bending.smoothbarnames;
    names = {};
    for (int n = 2; n <= 12; ++n) {
        names[n][1] = std::to_string(n) + "S";
        // The list starts at size 2, so n = 9 reads entry 7, 1 1/8.
        names[n][2] = std::string(diameters[n - 2]) + "\"";
    }
}

}  // namespace bending
