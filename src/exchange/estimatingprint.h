#pragma once
// The page routines of the estimating list: texts at columns (1/10 inch,
// 144 twips) and rows (1/8 inch, 180 twips) from the page corner, at
// settings line 13's size when it lies above 4 and below 10 points, else
// 8.5 points, in the print surface's current font; row frames with the
// rules of the class columns; page ends with their page numbers. The cell,
// frame and rule routines add the list's left margin (settings line 342);
// estlisttextat does not. The bar list's weight summary prints its linear
// feet with printtextatcell too.
#include <cstdint>
#include <string>

namespace exchange {

// The estimating list's left margin in columns: ten times settings line
// 342 (inches).
double estimatingleftmargin();

// The text at the column and row; with rightalign it ends at the column,
// by its measured width.
void estlisttextat(const std::string& text, double column, double row, bool rightalign);
// estlisttextat at the column plus the left margin.
void printtextatcell(const std::string& text, double column, double row, bool rightalign);
// Frames a table row: a box from 1/16 inch above the row to 3/16 inch
// below it between the two columns (margin added), with the rules at
// columns 24, 37, 50 and 63.
void estlistrowbox(int16_t row, double leftcolumn, double rightcolumn);
// A vertical rule at the column (margin added) from top to bottom (twips).
void estlistcolumnrule(double column, double top, double bottom);
// Ends the page when something was printed on it: numbers it and starts
// another. A page with nothing on it is neither numbered nor followed by
// a blank one.
void estlistendpage();
// Counts the page and prints "Page n" ending at column 75, row 3.
void estlistpagenumber();
// The upper-case name of a coating category of the weight totals (1 TOTAL,
// 2 and 6 BLACK, 3 EPOXY ... 11 MMFX); "" for any other index.
std::string coatingcategoryname(int32_t index);

}  // namespace exchange
