#pragma once
// The bend-type chart: a grid of cells on the drawing sheet, one per bend
// type, each holding the type's block drawing from misc\bendsblx\ (drawn
// 64.844 by 36.5 units, its insertion point at the lower-left corner), or,
// when that drawing is missing or unreadable, a rectangle with the type's
// name. Types 3A and S4A are wide and take two cells side by side.
#include <cstdint>
#include <string>
#include <vector>

namespace cad {

// The sort key of a chart entry: its suffix letters right-aligned in three
// characters and its number zero-filled in three ("3A" "   003", "TR1"
// " TR001", "SPR" "SPR000"). A file extension is left out first.
std::string bendtypechartkey(const std::string& entry);

// The folder of the chart drawings, ending in "\".
std::string bendtypechartfolder();

// Where a chart puts its cells: s is the chart scale over 48 and (x0, y0)
// the picked upper-left point.
struct Chartcell {
    double x = 0, y = 0;  // lower-left corner
    double width = 0, height = 0;
};
Chartcell bendtypechartcell(double x0, double y0, double s, int32_t row, int32_t column);
// The block scales that fit a 64.844 by 36.5 drawing into a cell.
double bendtypechartxscale(double s);
double bendtypechartyscale(double s);

// Draws the chart of the types (from 1; sorted in place when asked or when
// alltypes, their names rewritten to ".BMP" names) at the chart scale: asks
// whether to sort, for the upper-left point and for the cells per row, and
// warns when the chart folder holds fewer than ten drawings. A cancelled
// pick, a refused answer or Cancel on the warning draws nothing.
void bendtypechartblocks(std::vector<std::string>& types, double scale, bool alltypes);

}  // namespace cad
