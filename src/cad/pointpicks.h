#pragma once
// Points picked in the drawing. The drawing view does not take picks yet,
// so in the program every pick fails; tests queue the answers they want.
#include <deque>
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
};
Pointpicks& pointpicks();

// Asks the user to pick a point with the prompt; ok tells whether one was picked.
void pickpoint(double& x, double& y, bool& ok, const std::string& prompt);
// The same, rubber-banded from the base point (the object snaps of the
// drawing are left as they were).
void pickpointfrom(double& x, double& y, bool& ok, const std::string& prompt, double basex, double basey);

}  // namespace cad
