#pragma once
// Straight lines, boxes and leaders of the release drawing. Each is added
// to model space, put on the layer of its element kind and, when the
// caller names a bar line, tied to it; none gets a colour of its own.
//
// A line the drawing refuses is reported (the reason, then "error adding
// line.") and the next one still drawn; status is set true only when
// every entity was added.
//
// Leader points are squared up unless the caller keeps their angles: a
// segment within 15 degrees of the horizontal is made horizontal, one
// steeper than 75 degrees vertical (angles computed with pi as 3.14159).
#include <cstdint>
#include <vector>

#include "cad/entities/entityproperties.h"

namespace cad {

// A leader's points, in order.
struct Leaderpoint {
    double x = 0, y = 0;
};

// Adds the line from (x1, y1) to (x2, y2), linked to bar line `line` (0
// links nothing).
void cadaddline(double x1, double y1, double x2, double y2, bool& status, int32_t line, int16_t linkflag,
                int32_t kind);
// Adds the four sides of the box with corners (x1, y1) and (x2, y2) as
// four lines; only a line above 0 links them.
void cadaddbox(double x1, double y1, double x2, double y2, bool& status, int32_t line, int16_t linkflag,
               int32_t kind);
// Squares the points up in place, each against its corrected predecessor.
void squareleaderpoints(std::vector<Leaderpoint>& points);
// Adds a leader with an arrow through the points (squared up in place
// unless keepangles); arrowsize 0 or less leaves the arrow size alone, and
// with CAD preference line 60 the drawing's DIMASZ, when above 0, is taken
// instead. leader receives it (left as it was when none was added).
void cadaddleader(std::vector<Leaderpoint>& points, Entity& leader, double arrowsize, bool keepangles,
                  int32_t kind);
// cadaddleader, then the leader linked to bar line `line`.
void cadadddimension(std::vector<Leaderpoint>& points, int32_t line, int16_t linkflag, double arrowsize,
                     bool keepangles, int32_t kind);

}  // namespace cad
