#pragma once
// What the function input grid does with a typed entry besides reading it
// as a length: a check against the values a code's cell allows, the
// shorthands of a length cell ("-" for the usual value, "12D", a length
// formula and lap codes), a bar count typed in place of a spacing ("Q12"),
// and the usage note of a macro line's macro.
//
// Two grid layouts are addressed. RANG and the structure codes (FPAD,
// FCON, PANL, BEAM, DRPR, COLM, STIF) show prompt n in column 2, 4 or 6 at
// row n, n - 25 or n - 50; every other code shows input n in column n of
// row 1 under its prompt in row 0. The routines move the grid's current
// cell (Col, Row) to read it and put it back as each says.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"
#include "platform/forms/grid.h"

namespace functioncodes {

// Checks the entry typed into (col, row) against what the line's code
// allows there: a short form is rewritten (S7 to 7, 26A to 3, t20 to T20),
// a value outside the set sounds the alert and empties the text, and four
// cells (SPRL's extra turns, RADI's and DNUT's sector degrees, COLM's tie
// type) first show a message listing the allowed values.
void checkfcninputcell(std::string& text, const datafiles::Barline& line, int col, int row);

// The text a shorthand typed into the grid's current cell stands for,
// trimmed: with expression on, a multiple of the bar diameter of the cell's
// size; with lapcode on, the lap code's splice length at that size; with
// formula on, the Length Formula Entry's answer; otherwise the cell's
// usual value (a "-" typed): a sister prompt's text, the stock, lap or
// hook length of the size the cell depends on, or the clearance. "" (RANG
// and the structure codes) or "-" (other codes) when the cell has none.
// The current cell is put back. With refused given, a formula refused
// before the entry was given up leaves there the words of its refusal.
std::string expandfcninputentry(datafiles::Barline& line, platform::Grid& grid, bool expression,
                                const std::string& text, bool lapcode, bool epoxy, bool formula,
                                std::string* refused = nullptr);

// The hook a hook-length cell (col, row) refers to: 0 (90 degrees, also
// when nothing says), 1 (180) or 2 (135), read from the cell holding its
// hook type. Leaves the current cell moved.
int32_t functionhooks(const datafiles::Barline& line, platform::Grid& grid, int row, int col);

// A stock (kind 1) or lap (kind 2) length of the stock-and-lap table row in
// the job's length unit: the table holds millimetres with hard-metric sizes
// and quarter inches otherwise.
int32_t stocklaplength(int16_t row, int kind);

// The spacing that gives the bar count of a "Q" entry typed into the
// spacing cell of the current column, as length text; any other entry, or
// one whose span cannot be found, comes back as typed (trimmed). The
// current cell is put back.
std::string spacingforbarcount(datafiles::Barline& line, platform::Grid& grid, const std::string& text);

// Cell (col, row) read as a length; the current cell is left there.
int32_t gridcelllength(platform::Grid& grid, int row, int col);

// A key typed into the first length input (5, 1) of a MACR line: the key
// is dropped and the macro's formula and usage note shown (the macro ID is
// read from (4, 1)). Anywhere else nothing happens.
void macronote(platform::Grid& grid, const datafiles::Barline& line, int& keycode);

}  // namespace functioncodes
