#pragma once
// The text primitives and boxes of the landscape bar list and the recut
// list. Units are those of the portrait page model (columns in tenths of an
// inch, x 144 twips; rows in eighths, x 180 twips; a row's box from 90
// twips above it to 90 below its last row), without page offsets. Every
// landscape column is moved right by landscapeshift, and the landscape
// primitives draw only while landscapedrawing is on (the recut ones while
// recutdrawing is on), so that a counting pass can run the same code. The
// state is app::state().printing; a failing surface call goes to the caller.
#include <cstdint>
#include <string>
#include <vector>

namespace printing {

// The landscape font: settings line 33 (blank keeps the surface's), at
// settings line 34 points when above 7, else 10.5.
double landscapefontsize();

// printxylandscape at column + landscapeshift, when draw is set.
void printxyshifted(int16_t draw, std::string& text, double column, double row, int16_t& rightalign);
// One landscape text. Right-aligned, it loses its leading blanks (in the
// caller's variable too); a dimension without its quarter digit keeps that
// digit's room unless settings line 140 moves dimensions by its inches.
// With dimensionmarker n above 0 a small n/8 follows in the last tenth of
// an inch before the column, the text moved left to make room.
void printxylandscape(std::string& text, double column, double row, int16_t rightalign);
// Cells 1 to 5 (element 0 unused) at the base column + 4, 9, 16, 18, 31,
// all but the fourth right-aligned (the first left-aligned when asked).
void printheadingrow(const std::vector<std::string>& cells, int16_t basecolumn, int16_t row, int16_t firstcellleft);
// The framed QTY SIZE LENGTH MARK weight block of a straight-bar column.
void printlandscapeheadings(int16_t basecolumn, int16_t row);
// The frame of a 32-tenths-wide cell block, with its rules when asked.
void printlandscapecolumnbox(int16_t row, double column, int16_t rules);
// The box of a landscape bar row and, with rules, the bar column rules;
// the caller's columns come back shifted.
void printlandscaperowgrid(int16_t row, double& left, double& right, int16_t rules);
// The box of a landscape weight summary row with its rules.
void printlandscapeinfobox(int16_t row, double left, double right);
// A box over rows rows from row: shifted and only while landscape drawing
// is on, or (abs) unshifted and always.
void printboxrows(int16_t row, double left, double right, double rows);
void printboxrowsabs(int16_t row, double left, double right, double rows);

// One recut list text in the font of settings line 26 at 10.5 points,
// right-aligned as the portrait bar list aligns its texts.
void printxy(std::string& text, double column, double row, int16_t& rightalign);
// The box of a recut list row with its rules.
void printrecutrowgrid(int16_t row, double left, double right);
// Counts the page and prints " n of total" at column 91, row 8.4.
void printrecutpagelabel(int32_t totalpages);
// Where item n goes in the two-column recut list of perColumn items a
// column: column offset 0 or 50, row 2 x (its number in its column) +
// firstrow, rounded.
void recutlistposition(int16_t item, int16_t& columnoffset, int16_t& row, double firstrow, int16_t percolumn);

}  // namespace printing
