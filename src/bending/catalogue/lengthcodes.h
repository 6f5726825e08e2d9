#pragma once
// Special length codes in the bend deduction. The bend-type field may hold
// one of the special length keywords (RL, DT, 555 ...) instead of a bend
// type. For the cut length each code carries an allowance by bar size,
// added to the deduction (negative values lengthen the cut), and stands
// for an ordinary bend type whose bends are then walked ("" for the bends
// of a blank type). Seven codes have no bends at all: their deduction is
// the allowance alone. Settings line 269 at 2 chooses a second allowance
// column for some codes.
#include <cstdint>
#include <string>

#include "bending/dimensions/dimletters.h"

namespace bending {

struct Specialcode {
    bool special = false;   // the type is a special length code
    double allowance = 0;   // inches (millimetres' total with the alternate set)
    std::string type;       // the type to walk; the code itself for the bendless codes
};

// The special code step of the bend deduction for the type (trimmed and
// upper-cased by the caller), the bar size number and the line's
// dimensions (slot order). A type that is not a special code comes back
// unchanged and not special.
Specialcode specialcodestep(const std::string& type, int32_t size, const Dimvalues& dims);

// "555", "LK9", "LKX", "LKY", "LKZ", "111" and "112": codes without bends,
// whose deduction is their allowance alone.
bool isbendlesscode(const std::string& type);

}  // namespace bending
