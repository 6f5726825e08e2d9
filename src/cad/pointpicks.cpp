#include "cad/pointpicks.h"

namespace cad {

Pointpicks& pointpicks() {
    static Pointpicks picks;
    return picks;
}

void pickpoint(double& x, double& y, bool& ok, const std::string& prompt) {
    Pointpicks& p = pointpicks();
    p.prompts.push_back(prompt);
    ok = false;
    if (p.answers.empty()) return;
    const auto answer = p.answers.front();
    p.answers.pop_front();
    if (!answer) return;
    x = answer->first;
    y = answer->second;
    ok = true;
}

void pickpointfrom(double& x, double& y, bool& ok, const std::string& prompt, double basex, double basey) {
    pointpicks().basepoints.emplace_back(basex, basey);
    pickpoint(x, y, ok, prompt);
}

}  // namespace cad
