#pragma once
// Drawing one bar line in the drawing.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cad/entities/entityproperties.h"
#include "datafiles/records/records.h"

namespace cad {

// The line's bend geometry string for drawing, in millimetres, without its
// end mark and check field (kept by three-dimensional types); empty or 5
// characters or fewer when the bend type cannot be drawn.
void barbendstring(const datafiles::Barline& line, std::string& geometry);
// Draws the line's bar from its drawing string (barbendstring) at (x, y),
// its direction toward (x2, y2), as one polyline of the bar's width in the
// view asked for (ask) or stored (record with reuse: at storedangle), with
// its label unless nolabel. record: kept in the drawn-items table under the
// call number, and labelled even with labels off; link: linked to the call
// number without recording. leglist: nothing is drawn and legs receives the
// prepared string. result receives the polyline. The line's bend type is
// upper-cased; a recorded label's handle goes to cadentityhandle.
void drawbarview(std::string geometry, datafiles::Barline& line, double x, double y, double x2, double y2,
                 bool record, bool reuse, double storedangle, bool nolabel, Entity& result, bool link,
                 bool leglist, std::string& legs, bool ask);
// The drawn bar path replaced by a solid bar swept along it (bar3d.cpp):
// (basex, basey) is the point the caller turned the bar by angle degrees
// about. True when the solid was made: the path and the caller's entity
// are gone and path refers to the solid. False leaves the caller's entity
// as it was and nothing else behind; a sweep refused for every profile
// plane is reported.
bool drawbar3d(Entity& path, const datafiles::Barline& line, double basex, double basey, double angle);

}  // namespace cad
