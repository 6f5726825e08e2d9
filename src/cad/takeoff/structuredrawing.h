#pragma once
// The drawing work around a structure picked or drawn for a function line:
// its bounds and the entities inside them, the placement of a polyline,
// the outline drawn for a line, the takeoff of its bars, and the drawn-item
// record of its call number (the entities inside a window are found by
// cad/picks/selectionscans.h). Outlines are drawn into the open release
// drawing; the takeoff's paths are in takeoffentry.cpp and rangsetup.h.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/picks/picksource.h"
#include "datafiles/records/records.h"

namespace cad {

void entitybounds(const Pickentity& entity, double& lowx, double& highx, double& lowy, double& highy);
// The lowest corner of a lightweight polyline (the leftmost of equally low
// ones) and the direction of its bottom edge in degrees, kept as the
// structure's rotation; an error for anything else.
void polylineextents(const Pickentity& polyline, double& x, double& y, double& rotation);
// Draws the outline of the line's structure at the placement into the open
// drawing (circles of CIRC, RADI, DNUT on the outline layer and linked to
// the line's call number, with DNUT's radial lines; STIF's placeholder;
// the area codes and the structure families of structureoutlines.h); the
// code is matched as typed, case included. drawn receives the entity that
// stands for the structure, and is left as it was when none was drawn.
void drawstructure(double x, double y, double rotation, const datafiles::Barline& line,
                   std::shared_ptr<Pickentity>& drawn, int16_t swap);
// A text of a structure outline at twice the drawing's text height,
// centred on cx under the edge at yb (its foot two text heights below it),
// linked to the call number.
void outlinetext(const std::string& text, double cx, double yb, int32_t callno);
// The takeoff of the structure of the function line at lineindex over the
// structure entity (takeoffentry.cpp): its bars drawn, and for a range its
// generated lines into dwork (from 1; one blank line when none). The last
// argument is not used.
void fcntakeoff(const Pickentity& entity, int32_t lineindex, std::vector<datafiles::Barline>& lines,
                std::vector<datafiles::Barline>& dwork, int16_t drawnvalue);
// Draws the mark labels waiting for the range lines of dwork just merged
// and marked: each line's k9 names its label, which gets the line's mark,
// count, size and coating, the spacing (CAD preference line 118) and lap
// (line 137), and is written beside its piece (not for a multi-bar label
// under line 119 "Y") and into its stacked text; k9 is cleared. The table
// count is 0 afterwards.
void rangbentlabelsdraw(std::vector<datafiles::Barline>& dwork);

// Members of a drawn-item record (cad().drawnitems, call number n at
// index n, 258 bytes), by their place in the record.
namespace drawnfield {
// drawnstate (3); drawnvalues (1) (3) (4); drawnvalues (5), the flag that
// the bars are taken off the outline; handle1; drawnside, the point mode (the
// picked outline's sides were exchanged); drawnpicked (cad/sidefiles/drawnitems.h).
constexpr std::size_t drawnstate = 4, rotation = 6, placex = 22, placey = 30, outlineflag = 38, handle1 = 40,
                      pointmode = 48, picked = 210;
}
// Grows the table to hold call number callno, keeping its records.
void growdrawnitems(int32_t callno);
void setdrawnint16(int32_t callno, std::size_t at, int16_t value);
void setdrawndouble(int32_t callno, std::size_t at, double value);
void setdrawntext(int32_t callno, std::size_t at, std::size_t length, const std::string& text);
int16_t drawnint16(int32_t callno, std::size_t at);
double drawndouble(int32_t callno, std::size_t at);
std::string drawntext(int32_t callno, std::size_t at, std::size_t length);

}  // namespace cad
