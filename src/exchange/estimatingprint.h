#pragma once
// The text primitive of the estimating list's pages: texts at columns
// (tenths of an inch) from the list's left margin and rows (eighths of an
// inch), in the print surface's current font name at the printouts' font
// size. The weight summary of the bar list prints its linear feet with it.
#include <string>

namespace exchange {

// The estimating list's left margin in tenths of an inch (program-wide; 0
// until the estimating list sets it).
double& estimatingleftmargin();

// Prints the text at the column plus the estimating list's left margin
// and the row, in the current font name at settings line 13's size when
// it lies above 4 and below 10 points, else 8.5 points. With rightalign
// the text ends at the column.
void printtextatcell(const std::string& text, double column, double row, bool rightalign);

}  // namespace exchange
