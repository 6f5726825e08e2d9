#pragma once
// A footing line's answers unpacked with their defaults: FCON, a continuous
// wall footing, and FPAD, a rectangular pad. Fields are named by their
// prompts so callers that list them in another order read the same values.
// Lengths are in the job's length unit.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace functioncodes {

struct Fconparameters {
    int32_t style = 0;         // 1 A, 2 B, 3 C
    std::string footingid;     // prompt 2
    int32_t width = 0;         // 3
    int32_t depth = 0;         // 4
    int32_t topqty = 0;        // 6
    int32_t topsize = 0;       // 7
    int32_t topstock = 0;      // 8
    int32_t toplap = 0;        // 9
    int32_t botqty = 0;        // 11
    int32_t botsize = 0;       // 12
    int32_t botstock = 0;      // 13
    int32_t botlap = 0;        // 14
    int32_t pieceoffround = 0; // 15
    int32_t tietype = 0;       // 16
    int32_t tiesize = 0;       // 17 tie or top transverse size
    int32_t tiespacing = 0;    // 18
    int32_t bottranssize = 0;  // 19
    int32_t bottransspacing = 0;  // 20
    int32_t cleartop = 0;      // 22
    int32_t clearsides = 0;    // 23
    int32_t clearbot = 0;      // 24
    int32_t dowelfaces = 0;    // 26
    int32_t dowelsize = 0;     // 27
    int32_t dowelspacing = 0;  // 28
    int32_t dowelhooka = 0;    // 29
    int32_t dowelboverride = 0;  // 30
    int32_t wallthick = 0;     // 31
    int32_t walllength = 0;    // 32
    int32_t footinglength = 0; // 33
    int32_t walldistfromright = 0;  // 34
    int32_t topslabelev = 0;   // 35
    int32_t topfootingelev = 0;  // 36
    int32_t wallheight = 0;    // 37
    int32_t dowelproject = 0;  // 38
    int32_t dowelhookg = 0;    // 39
    int32_t dowelbendtype = 0; // 40
    int32_t standeesize = 0;   // 41
    int32_t standeespacing = 0;  // 42
    int32_t standeechoice = 0; // 43 bend type 25, 26 or 26A (1, 2, 3)
    int32_t standeek = 0;      // 44
    int32_t standeeheight = 0; // 45
    int32_t standeebf = 0;     // 46
    int32_t standeed = 0;      // 47
    int32_t keywaydist = 0;    // 51
    int32_t keywaydepth = 0;   // 52
    int32_t keywayqty = 0;     // 53
    int32_t keywaysize = 0;    // 54
    int32_t keywaystock = 0;   // 55
    int32_t keywaylap = 0;     // 56
    int32_t keywaydowelsize = 0;     // 57
    int32_t keywaydowelspacing = 0;  // 58
};

struct Fpadparameters {
    std::string name;          // prompt 1
    int32_t width = 0;         // 3
    int32_t length = 0;        // 4
    int32_t depth = 0;         // 5
    int32_t topqty = 0;        // 7
    int32_t topsize = 0;       // 8
    int32_t botqty = 0;        // 9
    int32_t botsize = 0;       // 10
    int32_t topspacing = 0;    // 12
    int32_t botspacing = 0;    // 13
    int32_t firstmatclear = 0; // 14
    int32_t tophooktype = 0;   // 15
    int32_t bothooktype = 0;   // 16
    int32_t tophooklength = 0; // 17
    int32_t bothooklength = 0; // 18
    int32_t cleartop = 0;      // 20
    int32_t clearsides = 0;    // 21
    int32_t clearbot = 0;      // 22
    int32_t standeesize = 0;   // 26
    int32_t standeespacing = 0;  // 27
    int32_t standeechoice = 0; // 28
    int32_t standeek = 0;      // 29
    int32_t standeeheight = 0; // 30
    int32_t standeebf = 0;     // 31
    int32_t standeed = 0;      // 32
};

// The FCON line unpacked; the keyway answers come from the 6-character
// fields of its note. The line is not changed.
Fconparameters fconparametersget(const datafiles::Barline& line);
// The FPAD line unpacked. Outside estimating mode, with width and length
// given, blank clearances get 2, 3 and 3 inches and are written into the
// line's dfinputs(20..22).
Fpadparameters fpadparametersget(datafiles::Barline& line);

}  // namespace functioncodes
