#pragma once
// Points picked in the drawing window (platform::pickpoint): the calling
// screen waits while the user picks; a pick the user ends or cancels, or
// one with no drawing open, picks nothing.
#include <cstdint>
#include <string>

namespace cad {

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
