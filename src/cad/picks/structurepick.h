#pragma once
// Placing a function line's structure in the drawing: the pick of the
// point or entity it is based on and, on request, the drawing of the
// structure (state().detailing.pickedstructure "D") or of the structure
// with its bars ("DD").
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"
#include "platform/forms/forms.h"

namespace cad {

// Asks for the structure of line index of lines by the line's code and the
// pick suffix in pickedstructure: an entity with a suffix holding P (or in
// panel mode), with the retry question where the code has one; a point,
// after the rotation question of the codes that turn, with D or DD. A pick
// sets the picked-structure block of state().cad; nothing picked leaves it
// as it was. Nothing is asked outside panel mode without a suffix. Unless
// the code is COLM, DRPR, BEAM or PANL, a non-blank size text less the
// suffix becomes the line's size. prompt, when not empty, replaces the
// entity prompt.
void pickstructure(std::vector<datafiles::Barline>& lines, platform::Form& screen, int32_t index,
                   const std::string& sizetext, bool pick, bool panel, const std::string& prompt);

}  // namespace cad
