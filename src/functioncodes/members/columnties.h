#pragma once
// The ties of a column storey: where each tie sits, what it is for, how
// much its sides change inside and above a crank, and the description of a
// group of them. Lengths are in the job's length unit, elevations measured
// from the finished floor at the column's foot.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"
#include "functioncodes/members/columnbars.h"

namespace functioncodes {

// What a tie is for.
inline constexpr int32_t coltieplain = 0;        // the remaining height
inline constexpr int32_t coltiebelowcrank = 1;   // below the crank, or below the beam or slab
inline constexpr int32_t coltielap2 = 2;         // over the lap of bars #2
inline constexpr int32_t coltielap1 = 3;         // over the lap of bars #1
inline constexpr int32_t coltiebottom = 4;
inline constexpr int32_t coltiecoupler = 5;      // over couplers
inline constexpr int32_t coltiecrank = 6;
inline constexpr int32_t coltieslab = 7;         // in the depth of the beam or slab above
inline constexpr int32_t coltiealignment = 8;    // above the next floor

struct Columntierow {
    double elevation = 0;
    double sizeoffset = 0;  // added to both tie sides; negative inside a crank
    double spacing = 0;     // as the description shows it
    int32_t kind = coltieplain;
    int32_t count = 1;
};
// Element 0 unused.
using Columntietable = std::vector<Columntierow>;

// The table stops growing at this many rows: an absurd height or spacing
// must not fill memory.
inline constexpr int32_t maxcolumntierows = 32767;

// Where a record's crank begins: 0 for a bar without a crank.
double colmcrankstart(const Colbarrecord& record);

// Appends a row per tie of the COLM line to table (rowcount rows in use),
// in the order they are laid out: ties below the crank, over the laps, the
// remaining height, the bottom zone, over the crank, in the beam or slab
// above and the alignment ties above the next floor. The crank comes from
// the records (first being the record whose crank counts), as the column's
// bar generation left them.
void columngeometry(const datafiles::Barline& line, const std::vector<Colbarrecord>& records,
                    const Colbarrecord& first, int32_t& rowcount, Columntietable& table);

// Sorts the rows by elevation and merges alike neighbours (the same size
// offset, spacing and kind) into the first of them: its count grows, theirs
// becomes 0. A differing row ends the merging.
void columntiemerge(Columntietable& table, int32_t rowcount);

// The description of a group of ties of the kind; word is TIES or
// STIRRUPS. With straight verticals and a zone spacing, alignment ties in
// millimetres show their spacing cut down to a multiple of 5.
void columntiedesctext(int16_t kind, const std::string& word, std::string& description, int32_t& spacing,
                       bool straightverticals, int32_t& zonespacing);

}  // namespace functioncodes
