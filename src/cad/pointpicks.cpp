/*
 * Hands out queued points and turns two of them into a length. Every pick goes through pickpoint,
 * which logs the prompt and takes one answer from a single shared object; the other functions
 * build on it and stop at the first miss.
 */
#include "cad/pointpicks.h"

#include <cmath>

#include "app/conversions.h"
#include "app/state.h"

namespace cad {

Pointpicks& pointpicks() {
    static Pointpicks picks;
    return picks;
}

void pickpoint(double& x, double& y, bool& ok, const std::string& prompt) {
    Pointpicks& p = pointpicks();
    p.prompts.push_back(prompt);
    // Runs before the queue is looked at, so the callback can still supply the answer to this very
    // pick.
    if (p.onpick) p.onpick();
    ok = false;
    if (p.answers.empty()) return;
    const auto answer = p.answers.front();
    p.answers.pop_front();
    // An empty answer is a miss but has been taken off the queue; x and y keep their values.
    if (!answer) return;
    x = answer->first;
    y = answer->second;
    ok = true;
}

void pickpointfrom(double& x, double& y, bool& ok, const std::string& prompt, double basex, double basey) {
    pointpicks().basepoints.emplace_back(basex, basey);
    pickpoint(x, y, ok, prompt);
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
        // A distance of 10.6 gives 10 * 4 = 40 with whole-inch rounding, else floor(42.4) = 42.
        // The 0.01 lets 9.995 count as 10.
        length = static_cast<int32_t>(s.settings.wholeinchrounding ? std::floor(distance + 0.01) * 4
                                                                    : std::floor(distance * 4));
        return;
    }
    length = app::rounddowntofive(static_cast<int32_t>(std::floor(distance + 0.01)));
}

}  // namespace cad
