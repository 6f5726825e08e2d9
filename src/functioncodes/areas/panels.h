#pragma once
// What the tilt-up panel expansion shares beyond the engine: the each-face
// text of a quantity and the panel line's own entries kept in its note.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace functioncodes {

// Half the quantity and "EF" for a quantity above 0 that is even ("2EF"
// for 4); empty otherwise.
std::string eachfacetext(int32_t quantity);

// Entry 51 to 58 of a PANL line: its 6-character field of the note
// (entry k at characters 6(k - 51) + 1 to 6(k - 50)), trimmed; empty for
// another entry.
std::string panelentry(const datafiles::Barline& line, int entry);

}  // namespace functioncodes
