#pragma once
// Stretching a bar drawn in section view: the distance between a base and
// a displacement point lengthens or shortens the bend dimension of the leg
// picked (a bent bar) or the tag length (a straight bar). Only the bar line
// changes; lengths, drawn-items record and drawing are the caller's.
#include <cstdint>
#include <string>

#include "cad/entities/polylinevertices.h"
#include "datafiles/records/records.h"

namespace cad {

// The number (from 1) of the polyline's segment nearest to (x, y), the
// lower-numbered of equally near ones; segment is left as it was when none
// lies nearer than 999999 drawing units (fewer than two vertices).
void nearestsegment(int32_t& segment, const Entity& polyline, double x, double y);

// Stretches the bar line of the drawn bar picked at (pickx, picky) by the
// distance from the base to the displacement point; a displacement to the
// left or straight down asks whether the bar gets shorter. ok tells whether
// the line changed; message is "" after a change, the reason after a
// refusal, and as passed in after any other failure.
void stretchbar(double pickx, double picky, const Entity& drawnbar, datafiles::Barline& line, double basex,
                double basey, double displacementx, double displacementy, bool& ok, std::string& message);

}  // namespace cad
