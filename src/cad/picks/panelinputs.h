#pragma once
// A tilt-up panel's inputs measured from its outline drawn beforehand: the
// width and height, the rise and place of a sloped or gabled top, and up to
// six openings (rectangles, at most one of them a circle) drawn inside it.
#include "cad/picks/picksource.h"
#include "datafiles/records/records.h"

namespace cad {

// Writes the PANL line's inputs from the picked outline and reports what it
// found. The outline must be a rectangle or a polyline of 4 or 5 vertices
// holding at most one circle, six rectangles and six openings in all;
// otherwise the line is left as it was and the user is told why. Values
// are drawing distances in quarter inches (imperial) or millimetres,
// rounded down; openings 5 and 6 go into the bend dimensions A to J.
void panlfromdrawing(datafiles::Barline& line, const Pickentity& outline);

}  // namespace cad
