#pragma once
// What the drawing primitives hand the CAD program in use: points (an
// array of X, Y, Z for AutoCAD, a point object of the IntelliCAD library
// for IntelliCAD; the automation façade takes both as one type) and angles
// in radians. The program turns degrees into radians with pi taken as
// 3.14159, so a quarter turn is a hair short of a true one.
#include "cad/connection/cadconnection.h"
#include "platform/drawing/automation/cadautomation.h"

namespace cad {

inline constexpr double cadpi = 3.14159;

// angle x 3.14159 / 180.
double degreestoradians(double degrees);
// The point (x, y, z) as the CAD program in use takes it; an error once the
// program has quit.
platform::automation::Point cadpoint(double x, double y, double z = 0);
// The drawing the primitives draw into; null when none is open.
Document* opendrawing();

}  // namespace cad
