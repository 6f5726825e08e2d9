#pragma once
// The one-line label of a drawn bar: quantity, size and length or mark,
// placed over a straight segment of the bar and turned with it, kept
// readable, and recorded as the line's drawn callout when the bar is.
#include <cstdint>
#include <string>

#include "cad/bars/barwalk.h"
#include "datafiles/records/records.h"

namespace cad {

// The label's text (recorded: the drawing is recorded).
std::string barlabeltext(const datafiles::Barline& line, bool recorded);
// Adds the label over the unrotated vertices and turns it about (x, y) by
// angle degrees; a recorded one is linked to the call number, its handle
// written to the line and its choices recorded.
void drawbarlabel(datafiles::Barline& line, const Barvertices& vertices, double x, double y, double angle,
                  bool recorded, int32_t callno);

}  // namespace cad
