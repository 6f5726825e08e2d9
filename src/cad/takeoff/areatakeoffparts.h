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

// The most bar runs a mat takeoff draws without asking: beyond it the
// drawing takes minutes, mostly after a spacing typed too small.
inline constexpr double mostrunsunasked = 2000;
// The takeoff may draw that many runs of the spacing (length units): true
// at or below the bound; beyond it, the user's answer to drawing them all.
bool drawmanyruns(const std::string& code, double runs, double spacing);

}  // namespace cad
