#pragma once
// Bend count and bend class of a bar line, as the bend deduction needs
// them. Most types count the bends of their bending sequence; the T20-T31,
// 82 and B ties have fixed or dimension-driven counts; S12, S16, 25 and the
// 26 types count their given dimensions; the galloping types (S4A, S4B,
// S4C and the 3 family) derive whole cranks from their dimensions and give
// no deduction when the dimensions do not make whole cranks; spirals (SPR,
// 9FX) count bends by whole feet. The class chooses the pin size: 1 heavy
// bending, 2 light bending (stirrups, ties, spirals, small bars).
//
// Counts are 32-bit and never negative: a sequence without bends ("" or
// just its end mark) has 0.
#include <cstdint>
#include <string>
#include <vector>

#include "bending/dimensions/dimletters.h"
#include "geometry/shapefields.h"

namespace bending {

struct Bendcount {
    // False when a galloping type's dimensions do not make whole cranks:
    // no deduction, and a count of 0.
    bool fits = true;
    int32_t bends = 0;
    // One of the types with a fixed or dimension-driven count (T20 ... B19).
    bool fixedcount = false;
    // One of the galloping families (3 and S4 families), counted by cranks.
    bool galloping = false;
    // The general path's bend angles (whole degrees, bend k at k - 1, as
    // read from its bending sequence) and its extra length (inches); empty
    // and 0 on the other paths.
    std::vector<int32_t> angles;
    double extra = 0;
    // 3 family: the crank angle in whole degrees (the bends alternate
    // 90 - angle and angle).
    int32_t angle = 0;
    // bendclass of the type at the size with this count (when it fits).
    int16_t bendclass = 0;
};

// The count for the type (trimmed and upper-cased), the bar size and the
// dimensions in slot order, in the job's length unit.
Bendcount bendcount(const std::string& type, int16_t size, const Dimvalues& dims);

// The bend class, 1 or 2, of the type at the size with that many bends.
int16_t bendclass(const std::string& type, int16_t size, int32_t bends);

// The types with a fixed or dimension-driven count (T20 ... B19), whose
// bends are all 90 degrees.
bool isfixedcounttype(const std::string& type);

// Writes the shape fields the bend deduction hands the sequence builder:
// the type right-aligned in three characters (field 14), each dimension as
// the shape text of its quarter inches, every other field empty.
void cutlengthshapefields(const std::string& type, const Dimvalues& dims, geometry::Shapefields& fields);

}  // namespace bending
