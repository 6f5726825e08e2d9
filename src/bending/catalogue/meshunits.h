#pragma once
// Square feet and sheets or rolls of wire mesh. A MESH function line
// gives a width and a length (less an edge distance on each side) and an
// added percentage; any other line covers its pieces times the square feet
// per sheet, or per roll when its size/grade begins with R, of its material.
#include <cstdint>

#include "datafiles/records/records.h"

namespace bending {

// The square feet of a function line's width (input 1) by length (input 2)
// times its multiplier.
double meshsquarefeet(const datafiles::Barline& line);
// The square feet of mesh of the line.
double lineunitcount(const datafiles::Barline& line);
// The sheets or rolls of the line, not rounded; 0 when its material has no
// square feet per sheet or roll.
double linemeshsheets(const datafiles::Barline& line);
// The same with the line's material known: its size/grade as findsize reads
// it (bending::linematerial), for a caller that looks each size up once.
double linemeshsheets(const datafiles::Barline& line, int32_t material);

}  // namespace bending
