#pragma once
// The diagonal bars at the corners of a tilt-up panel's rectangular
// openings. Each corner (1 lower left, 2 upper left, 3 upper right, 4 lower
// right) gets bars of the diagonal bar length laid at 45 degrees across it;
// where half a bar would reach closer to a panel edge than the clearance,
// it is shortened there and bent into a leg, which makes it a type "3" bar.
// The user may spread a total of diagonal bars over the corners; those
// choices (the state's diagonalbarchoices) hold for one PANL expansion.
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// Empties the per-corner choices and clears diagonalchoicesmade, as each
// PANL expansion does before it asks.
void cleardiagonalchoices();

// Asks, opening by opening, how many diagonal bars each corner gets, until
// they add up to total or the user makes their sum the new total (written
// into the line's dfinputs(29) as well). Nothing is asked when total or
// openings is 0.
void askdiagonalbars(datafiles::Barline& line, int32_t openings, int32_t& total);

// Replaces the one blank line of lines with a line for each corner of each
// present opening that gets diagonal bars of the size (a size number); the
// lines are sorted when none of them is bent.
void adddiagonalbarlines(const datafiles::Barline& line, std::vector<datafiles::Barline>& lines, int32_t size);

// The diagonal bar of corner c of opening n, built from a cleared line;
// its size stays blank when the opening is absent. verticalcut and
// horizontalcut are the lengths along the bar, from the opening's corner,
// that still lie in the clear area towards the bottom or top edge and the
// side edge; 0 when that half of the bar fits.
void openingcornerbars(const datafiles::Barline& line, datafiles::Barline& bar, int n, int c, int32_t size,
                       int32_t& verticalcut, int32_t& horizontalcut);

}  // namespace functioncodes
