#pragma once
// Piece counts and the kinds of a bar line: material, function, comment,
// accessory. Every weight and total of a line starts from its piece count.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace bending {

// Estimating multiplier x REQ x TIMES x quantity, a zero multiplier, REQ or
// TIMES counting as 1; negative when the plus-minus field is exactly "-".
// Not rounded: a fractional multiplier gives a fractional count.
double linepiececount(const datafiles::Barline& line);
// The same without the quantity: estimating multiplier x REQ x TIMES.
double linemultiplier(const datafiles::Barline& line);
// No function line, a nonzero piece count, a size/grade and, for a rebar
// size of the material table, a nonzero tag or cut length (mesh and
// accessories need no length).
bool ismaterialline(const datafiles::Barline& line);
// The same with app::hasrebarsize(line) known.
bool ismaterialline(const datafiles::Barline& line, bool rebarsize);
// A material line, or a function line while estimating.
bool countsinweighttotals(const datafiles::Barline& line);
// The same with app::hasrebarsize(line) known.
bool countsinweighttotals(const datafiles::Barline& line, bool rebarsize);
// A function line that is not a comment line.
bool isfunctionlinenotcomment(const datafiles::Barline& line);
// The lines up to the last one that is not blank (lines from 1) whose
// piece count is 0.
int32_t countzeroqtylines(const std::vector<datafiles::Barline>& lines);
// Which materials the list's material lines hold: rebar with and without a
// bend type, and anything else.
void countmaterialitems(const std::vector<datafiles::Barline>& lines, bool& bentrebar, bool& straightrebar,
                        bool& othermaterial);

// The code's index in the function-code list, 0 when it is no code; the
// text is trimmed, upper-cased and written in its full form in place.
int16_t functioncodeindex(std::string& code);

}  // namespace bending
