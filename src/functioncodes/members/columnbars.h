#pragma once
// The vertical bars of a column storey: where the perimeter bars stand,
// which bar of the column above each continues into, the path of every bar
// (start, crank, lap or hooks) and the bar lines, coupler accessories and
// dowels they make.
//
// Plan positions are in the job's length unit in the column's own plan (x
// from 0 to the column's x size, y likewise); heights are measured from the
// column's finished floor, the next finished floor standing at the
// floor-to-floor distance. A table holds one record per perimeter bar,
// numbered from 1 (element 0 unused) around the rectangle:
//   face 1: 1 to N, along y = inset, x rising, corners 1 and N;
//   face 2: N + 1 to 2N, along y = size - inset, corners N + 1 and 2N;
//   face 3: the next M - 2, along x = inset, y rising, no corners;
//   face 4: the last M - 2, along x = size - inset, no corners;
// the inset being the tie clearance plus half the tie bar's diameter.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"
#include "functioncodes/inputs/columninputs.h"

namespace functioncodes {

// What becomes of a bar.
inline constexpr int32_t colbarunclassified = 0;
inline constexpr int32_t colbarcontinues = 1;  // laps with or is coupled to a bar above
inline constexpr int32_t colbarstops = 2;      // stops below the next finished floor
inline constexpr int32_t colbarprojects = 3;   // projects, or (small bars) laps beside the bar above
inline constexpr int32_t colbardowel = 4;      // next column's table only

struct Colbarrecord {
    double posx = 0;
    double posy = 0;
    int32_t fedby = 0;    // next column's table: the bar below continuing here (0: none)
    int32_t partner = 0;  // the next column's bar this one continues into (0: none)
    int32_t barsize = 0;
    int32_t barstatus = colbarunclassified;
    std::array<std::array<double, 3>, 4> pts{};  // pts[k] = x, y, z of point k; unset points 0
    double crankoffset = 0;
    int16_t iscorner = 0;  // flags: -1 true, 0 false
    int16_t isbar2 = 0;
    datafiles::FixedText<4> barlabel;  // label of the line carrying the bar (takeoff)
    int16_t iscranked = 0;
};

// Fills posx, posy, iscorner and isbar2 of every record of a table already
// sized 1 to 2N + 2M - 4; the faces' lengths follow from the table's size.
// With a designation and a clear distance other than 0 each face's bars
// stand at that distance, from both corners toward the middle; otherwise
// they are spread evenly. More bars #2 than the inner positions lowers
// bar2qty to their number. Sizes, M, the hook code, the no-crank flag and the
// zone spacing are taken but not used.
void colmbarpositions(std::vector<Colbarrecord>& table, bool imperial, int32_t dimx, int32_t dimy,
                      int32_t clearance, int32_t& bar2qty, int32_t bar1size, int32_t bar2size, int32_t n,
                      int32_t m, int32_t tiesize, const std::string& wbeam, int32_t wbeamclear, int32_t bottomhook,
                      bool nocrank, int32_t zonetiespacing);
// The number of the n-th bar visited (n from 1 to count, nx bars along each
// x face): the four corners first, then each face from both ends toward its
// middle. 0 outside.
int32_t colmperimeterorder(int32_t n, int32_t count, int32_t nx);
// All count numbers in visiting order, element 0 unused.
std::vector<int32_t> colmvisitingorder(int32_t count, int32_t nx);
// Bar `number` lies on face 1 to 4 (a corner on two); false for any other
// face.
bool colmbarpositionclass(int32_t face, int32_t number, int32_t count, int32_t nx);

// The most bars a column takes along one face.
inline constexpr int32_t colmmaxfacebars = 100;

// The vertical bars, dowels and coupler accessories of the column storey
// described by p. lines comes with one blank element (element 0 unused);
// the generated lines, alike lines merged and each but the accessories
// labelled with its number, fill it from element 1. Both tables are sized
// and filled here (positions, sizes, pairing, what becomes of each bar, its
// path and crank); with takeoff each record also gets the label of the line
// that carries it. p's bar #2 quantities (19 and 27) are lowered when the
// layout cannot hold them. imperial: lengths in quarter inches, else
// millimetres; the size mode, settings line 364 and the hook tables are the
// job's.
//
// A column with fewer than 2 or more than colmmaxfacebars bars along a
// face, a next column with bars but fewer than 2 along a face, or lengths
// beyond what a bar line holds generate nothing: lines stays as given and
// the result is the message to show. Otherwise the result is empty.
std::string colmgeneratebars(bool takeoff, std::vector<datafiles::Barline>& lines, std::vector<Colbarrecord>& table,
                             std::vector<Colbarrecord>& nexttable, bool imperial, Colmparameters& p);

}  // namespace functioncodes
