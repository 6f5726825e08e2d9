#pragma once
// The footing codes' bars: FPAD, a rectangular spread footing with a mat
// top and bottom each way and standees between them.
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// The FPAD line's lines appended to lines (count the engine's count): a
// heading comment line, each mat layer each way in stock bars with laps
// (one group each way for a square footing, its quantities doubled), the
// standees, and the line's shared fields on every line. Blank clearances
// get their defaults in the line itself (not in estimating mode); every
// count sets the line's quantity as fcnbarcountspacing does. A failing
// statement ends the expansion; the lines made so far stay.
void fpadexpand(datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines, int16_t& count);

}  // namespace functioncodes
