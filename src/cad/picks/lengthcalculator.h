#pragma once
// A typed length read into the bar list's units: the program's one length
// reader (feet-inches, millimetres, metres, decimal feet, "SQ" square
// roots; a text holding E or D is refused with the alert sound and reads
// 0), and "--", which opens the length calculator, offering first to pick
// its starting length in the drawing.
#include <cstdint>
#include <string>

#include "platform/forms/forms.h"

namespace cad {

// lengthcalccad in the job's length mode.
int32_t lengthcalculatorentry(platform::Form& form, std::string& text);
// The length the text gives, in quarter inches (imperial true) or
// millimetres, 0 when it gives none or does not fit 32 bits. The text may
// be rewritten as the length reader does. A text holding "--" is emptied,
// "Pick Length from CAD Drawing?" is asked, and the length calculator
// opens beside the calling screen; its total (0 when negative) is the
// result. The picked-structure state is as it was afterwards.
int32_t lengthcalccad(platform::Form& form, std::string& text, bool imperial);

}  // namespace cad
