#pragma once
// Points picked in the drawing. The drawing view does not take picks yet,
// so in the program every pick fails; tests queue the answers they want.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cad {

struct Pointpicks {
    // The answers to the next picks, in order; an empty entry is a pick
    // the user abandoned. An empty queue picks nothing.
    std::deque<std::optional<std::pair<double, double>>> answers;
    // The prompts the picks were asked with, and the base point of each
    // rubber-banded pick.
    std::vector<std::string> prompts;
    std::vector<std::pair<double, double>> basepoints;
    // Runs as each pick is asked, while the user would be picking.
    std::function<void()> onpick;
};
Pointpicks& pointpicks();

// Asks the user to pick a point with the prompt; ok tells whether one was picked.
void pickpoint(double& x, double& y, bool& ok, const std::string& prompt);
// The same, rubber-banded from the base point (the object snaps of the
// drawing are left as they were).
void pickpointfrom(double& x, double& y, bool& ok, const std::string& prompt, double basex, double basey);
// Two points picked in the drawing and the distance between them in the
// job's length unit (4 quarter inches or 1 millimetre a drawing unit,
// rounded down as settings line 15 asks); ok false when either pick fails.
void pickpointsforlength(int32_t& length, bool& ok);

}  // namespace cad
