#pragma once
// The drawing work around a structure picked or drawn for a function line:
// its bounds and the entities inside them, the placement of a polyline,
// the outline drawn for a line, the takeoff of its bars, and the drawn-item
// record of its call number. The drawing engine does not draw structures
// or bars yet: the outline is the pick source's (cad/picksource.h), the
// takeoff generates no lines and draws nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/picksource.h"
#include "datafiles/records.h"

namespace cad {

void entitybounds(const Pickentity& entity, double& lowx, double& highx, double& lowy, double& highy);
// Appends the drawing's entities whose reference point lies inside the
// window to list, raising count.
void readcalloutsfromdwg(const Pickentity& entity, std::vector<std::shared_ptr<Pickentity>>& list, int32_t& count,
                         double lowx, double lowy, double highx, double highy, bool flag1, bool flag2);
// The lowest X and Y of a lightweight polyline and the value kept as the
// structure's rotation.
void polylineextents(const Pickentity& polyline, double& x, double& y, double& rotation);
// Draws the outline of the line's structure at the placement; drawn is
// null when the drawing refused it.
void drawstructure(double x, double y, double rotation, const datafiles::Barline& line,
                   std::shared_ptr<Pickentity>& drawn, int16_t pointmode);
// The structure's generated lines into dwork (from 1) and its bars drawn;
// may leave a notice in takeoffnotice.
void fcntakeoff(const Pickentity& entity, int32_t lineindex, std::vector<datafiles::Barline>& lines,
                std::vector<datafiles::Barline>& dwork, int16_t pointmode);
// A PANL line's inputs from a drawn panel outline and its openings. The
// panel's inputs are not laid out yet: the line stays as it is.
void panlfromdrawing(datafiles::Barline& line, const Pickentity& polyline);
// The labels of the bent range bars just taken off (none drawn yet).
void rangbentlabelsdraw();
// The timed "All Done" box.
void showalldone();

// Members of a drawn-item record (cad().drawnitems, call number n at
// index n, 258 bytes), by their place in the record.
namespace drawnfield {
// drawnstate (3), drawnvalues (1) (3) (4) (5), calloutdrawn, handle1,
// drawnpicked (cad/drawnitems.h).
constexpr std::size_t drawnstate = 4, rotation = 6, placex = 22, placey = 30, pointmode = 38, handle1 = 40,
                      outlineflag = 50, picked = 210;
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
