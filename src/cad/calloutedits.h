#pragma once
// Edits of the drawing's callouts that the detailing screen asks for when
// lines change. The drawing holds no callouts yet: both leave it as it is.
#include <cstdint>
#include <vector>

#include "datafiles/records.h"

namespace cad {

// Zooms the release drawing to the callout of a call number by the zoom
// factor of CAD preference line 3. Call number 0 has no callout.
void zoomcallout(int32_t callno, double zoom);

// Removes from the drawing the callouts of lines first to last of the list
// (redrawing a callout that reaches beyond the range). Lines outside the
// list are skipped.
void deletecalloutsfromdrawingorredoforlines(const std::vector<datafiles::Barline>& list, int32_t first,
                                             int32_t last);

}  // namespace cad
