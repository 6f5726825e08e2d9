#pragma once
// What every structure family's takeoff shares: the structure's origin
// at the lowest vertex of its outline, the bar size of the group being
// drawn written into the function line's copy, stored lengths as drawing
// units, and CAD settings a family changes for a while put back however
// it ends.
//
// Stored lengths are quarter inches (imperial) or millimetres (metric);
// scale is stored units per drawing unit: 4 or 1. The bars of a structure
// are laid out along the drawing's X and Y axes from its origin, whatever
// the outline's turn.
#include <cstdint>

#include "datafiles/records/records.h"

namespace cad {

class Pickentity;

// The lowest vertex of the outline (least Y, then least X) into (x0, y0);
// false, and nothing set, when the outline is not a lightweight polyline
// with vertices (a family then draws nothing).
bool structureorigin(const Pickentity& outline, double& x0, double& y0);
// The group's bar size number into line.szgr, left-aligned digits padded
// with blanks; drawstructurebarrun reads it back.
void setgroupsize(datafiles::Barline& line, int32_t size);
// A stored length or offset as drawing units.
double todrawing(double stored, double scale);

// Keeps the mark-text suppression (CAD preference line 38) and the rebar
// colour (line 81) as they were on construction and puts them back when
// it goes, on every way out of the family.
class Keptcadsettings {
public:
    Keptcadsettings();
    ~Keptcadsettings();
    Keptcadsettings(const Keptcadsettings&) = delete;
    Keptcadsettings& operator=(const Keptcadsettings&) = delete;

private:
    bool cadopt038_;
    int32_t cadopt081_;
};

}  // namespace cad
