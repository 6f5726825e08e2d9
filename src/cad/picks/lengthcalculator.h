#pragma once
// A length typed into a length cell of the detailing grid, read through
// the length calculator: the program's one length reader (feet-inches,
// millimetres, decimal feet, "SQ" square roots; a text holding E or D is
// refused with the alert sound and reads 0), and "--" offering to measure
// the length in the drawing.
#include <cstdint>
#include <string>

#include "platform/forms/forms.h"

namespace cad {

// The length the text gives, in quarter inches (imperial length mode) or
// millimetres, 0 when it gives none. The text may be rewritten as the
// length reader does. "--" asks "Pick Length from CAD Drawing?"; a pick
// needs the release's drawing, and without one the user is told so and
// the text gives 0.
int32_t lengthcalculatorentry(platform::Form& form, std::string& text);
// The same, with the text read in the unit system given (quarter inches
// when imperial, else millimetres) whatever the job's.
int32_t lengthcalccad(platform::Form& form, std::string& text, bool imperial);

}  // namespace cad
