#pragma once
// What the drawing-only takeoffs share (areatakeoffs.h).
#include <cstdint>
#include <string>

namespace cad {

class Pickentity;

// A structure's rotation in degrees and base point in drawing units, from
// the drawn-item record of its call number; 0 where there is none.
struct Structureplace {
    double rotation = 0, x = 0, y = 0;
};
Structureplace structureplace(int32_t callno);

// The structure entity is of the kind the test names by its entity-type
// code; true when the code cannot be read.
bool structureis(const Pickentity& structure, bool (*kind)(const std::string&));

// The bar diameter of a size number in drawing units; 0 when it has none.
double diameterof(double sizenumber);

}  // namespace cad
