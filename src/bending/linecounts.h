#pragma once
// Piece counts and the material-line test of a bar line.
#include "datafiles/records.h"

namespace bending {

// Estimating multiplier x REQ x TIMES x quantity, a zero multiplier, REQ or
// TIMES counting as 1; negative when the plus-minus field is "-".
double linepiececount(const datafiles::Barline& line);
// No function line, a nonzero piece count, a size/grade and, for a rebar
// size of the material table, a nonzero tag or cut length (mesh and
// accessories need no length).
bool ismaterialline(const datafiles::Barline& line);

}  // namespace bending
