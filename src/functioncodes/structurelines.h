#pragma once
// What the structure codes derive for one line from another.
#include <cstdint>

#include "datafiles/records.h"

namespace functioncodes {

// Fills a STIF line's positions from a PANL line's openings, its clearance
// and the stiffener width. The panel's openings are not read yet: the
// stiffener line stays as it is.
void panelbreakpositions(datafiles::Barline& stif, const datafiles::Barline& panl, int32_t stiffenerwidth);

}  // namespace functioncodes
