#pragma once
// What the structure codes derive for one line from another.
#include <cstdint>

#include "datafiles/records/records.h"

namespace functioncodes {

// Fills a STIF line with up to four stiffeners of the given width beside
// the first two openings of a PANL line, each the panel's clearance away
// from its opening and only where it fits inside the panel. Every other
// field, and every stiffener slot past the last one placed, stays as it
// was. Throws platform::Error on an overflow.
void panelbreakpositions(datafiles::Barline& stif, const datafiles::Barline& panl, int32_t stiffenerwidth);

}  // namespace functioncodes
