#pragma once
// Placing a function line's structure in the drawing: the pick of the
// point or entity it is based on and, on request, the drawing of the
// structure (state().detailing.pickedstructure "D") or of the structure
// with its bars ("DD").
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records.h"
#include "platform/forms.h"

namespace cad {

// Asks for the structure of line index of lines and draws it when draw is
// set. The drawing layer does not draw structures yet: nothing is asked
// or drawn.
void pickstructure(std::vector<datafiles::Barline>& lines, platform::Form& screen, int32_t index,
                   const std::string& text, bool draw, bool flag, const std::string& text2);

}  // namespace cad
