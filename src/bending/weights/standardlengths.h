#pragma once
// Standard hook lengths: the 90, 135 or 180 degree hook allowance, or the J
// or H dimension of a hook, of one dimension of a bend type for a bar size,
// in the job's length unit. Filling a dimension with its standard value
// (the hook fill-in, the function codes, the drawings) asks here.
//
// Six size tables hold the values: the 180 and 90 degree hooks and the J
// dimension for sizes #2 to #18, the stirrup-and-tie hooks and the H
// dimension for #2 to #8 (a few with an alternate value), and the same six
// for the hard-metric sizes in millimetres. Rules over the bend type choose
// the table for each dimension.
#include <cstdint>
#include <string>

namespace bending {

// The special length codes (RL, DT, NC, LK9 ...) that may stand in the
// bend-type field: compared exactly, NULs and blanks trimmed.
bool isspecialcode(const std::string& code);

// The standard length of dimension slot `slot` (1-12, A B C D E F G J O H K
// R) of the bend type or keyword at bar size `size`; 0 when there is none.
// `alternate` picks the second value of the few table cells that have one.
int16_t standardlength(int32_t slot, const std::string& code, int32_t size, bool alternate);

}  // namespace bending
