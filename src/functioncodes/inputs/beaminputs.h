#pragma once
// A grade beam line's spans: the table of support widths and clear spans
// packed two to a dimension in dim(1..12), how many spans it describes and
// the values of one span. Lengths are in the job's length unit.
#include <cstdint>

#include "datafiles/records/records.h"

namespace functioncodes {

// The halves of a packed pair high x 10000 + low: the high half rounded
// down, the low half with the sign of the value.
int32_t packedhigh(int32_t value);
int32_t packedlow(int32_t value);

// 1 to 13: only styles 1 and 2 run on past span 1, and a span without its
// clear span ends the run.
int32_t beamspancount(const datafiles::Barline& line);

struct Beamspan {
    int32_t beamnumber = 0;       // prompt 1 divided by 10
    int32_t style = 0;            // prompt 1's last digit
    int32_t outersupport = 0;     // the support on the span's outer side
    int32_t clearspan = 0;
    int32_t centralsupport = 0;   // the support on its other side
    int32_t nextclearspan = 0;    // beyond the central support
    int32_t priorclearspan = 0;   // beyond the outer support
    int32_t endclearance = 0;     // 0 but at the beam's ends
    int32_t hooklength = 0;       // 0 but at the beam's ends
    bool hasendclearance = false;
    double spanfraction = 0.0;    // prompt 26 / 100, 33 counting as a third
    int32_t toplap = 0;           // 6
    int32_t botlap = 0;           // 7
    int32_t lenoverride = 0;      // 8
    int32_t topsize = 0;          // 9
    int32_t botsize = 0;          // 10
    int32_t tiesize = 0;          // 13
    int32_t width = 0;            // 14
    int32_t depth = 0;            // 15
    int32_t tieclearleft = 0;     // 16
    int32_t tieclearright = 0;    // 17
    int32_t tiecleartop = 0;      // 18
    int32_t tieclearbot = 0;      // 19
    int32_t outertieqty = 0;      // 20
    int32_t outertiespacing = 0;  // 21
    int32_t nexttieqty = 0;       // 22
    int32_t nexttiespacing = 0;   // 23
    int32_t remainingtiespacing = 0;  // 24
    int32_t outerrighttieqty = 0;     // 28
    int32_t outerrighttiespacing = 0; // 29
    int32_t topqty = 0;           // 31
    int32_t botqty = 0;           // 32
    int32_t centreqty = 0;        // 36
    int32_t centresize = 0;       // 37
    int32_t centrelenoverride = 0;    // 38
    int32_t nextrighttieqty = 0;      // 40
    int32_t nextrighttiespacing = 0;  // 41
};

// Span p of a beam of n spans; the first span is read from the beam's left
// end, the last of two or more from its right end.
Beamspan beamspanparametersget(int32_t p, int32_t n, const datafiles::Barline& line);

}  // namespace functioncodes
