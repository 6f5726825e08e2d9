#pragma once
// Showing the user which callout a grid line belongs to: its drawn objects
// blink in the drawing window; and recolouring (or only refreshing) the
// drawn objects of a set of callouts.
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"

namespace platform {
class Form;
}

namespace cad {

// Hides the screen and makes the drawn callouts of lines first to last of
// the list blink (only their text callouts with textonly): three times, or
// once for a structure line, 0.35 seconds a phase, at most 5 seconds; the
// objects always end visible and the screen is shown again. Lines without
// a call number and objects gone from the drawing are passed over.
void blinkcalloutsfromdrawingforlines(platform::Form& screen, const std::vector<datafiles::Barline>& list,
                                      int32_t first, int32_t last, bool textonly);
// Gives the drawn objects of every call number whose flag (indexes from 1)
// is above 0 the colour (1 to 7); colour 0 only refreshes them.
void zcolororjustupdatecallouts(const std::vector<int32_t>& flags, int32_t colour);

}  // namespace cad
