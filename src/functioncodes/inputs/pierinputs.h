#pragma once
// A drilled pier line's answers unpacked: the pier, three groups of twelve
// bar values, the tie zones and the note field's fixed-column entries.
// Lengths are in the job's length unit.
#include <array>
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace functioncodes {

// The meaning of a row of the bar group table (columns 1 vertical bars #1,
// 2 vertical bars #2, 3 centre bars).
inline constexpr int piergroupqty = 1;
inline constexpr int piergroupsize = 2;
inline constexpr int piergroupfromtop = 3;
inline constexpr int piergroupstock = 4;
inline constexpr int piergrouplap = 5;
inline constexpr int piergroupcoupler = 6;
inline constexpr int piergrouplenoverride = 7;
inline constexpr int piergroupcapprojection = 8;
inline constexpr int piergrouptophooklen = 9;
inline constexpr int piergrouptophookkind = 10;
inline constexpr int piergroupbothooklen = 11;
inline constexpr int piergroupbothookkind = 12;

// table[j][g], j the row 1 to 12, g the group 1 to 3; row 0 and column 0
// belong to the caller.
using Piergrouptable = std::array<std::array<int32_t, 4>, 13>;

struct Drprparameters {
    int32_t pierlength = 0;     // prompt 1
    int32_t cleartop = 0;       // 2
    int32_t clearbot = 0;       // 3
    int32_t diameter = 0;       // 4
    int32_t clearside = 0;      // 5
    int32_t capdepth = 0;       // 6
    Piergrouptable table{};     // 7 to 42
    int32_t tietop = 0;         // 43 spacing or pitch
    int32_t tietopdist = 0;     // 44
    int32_t tiemiddle = 0;      // 45
    int32_t tiemiddledist = 0;  // 46
    int32_t tiebottom = 0;      // 47
    int32_t tiebottomdist = 0;  // 48
    int32_t tiecap = 0;         // 51
    int32_t tiecapqty = 0;      // 52
    std::string tiecode;        // 53: T1, T2, T3, T3A, T3B, T4, T12, T99 or empty
    int32_t tiesets = 0;        // 54
    int32_t tiesize = 0;        // 55
    int32_t dowelqty = 0;       // 56
    int32_t dowelsize = 0;      // 57
    int32_t doweltotallength = 0;  // 58
    int32_t dowelprojection = 0;   // 59
    int32_t doweltophooklen = 0;   // 60
    int32_t doweltophookkind = 0;  // 61
    int32_t dowelbothooklen = 0;   // 62
    int32_t dowelbothookkind = 0;  // 63
    int32_t alignmentqty = 0;      // 64
};

// A typed tie code as the engine knows it: "3a" gives "T3A"; a code
// outside the list gives an empty text.
std::string piertiecode(const std::string& text);

// Fills p from the DRPR line: everything but the table's row 0 and column
// 0, which keep what the caller put there. The line is not changed.
void drprparametersget(const datafiles::Barline& line, Drprparameters& p);

}  // namespace functioncodes
