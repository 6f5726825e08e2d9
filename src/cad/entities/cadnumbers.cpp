/*
 * Compares coordinates within a margin and cuts drawing distances down to whole bar-list units,
 * imperial or metric by the setting in app state.
 */
#include "cad/entities/cadnumbers.h"

#include <cmath>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/state/state.h"

namespace cad {

bool nearlyequal(double a, double b) { return std::abs(b - a) < 0.000001; }

bool withintolerance(double a, double b, double tolerance) { return std::abs(b - a) < tolerance; }

int32_t lengthtounits(double value, bool wholeinches, bool roundmm) {
    if (!app::state().core.lengthmetric) {
        // A distance of 11.995 gives floor(12.005) * 4 = 48 here, but floor(47.98) = 47 on the
        // plain path.
        if (wholeinches && app::wholeinchoption()) return app::clng(std::floor(value + 0.01) * 4);
        return app::clng(std::floor(value * 4));
    }
    if (roundmm) value += 0.01;
    const int32_t millimetres = app::clng(std::floor(value));
    return roundmm ? app::rounddowntofive(millimetres) : millimetres;
}

int32_t lengthtounitsround(double value) { return lengthtounits(value, true, true); }

}  // namespace cad
