#pragma once
// The outlines drawstructure draws for one function line at its base point
// (x0, y0), in drawing units: the area codes (LINE, GRID, GRIX, CMUV, VARY,
// OCTA, HEXA) turned by the structure's rotation, and the structure
// families drawn unrotated: a tilt-up panel with its openings, a column
// lift with its plans and steel shape, a drilled pier, a grade beam and
// the footings. Every polyline and circle is a concrete outline (kind 1)
// linked to the line's call number; texts are text callouts at twice the
// drawing's text height unless said otherwise.
//
// Each branch returns the entity the caller keeps as the structure's
// outline, empty when it drew none (the caller then keeps its own). A step
// the drawing refuses (a circle of radius 0 or less) is passed over and
// drawing goes on; nothing is reported and nothing throws.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cad/entities/entityproperties.h"
#include "datafiles/records/records.h"

namespace cad {

using Outlinepoints = std::vector<std::pair<double, double>>;

// Length units (quarter inches or millimetres) to a drawing unit: 4 or 1.
double unitsperdrawingunit();
// A concrete outline through the points (closed with more than two), turned
// by angle degrees about its first point, linked to the call number; empty
// when the drawing refused it.
Entity outlinepolyline(int32_t callno, const Outlinepoints& points, double angle = 0);
// A concrete outline circle; empty when refused (a radius of 0 or less).
Entity outlinecircle(int32_t callno, double x, double y, double radius);
// The drawing's text height (drawing setting 1).
double outlinetextheight();
// A text of the height with its lower-left corner at (x, y), linked.
void outlinetextat(const std::string& text, double height, double x, double y, int32_t callno);

// The branches, by code as drawstructure matched it.
Entity drawareaoutline(double x0, double y0, double angle, const datafiles::Barline& line, int16_t swap);
Entity drawpaneloutline(double x0, double y0, const datafiles::Barline& line);
Entity drawcolumnoutline(double x0, double y0, const datafiles::Barline& line);
Entity drawpieroutline(double x0, double y0, const datafiles::Barline& line);
Entity drawbeamoutline(double x0, double y0, const datafiles::Barline& line);
Entity drawfootingoutline(double x0, double y0, const datafiles::Barline& line);

// The line from (x1, y1) to (x2, y2) as dashes: it is cut in n - 1 equal
// steps and every other step drawn from the first, as concrete-outline
// lines linked to the call number (n = 20: ten dashes, the last ending at
// the end point). Nothing for n below 2.
void dashedline(double x1, double y1, double x2, double y2, int32_t callno, int32_t n);
// The mat-bar text of a PANL line ("Panel above: mat bars  1 layer  #5
// Spac @ 12\" "); empty when either bar size is 0.
std::string panelabovelabel(const datafiles::Barline& line);

}  // namespace cad
