#pragma once
// A structure line entered with all its inputs 0 takes them from an
// earlier line of its code, a PANL line from a panel drawn in the drawing,
// a STIF line from the PANL line above it with a stiffener width; a PANL
// line is then asked its Panel ID. RANG lines use the same step.
#include <cstdint>

namespace detailing {

class CADfrmBarlst;

void initstructureline(CADfrmBarlst& screen, int32_t arrayindex);

}  // namespace detailing
