#pragma once
// The tag length of a bent bar: the developed length printed on its tag,
// made up of the legs its bend type's dimensions describe. A pure function
// of the bend type code, the twelve dimensions and the bar size (or
// diameter) and the program-wide settings; it changes nothing.
//
// A custom shape of the shape master is evaluated from its tag-length
// formula and takes precedence over every built-in rule. A built-in type is
// looked up in constant tables of dimension sums, the arc, circle, diagonal
// and spiral rules (arctaglengths.h) and the cranked rules
// (cranktaglengths.h); every other code gets the sum of its positive legs
// A to G. Sums are 32-bit: an overflow throws
// the runtime's overflow error, and the caller keeps its stored length.
#include <cstdint>
#include <string>
#include <vector>

#include "bending/dimensions/dimletters.h"
#include "bending/catalogue/tagruleindex.h"

namespace bending {

// taglengthfortype with the diameter of the bar size, then whole-inch
// rounding when it is in force (settings line 15, the job's Qtr field).
int32_t taglengthforbendtype(const std::string& code, const Dimvalues& dims, const std::string& szgr);
// The unrounded tag length of a bend type code as stored (three characters,
// blank-padded: "9F "), dimensions in slots 1 to 12 and the bar diameter in
// the job's length unit. The code is not case-folded: "t3a" matches no
// built-in rule (a custom shape is found case-blind).
int32_t taglengthfortype(const std::string& code, const Dimvalues& dims, double diameter);

// The sum table's codes, in the order its rules are tried: for checks of
// the table and its index.
std::vector<Tagrulecodes> sumrulecodes();

}  // namespace bending
