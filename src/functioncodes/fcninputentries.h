#pragma once
// What the function input grid does with a typed entry besides reading it
// as a length: a check against the values a code's cell allows, the
// shorthands of a length cell ("-", "12D", "L..." and lap codes), a bar
// count typed in place of a spacing ("Q12"), and the usage note of a
// macro line's macro.
//
// The checks, the shorthands of the structure codes and the bar-count
// spacing are not in the program yet: those entries come back as typed.
#include <cstdint>
#include <string>

#include "datafiles/records.h"
#include "platform/grid.h"

namespace functioncodes {

// May rewrite or empty the entry typed into (col, row) for the line's
// code. Not checked yet: the entry stays as typed.
void checkfcninputcell(std::string& text, const datafiles::Barline& line, int col, int row);

// The text a shorthand typed into the grid's current cell stands for:
// with expression on, a multiple of the bar diameter of the line's own
// size (codes other than RANG and the structure codes); with lapcode on,
// the lap code's splice length; other shorthands come back as typed until
// they are built.
std::string expandfcninputentry(datafiles::Barline& line, platform::Grid& grid, bool expression,
                                const std::string& text, bool lapcode, bool epoxy, bool formula);

// The spacing that gives the bar count of a "Q" entry in a spacing cell.
// Not worked out yet: the entry comes back as typed.
std::string spacingforbarcount(datafiles::Barline& line, platform::Grid& grid, const std::string& text);

// A key typed into the first length input (5, 1) of a MACR line: the key
// is dropped and the macro's formula and usage note shown (the macro ID is
// read from (4, 1)). Anywhere else nothing happens.
void macronote(platform::Grid& grid, const datafiles::Barline& line, int& keycode);

}  // namespace functioncodes
