#pragma once
// A bar longer than its stock drawn along its run as a chain of stock
// lengths that overlap by the lap, every other length set 1.5 bar diameters
// to the side (toward +X for vertical and sloped runs, +Y for horizontal
// ones) so that the laps show.
//
// Lengths are two-vertex lightweight polylines of the bar's width on the
// rebar layer, linked to the call number. Lengths and points are drawing
// units (a stored length divided by scale: 4 on imperial jobs, 1 on
// metric ones). A length the drawing refuses, or whose numbers cannot be
// worked out, is left out and the rest drawn; nothing is reported.
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

// Lays round(fullpieces + 1) lengths from (x1, y1) toward (x2, y2): length i
// starts at (i - 1) x (stocklength - runlap) and is stocklength long, the
// length after the full ones lastpiece long; a length of 0 is left
// out (and the side does not change). Each is turned by pieceangle about
// its own first point, then by runangle about (basex, basey); salink
// flags the link. With labelflag, each drawn length gets its stored length
// as a label beside it (calloutmarktext, marktextcallout). With nodraw the
// lengths are laid and nothing is drawn. runlength, unusedflag and
// unusedlines are not read.
void drawrunstockpieces(double spacing, bool labelflag, double pieceangle, double basex, double basey,
                        double runangle, int32_t callno, double scale, double x1, double y1, double x2, double y2,
                        double runlength, double stocklength, double runlap, double fullpieces, double lastpiece,
                        double sizenumber, double diameter, int16_t unusedflag,
                        std::vector<datafiles::Barline>& unusedlines, bool nodraw, bool salink);

// drawrunstockpieces unturned: no angle of its own, (x1, y1) as the base point,
// no "SA" flag.
void drawrunstockpiecesplain(double spacing, bool labelflag, double runangle, int32_t callno, double scale,
                             double x1, double y1, double x2, double y2, double runlength, double stocklength,
                             double runlap, double fullpieces, double lastpiece, double sizenumber,
                             double diameter, int16_t unusedflag, std::vector<datafiles::Barline>& unusedlines,
                             bool nodraw);

// One bar of a structure's bar group from (x1, y1) to (x2, y2): the size
// number from functionline's szgr, storedlength (0: the run's own length)
// rounded as lengths are, split into stock lengths with laps from the
// stock-and-lap table of the size (never split with settings line 255 on
// and a tag length of 60 feet or less), drawn with
// drawrunstockpiecesplain. Nothing is drawn for groupbars below 1, a size
// that reads 0, a length of 0, or a size the stock-and-lap table lacks.
void drawstructurebarrun(double spacing, const bool& labelflag, int32_t callno, double scale,
                         datafiles::Barline& functionline, int32_t groupbars, int32_t storedlength, double x1,
                         double y1, double x2, double y2);

}  // namespace cad
