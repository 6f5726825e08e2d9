#pragma once
// Totals of one plain bar line: its weight in whole pounds by the weight
// unit of its material (per piece, per foot or per bag), its total length in
// feet, the bags of a bagged material; and accessory lines, which carry
// their own pounds, units and description under the size/grade ACC.
//
// Every total is worked in quarter inches: a metric length is first
// multiplied by 0.15748 (the program's constant, not 4 / 25.4). Weights are
// rounded once, at the end: to the nearest pound, or up when settings line
// 614 holds 2. Function lines never come here; the line-weight service
// expands them.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace bending {

// The weight of the line in whole pounds; imperial says its lengths are
// quarter inches. 0 for a size/grade the material table does not hold,
// except an accessory line, which weighs its acclbs. With the union rule on,
// a recut line weighs its k9 pieces of its shop length ("R" lines nothing).
double linetotals(const datafiles::Barline& line, bool imperial);
// Pieces times tag length, rounded to whole quarter inches (halves up), in
// feet; 0 for a size/grade not in the material table.
double linetotalfeet(const datafiles::Barline& line, bool imperial);
// The material table entry both read the line by: its size/grade looked up
// as its text is (0 when the table holds none).
int32_t linematerial(const datafiles::Barline& line);
// Both with that entry known, for a caller that weighs many lines of a few
// sizes and looks each size up once.
double linetotals(const datafiles::Barline& line, bool imperial, int32_t material);
double linetotalfeet(const datafiles::Barline& line, bool imperial, int32_t material);
// The bags that hold quantity pieces of the material: rounded up for a
// positive quantity; 0 for an index outside the table or a material that
// is not bagged.
int32_t bagcount(double quantity, int32_t materialindex);

// Turns a line of an accessory material (no tag length, mark or bend type)
// into an accessory line: size ACC, the material's long name as
// description, units by its weight unit ("Pcs", with the bag count added
// when it fits, or "LF"), and the line's weight as acclbs. Any other line
// is left as it is.
void accessorytext(datafiles::Barline& line);
// The one-line text printouts show for an accessory line: "Accessories: ",
// the piece count, units, description and, with showweight, the weight in
// pounds, or kilograms when jobunits agrees with a metric job (or disagrees
// with an imperial one). nocount leaves out the heading and the count.
std::string accessoryweightsummary(const datafiles::Barline& line, bool jobunits, bool showweight, bool nocount);
// The title of a row of the 20-row weight-totals table ("2" to "11", "14",
// "18", "Other", "Mesh", "Acc QTY", "Total"; empty for the unused rows).
std::string weightcategorytitles(int32_t row);

}  // namespace bending
