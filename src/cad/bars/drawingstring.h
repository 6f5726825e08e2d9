#pragma once
// The drawing string of a bar: its bend geometry string reworked for the
// view it is drawn in. Records of 11 characters: leg letter ("*" an arc
// leg, "X" the chord of a rounded bend), five digits of millimetres, a
// three-digit turn code, a direction flag ("2" clockwise) and "@".
// Turn codes: 990 a semicircle leg, 501 to 999 the chord of a rounded bend
// of code - 500 degrees, anything else a plain turn.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

// Number of records: the length over 11, rounded.
// Whether the bend type is one of the types.
bool typeoneof(std::string_view type, const std::vector<std::string_view>& types);
// A number as a record field of the drawing string: zero-filled to the
// width, its last digits when longer, never negative.
std::string recordfield(int32_t value, int width);
int32_t drawinglegcount(const std::string& s);
// Fields of record i (from 1); 0 or blank when the string does not hold it.
char drawinglegletter(const std::string& s, int32_t i);
int32_t drawinglength(const std::string& s, int32_t i);
int32_t drawingturn(const std::string& s, int32_t i);
char drawingflag(const std::string& s, int32_t i);

// The line's J dimension (stored units) for the bend types whose hooks it
// sizes; 0 for every other type.
int32_t hookjdimension(const datafiles::Barline& line);
// The inside bend diameter in millimetres: the type's standard J (at least
// 25, else 100), or the line's own J when it lies from 25 to 900 mm; a J
// outside that range sounds the alert and the standard stays.
int32_t benddiameter(const datafiles::Barline& line);
// The bar's nominal diameter in millimetres, rounded.
int32_t bardiametermm(const datafiles::Barline& line);
// The string holds a 180-degree turn ("1800@", "1801@" or "1802@").
bool has180turn(const std::string& s);

// Rounds every bend under 180 degrees: the bent leg turns by half the
// angle, a chord leg "X" follows, and both straight legs lose the tangent
// allowance.
void roundbends(std::string& s, const datafiles::Barline& line);
// Shortens the leg at each 180-degree turn by half the bend diameter.
void allowfor180turns(std::string& s, const datafiles::Barline& line);
// Unfolds turns of more than 360 degrees into a reversal and a return leg,
// and draws a 180-degree turn at the start or the end as a semicircle.
void unfoldandsemicircles(std::string& s, const datafiles::Barline& line);
// Shortens (B17: lengthens) the first leg of the type's letter set that is
// longer than the bar diameter by that diameter; amount in drawing units.
void adjustlegfordiameter(std::string& s, const std::string& bendtype, double amount);

// Prepares the drawing string for the view (0 section, 1 or 2 plan, 3 3D):
// the bend steps for a flat bar in section (rounding only with CAD
// preference line 101 "Y" or in 3D) or in 3D with a reversal, and the
// diameter correction of amount unless drawn in plan.
void preparedrawingstring(std::string& s, const datafiles::Barline& line, int32_t view, double amount);

}  // namespace cad
