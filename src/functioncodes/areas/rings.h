#pragma once
// Rings of bars: a circle or an arc cut into arc bars that fit the stock,
// ellipse perimeters, the finishing of arc lines, and the radial-group
// test that the drawing of radiating bars shares. Lengths are in the
// job's length unit (quarter inches or millimetres).
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// Cuts the arc length into full pieces of the stock and one closing piece,
// joined by laps. The stock may be replaced by a shorter length the shop
// keeps when the longer piece would bend too high for the table (or, unless
// skipstraight, ships straight). A closed ring (sectormode false) that fits
// one stock bar with its lap comes back as one closing piece, a hoop; an
// open arc has laps only between its pieces. totalfeet is in feet of 48
// quarter inches.
void fcncircularbars(const int32_t& arclength, int32_t& stock, int32_t& lap, int32_t& fullcount,
                     int32_t& closingcount, int32_t& closinglength, double& totalfeet,
                     const datafiles::Barline& fcnline, bool sectormode, int32_t radius, bool skipstraight);

// Ramanujan's first approximation; 0 when it cannot be computed.
double ellipseperimeter(double a, double b);

// b near half of a and c near a quarter of a (within 0.15 of a each), b
// above c, and b, c and d all at least 1.
bool nearhalfandquarter(int32_t a, int32_t b, int32_t c, int32_t d);

// Twice over every line: recompute, a flat arc made straight, and an arc
// too high for the table split into equal arcs with the lap; all silent.
void arclinesfinish(std::vector<datafiles::Barline>& lines, int32_t lap);

}  // namespace functioncodes
