#include "cad/picks/pointpicks.h"

#include <cmath>

#include "app/language/conversions.h"
#include "app/state/state.h"
#include "platform/drawing/drawingview.h"
#include "platform/files/error.h"

namespace cad {

namespace {

void pick(double& x, double& y, bool& ok, const std::string& prompt, const platform::Point3* base) {
    ok = false;
    platform::skipfailure([&] {
        const platform::Point3 p = platform::pickpoint(prompt, base);
        x = p.x;
        y = p.y;
        ok = true;
    });
}

}  // namespace

void pickpoint(double& x, double& y, bool& ok, const std::string& prompt) { pick(x, y, ok, prompt, nullptr); }

void pickpointfrom(double& x, double& y, bool& ok, const std::string& prompt, double basex, double basey) {
    const platform::Point3 base{basex, basey, 0};
    pick(x, y, ok, prompt, &base);
}

void pickpointsforlength(int32_t& length, bool& ok) {
    length = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    pickpoint(x1, y1, ok, "Pick the First of your 2 points");
    if (!ok) return;
    pickpointfrom(x2, y2, ok, "Pick the Second of your 2 points", x1, y1);
    if (!ok) return;
    const double distance = std::hypot(x2 - x1, y2 - y1);
    const auto& s = app::state();
    if (!s.core.lengthmetric) {
        length = static_cast<int32_t>(s.settings.wholeinchrounding ? std::floor(distance + 0.01) * 4
                                                                    : std::floor(distance * 4));
        return;
    }
    length = app::rounddowntofive(static_cast<int32_t>(std::floor(distance + 0.01)));
}

}  // namespace cad
