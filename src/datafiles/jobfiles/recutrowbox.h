#pragma once
// Two small services of the printouts: whether a bar list holds recut data
// (the bar list printout then offers its recut part), and the box the text
// printers draw around every other print row.
#include <cstdint>
#include <string>

namespace datafiles {

// True when a line of the named bar list has a recut code, a recut shop
// length or a k9 value; false for an empty or missing bar list.
bool barlisthasrecutlines(const std::string& name);

// Draws a box two print rows high around print row `row` (rows are 240
// twips apart) on the current page of the print preview, from column left
// to column right (tenths of an inch). With placement the box starts half a
// row above the row, else 36 twips above it. The last flag has no effect.
void printrowline(bool placement, int16_t& row, double& left, double& right, bool unused);

}  // namespace datafiles
