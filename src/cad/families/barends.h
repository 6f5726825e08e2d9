#pragma once
// A bar seen end-on in a section: a small circle of the bar's diameter
// with a cross through it, or with a short label in it instead. The
// structure families draw the bars their sections cut this way, and the
// single-bar drawing the hooked ends of a bar in plan.
//
// The circle and the strokes are on the rebar layer, a label on the text
// layer; all are linked to linkno (the circle's link ends in "  SA" with
// salink). Points are drawing units. A step the drawing refuses is left
// out and the rest drawn; nothing is reported.
#include <cstdint>
#include <optional>
#include <string>

namespace cad {

// One bar end at (x, y). enlarged given and true: a circle of radius 4
// diameters centred on (x, y); otherwise of radius diameter / 2, raised
// 0.4 diameters unless keepcentre, and scaled by the structure scale when
// enlarged is not given (std::nullopt). A blank dotlabel draws the cross
// (strokes 0 both, 1 the vertical, 2 the horizontal, each a stroke of
// width diameter / 8); a dotlabel is written in the circle instead, three
// eighths of the diameter high for a normal dot. The circle and strokes
// (not the label) are turned by angle degrees about (basex, basey).
void drawbarsectiondot(std::optional<bool> enlarged, const std::string& dotlabel, int32_t strokes, int32_t linkno,
                       double x, double y, double diameter, double sizenumber, double scale, bool keepcentre,
                       bool salink, double basex, double basey, double angle);

// drawbarsectiondot never turned.
void drawbarendinsection(std::optional<bool> enlarged, const std::string& dotlabel, int32_t strokes,
                         int32_t linkno, double x, double y, double diameter, double sizenumber, double scale,
                         bool keepcentre, bool salink);

// The value a caller passes for "not given" (-99999) as enlarged.
std::optional<bool> enlargedargument(double value);

}  // namespace cad
