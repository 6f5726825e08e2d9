#pragma once
// A bar group drawn as one representative run: its stock pieces along the
// base line (laid as drawrunstockpieces lays them), each labelled with the
// mark of the generated line it stands for or with its length, and for
// range-type lines an extent line across the group (two dimensions, a
// circle where it crosses the run and ticks at its ends) with the run's
// labels stacked beside the crossing.
//
// Lengths and points are drawing units; scale is stored units per drawing
// unit (4 imperial, 1 metric). Pieces are two-vertex polylines of width
// diameter on the rebar layer; labels, extent lines and dimensions are on
// the text layer; all linked to callno. The run's labels are left in the
// run label list (takeoffstate().runlabels). A step that fails or cannot
// be computed is left out and the rest drawn; nothing is reported.
//
// Hook kinds (hookmode, endhookmode): 0 square, 1 half circle, 2 at 45
// degrees; 3 to 5 and 6 to 8 are the turned forms. A RANG line's hook
// code (its input 25) overrides them.
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

// The run from (x1, y1) to (x2, y2) of the function line barlist[lineindex]:
// pieces from an optional start piece (startpiece + startextra long),
// fullpieces stock pieces lapped by runlap, an optional end-splice piece
// (a negative endsplice is the lap instead) and the remainder lastpiece
// (lastextension longer, starting that much earlier); hooked ends are
// shortened by 2.1 diameters. Each piece is turned by pieceangle about
// its first point and by runangle about (basex, basey). farcoord is the
// far side of the group across the run (X of a vertical run, Y of a
// horizontal one); quarterextent places a range run at a quarter of the
// group instead of the half. With nodraw nothing is drawn; with
// collectlines each piece's bar line goes into runlines.
void drawruncallout(std::vector<datafiles::Barline>& barlist, int32_t lineindex, double pieceangle, double basex,
                    double basey, double runangle, int32_t callno, double scale, double x1, double y1, double x2,
                    double y2, double runlength, double stocklength, double runlap, double fullpieces,
                    double lastpiece, double sizenumber, double diameter, bool collectlines,
                    std::vector<datafiles::Barline>& runlines, bool nodraw, double startpiece, double starthook,
                    double endhook, double spacing, double startextra, double lastextension, double endsplice,
                    int32_t hookmode, bool endhookdiffers, int32_t endhookmode, double farcoord,
                    bool quarterextent, bool salink);

// drawruncallout with no piece angle and (x1, y1) as the base point.
void drawruncalloutplain(std::vector<datafiles::Barline>& barlist, int32_t lineindex, double runangle,
                         int32_t callno, double scale, double x1, double y1, double x2, double y2,
                         double runlength, double stocklength, double runlap, double fullpieces, double lastpiece,
                         double sizenumber, double diameter, bool collectlines,
                         std::vector<datafiles::Barline>& runlines, bool nodraw, double startpiece,
                         double starthook, double endhook, double spacing, double startextra,
                         double lastextension, int32_t endsplice, int32_t hookmode, bool endhookdiffers,
                         int32_t endhookmode, double farcoord, bool quarterextent, bool salink);

}  // namespace cad
