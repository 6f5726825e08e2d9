#pragma once
// A column line's answers unpacked: the column and the one standing on it,
// the two kinds of vertical bars of each, the dowels, the ties and the note
// field's fixed-column entries. Fields are named by their prompts, in the
// order every caller of the column code expects them. Lengths are in the
// job's length unit.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace functioncodes {

struct Colmparameters {
    int32_t dimx = 0;              // 1 column plan size along x
    int32_t dimy = 0;              // 2
    int32_t tieclearance = 0;      // 3
    int32_t nextdimx = 0;          // 4 next column (on the next floor)
    int32_t nextdimy = 0;          // 5
    int32_t nextoffsetright = 0;   // 6 next column shifted toward +x
    int32_t nextoffsetleft = 0;    // 7 toward -x
    int32_t nextoffsettop = 0;     // 8 toward +y
    int32_t nextoffsetbottom = 0;  // 9 toward -y
    int32_t floortofloor = 0;      // 10
    int32_t bar1size = 0;          // 11
    int32_t bar1start = 0;         // 12 above the finished floor; may be negative
    int32_t bar1laplocation = 0;   // 13 above the next finished floor
    int32_t bar1cranktop = 0;      // 14 below the next finished floor
    int32_t bar1laplength = 0;     // 15; 1 asks for a coupler
    int32_t nextbar1size = 0;      // 16
    int32_t n = 0;                 // 17 bars along each x face, corners included
    int32_t m = 0;                 // 18 bars along each y face
    int32_t bar2qty = 0;           // 19
    int32_t bar2size = 0;          // 20
    int32_t bar2start = 0;         // 21
    int32_t bar2laplocation = 0;   // 22
    int32_t bar2laplength = 0;     // 23; 0 takes prompt 15, 1 asks for a coupler
    int32_t nextbar2size = 0;      // 24
    int32_t nextn = 0;             // 25
    int32_t nextm = 0;             // 26
    int32_t nextbar2qty = 0;       // 27
    int32_t dowelembedment = 0;    // 28; 0: no dowels
    int32_t topclearance = 0;      // 29 below the next floor for stopping bars
    int32_t tophook = 0;           // 30: 90 turned in, 91 turned out, else none
    int32_t projection = 0;        // 31 above the next finished floor
    int32_t tiesize = 0;           // 33
    std::string tiecode;           // 34
    int32_t firsttiedist = 0;      // 35
    int32_t tiespacingbottom = 0;  // 36
    int32_t tiebottomdist = 0;     // 37
    int32_t tiespacingrest = 0;    // 38
    int32_t tiespacinglap = 0;     // 39
    int32_t tielaplength = 0;      // 40
    int32_t tiespacingbelowcrank = 0;  // 41
    int32_t tiesbelowcrankqty = 0;     // 42
    int32_t tiespacingcrank = 0;   // 43
    int32_t tiescrankqty = 0;      // 44
    int32_t tiespacingabove = 0;   // 45 over the beam or slab above
    int32_t beamdepthabove = 0;    // 46
    int32_t alignmentties = 0;     // 47, or worked out from the zone spacing
    std::string wbeam;             // 51 steel section designation, at most 7 characters
    int32_t wbeamclear = 0;        // 52 centre distance of bars packed from the corners
    int32_t bottomhook = 0;        // 32: 90, 91, else none
    bool nocrank = false;          // 53 "N": the bars below are not cranked
    int32_t zonetiespacing = 0;    // 54 tie spacing over the lap zone
};

// Fills p from the COLM line. The designation and the no-crank flag keep
// what the caller put there when their fields are blank. The line is not
// changed.
void colmparametersget(const datafiles::Barline& line, Colmparameters& p);

}  // namespace functioncodes
