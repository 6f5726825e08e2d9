#pragma once
// Tag lengths of the bend types that are not a plain sum of legs: bars with
// a quarter or half circle, closed circular ties, bars with a diagonal leg,
// round and rectangular spirals. They work in doubles with pi as 3.14159
// and end with the rounding each type states; sums of dimensions are 32-bit
// and an overflow throws the runtime's overflow error to the caller.
//
// Counts of turns and repeats are stored as that many feet (48 a count)
// with imperial lengths and as the plain number with metric ones.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bending/dimensions/dimletters.h"
#include "bending/catalogue/tagruleindex.h"

namespace bending {

// The tag length of an arc, circle, diagonal or spiral type, before the
// whole-inch rounding of the entry; nothing when the code has no such rule
// (or CX while settings line 302 is off). `trimmed` is the code stripped
// of NULs and blanks, `padded` the code blank-padded to three characters:
// 9FX, T42, T44, T46, T50 and T52 compare the padded code, the rest the
// trimmed one. diameter() gives the bar's, in the job's length unit: it is
// asked only when the code has a rule, as working it out costs more than
// the lookup.
std::optional<int32_t> arctaglength(const std::string& trimmed, const std::string& padded, const Dimvalues& dims,
                                    const std::function<double()>& diameter);

// The arc rules' codes, in the order they are tried: for checks of the
// table and its index.
std::vector<Tagrulecodes> arcrulecodes();

// The developed length of a round spiral of diameter b, pitch c and d turns
// (a count): two closed turns without pitch, then each further turn as 360
// straight chords climbing the pitch. Up to two turns are plain circles.
// The first argument (the height) is not used.
double spirallength(int32_t a, int32_t b, int32_t c, int32_t d);

// The developed length of a rectangular spiral of sides H and K: A and J
// closed turns at the ends, B turns at pitch C, D at pitch E, F at pitch G.
double rectspirallength(const Dimvalues& dims);

}  // namespace bending
