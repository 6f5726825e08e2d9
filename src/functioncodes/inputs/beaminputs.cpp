// The BEAM and STIF prompt lists and the spans of a grade beam line.
#include "functioncodes/inputs/beaminputs.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "functioncodes/inputs/promptlists.h"

namespace functioncodes {

namespace {

struct Structureprompt {
    int16_t prompt;
    const char* label;
    int16_t type;
};

constexpr const char* drawprompt = "1=draw, 2=bars also: ";

// beamspanparametersget reads dfinputs by these prompt numbers, so renumbering a row means
// changing it too. Prompts 51 to 73 have no such reading there: their supports and spans come
// packed from dim(1..12).
constexpr Structureprompt beamprompts[] = {
    {1, "GB#Style# (Ex. 52) : ", 1},  {2, "End Clr (0=Central): ", 0},  {3, "Outer/Cntr Supp Wid: ", 0},
    {4, "This Clear Span Wid: ", 0},  {5, "Central Support Wid: ", 0},  {6, "Top Bar Lap Length : ", 0},
    {7, "Bot Lap / Embed Len: ", 0},  {8, "T Len Override Calc: ", 0},  {9, "Top Bar SZ 0=None  : ", 2},
    {10, "Bottom Bar SIZE    : ", 2}, {11, "Hook Len (Optional): ", 0}, {12, "Next Clear Span Wid: ", 0},
    {13, "Tie Bar SIZE       : ", 2}, {14, "GB Width (Tie Calc): ", 0}, {15, "GB Depth (Tie Calc): ", 0},
    {16, "L.S. Tie Clearance : ", 0}, {17, "R.S. Tie Clearance : ", 0}, {18, "Top  Tie Clearance : ", 0},
    {19, "Bot. Tie Clearance : ", 0}, {20, "(OUTER) Tie QTY    : ", 1}, {21, "(OUTER) Tie Spacing: ", 0},
    {22, "NEXT Tie QTY       : ", 1}, {23, "NEXT Tie Spacing   : ", 0}, {24, "REMAINING Ties Spac: ", 0},
    {25, "Xtnd cont max ex 40: ", 0}, {26, ">Span%, Ex 33 or 50: ", 1}, {27, "   PRIOR Clear Span: ", 0},
    {28, "(Outer RT) Tie QTY : ", 1}, {29, "(Outer RT) Tie Spac: ", 0}, {30, "     Beam ID number: ", 3},
    {31, "  Top Bars QUANTITY: ", 1}, {32, "  Bot Bars QUANTITY: ", 1}, {33, "Centr Bar Lap Mid=1: ", 1},
    {34, " Hook Bot .001=none: ", 0}, {35, "Non-std grade ex 75: ", 3}, {36, "Centr Bars QUANTITY: ", 1},
    {37, "   Center Bars SIZE: ", 2}, {38, "Center Len Override: ", 0}, {39, "Cntr Bar LapLength : ", 0},
    {40, "NEXT Tie QTY     RT: ", 1}, {41, "NEXT Tie Spacing RT: ", 0}, {42, "Tie QTY over Lt sup: ", 1},
    {43, "Tie QTY over Rt sup: ", 1}, {44, "Tie Dst Lt sup face: ", 0}, {45, "Tie Dst Rt sup face: ", 0},
    {46, "1-5: T5 T9 2 1 T17 : ", 1}, {47, "Not T2,T? 1,4,6,7,8: ", 1}, {48, "Not T2,S? 1 thru 9 : ", 1},
    {51, "Span #2 Rt Supp Wid: ", 0}, {52, "Span #3  Clear Span: ", 0}, {53, "Span #3 Rt Supp Wid: ", 0},
    {54, "Span #4  Clear Span: ", 0}, {55, "Span #4 Rt Supp Wid: ", 0}, {56, "Span #5  Clear Span: ", 0},
    {57, "Span #5 Rt Supp Wid: ", 0}, {58, "Span #6  Clear Span: ", 0}, {59, "Span #6 Rt Supp Wid: ", 0},
    {60, "Span #7  Clear Span: ", 0}, {61, "Span #7 Rt Supp Wid: ", 0}, {62, "Span #8  Clear Span: ", 0},
    {63, "Span #8 Rt Supp Wid: ", 0}, {64, "Span #9  Clear Span: ", 0}, {65, "Span #9 Rt Supp Wid: ", 0},
    {66, "Span#10  Clear Span: ", 0}, {67, "Span#10 Rt Supp Wid: ", 0}, {68, "Span#11  Clear Span: ", 0},
    {69, "Span#11 Rt Supp Wid: ", 0}, {70, "Span#12  Clear Span: ", 0}, {71, "Span#12 Rt Supp Wid: ", 0},
    {72, "Span#13  Clear Span: ", 0}, {73, "Span#13 Rt Supp Wid: ", 0}, {74, "See Manual 6.45    : ", 0},
};

// Numbers run in steps of six for #1 to #4: 1 to 5, 7 to 11, 13 to 17 and 19 to 23. The numbers
// between are not written, so the caller's entries there survive.
constexpr Structureprompt stifprompts[] = {
    {1, "#1 V QTY bars/layer: ", 1},  {2, "#1 STIF Width      : ", 0},  {3, "#1 STIF Height     : ", 0},
    {4, "#1 Dist from LEFT  : ", 0},  {5, "#1 Dist from Botm  : ", 0},  {7, "#2 V QTY bars/layer: ", 1},
    {8, "#2 STIF Width      : ", 0},  {9, "#2 STIF Height     : ", 0},  {10, "#2 Dist from LEFT  : ", 0},
    {11, "#2 Dist from Botm  : ", 0}, {13, "#3 V QTY bars/layer: ", 1}, {14, "#3 STIF Width      : ", 0},
    {15, "#3 STIF Height     : ", 0}, {16, "#3 Dist from LEFT  : ", 0}, {17, "#3 Dist from Botm  : ", 0},
    {19, "#4 V QTY bars/layer: ", 1}, {20, "#4 STIF Width      : ", 0}, {21, "#4 STIF Height     : ", 0},
    {22, "#4 Dist from LEFT  : ", 0}, {23, "#4 Dist from Botm  : ", 0}, {26, "Verticals Bar SIZE : ", 2},
    {27, "Vert Layers, def=2 : ", 1}, {28, "Vert EDGE SZ if dif: ", 2}, {29, "Tie Bar SIZE       : ", 2},
    {30, "Non-std grade ex 75: ", 3}, {31, "Typ T?: 1,2,4,6,7,8: ", 1}, {32, "Not T, S? 1 thru 9 : ", 1},
    {33, "1-5: T5 T9 2 1 T17 : ", 1}, {35, "ST Depth (Tie Calc): ", 0}, {37, "BOTTOM Tie QTY     : ", 1},
    {38, "BOTTOM Tie Spacing : ", 0}, {39, "BOTTOM Tie Distance: ", 0}, {41, "MIDDLE Tie QTY     : ", 1},
    {42, "MIDDLE Tie Spacing : ", 0}, {43, "MIDDLE Tie Distance: ", 0}, {45, "TOP    Tie QTY     : ", 1},
    {46, "TOP    Tie Spacing : ", 0}, {47, "TOP    Tie Distance: ", 0}, {48, "See Manl. 6.75", 0},
};

// The array size is deduced, so one routine serves both tables. The vectors must already be long
// enough, since at() throws otherwise: 75 elements for BEAM, whose last prompt is 74, and 50 for
// STIF, because of prompt 49.
template <std::size_t N>
void writeprompts(const Structureprompt (&prompts)[N], std::vector<int16_t>& fpromptypex,
                  std::vector<std::string>& fpromptlabel) {
    for (const Structureprompt& p : prompts) {
        fpromptlabel.at(static_cast<std::size_t>(p.prompt)) = p.label;
        fpromptypex.at(static_cast<std::size_t>(p.prompt)) = p.type;
    }
    // Without the CAD edition the label keeps whatever the caller put there, while the type below
    // is set either way.
    if (app::state().core.cadedition) fpromptlabel.at(49) = drawprompt;
    fpromptypex.at(49) = prompttypewhole;
}

}  // namespace

void beampromptssetup(std::vector<int16_t>& fpromptypex, std::vector<std::string>& fpromptlabel) {
    writeprompts(beamprompts, fpromptypex, fpromptlabel);
}

void stifpromptssetup(std::vector<int16_t>& fpromptypex, std::vector<std::string>& fpromptlabel) {
    writeprompts(stifprompts, fpromptypex, fpromptlabel);
}

// Floating division with floor rounds toward minus infinity, where integer division would cut
// toward zero. The pair 2400192 gives 240 here and 192 from packedlow.
int32_t packedhigh(int32_t value) { return static_cast<int32_t>(std::floor(value / 10000.0)); }

int32_t packedlow(int32_t value) { return value % 10000; }

int32_t beamspancount(const datafiles::Barline& line) {
    const int32_t style = line.dfinputs[1] % 10;
    // dim(1) holds span 2's far support and span 3's clear span; with both zero the beam counts as
    // a single span, whatever prompt 12 says.
    if ((style != 1 && style != 2) || line.dim[1] == 0) return 1;
    // The high half of dim(k - 1) is the clear span of span k + 1, so a zero there makes k the
    // last span. With dim(1) = 2400012 and dim(2) = 12, k = 2 finds 240 and goes on, k = 3 finds 0
    // and returns 3.
    for (std::size_t k = 2; k <= 12; ++k)
        if (packedhigh(line.dim[k - 1]) == 0) return static_cast<int32_t>(k);
    return 13;
}

// Starts with the prompts as answered, which describe span 1, then overwrites spans and supports
// for a later span, and finally settles the tie spacings. A p outside 1 to n, or n over 13, gets
// the span 1 values.
Beamspan beamspanparametersget(int32_t p, int32_t n, const datafiles::Barline& line) {
    const auto& d = line.dfinputs;
    auto low = [&line](int32_t k) { return packedlow(line.dim[static_cast<std::size_t>(k)]); };
    auto high = [&line](int32_t k) { return packedhigh(line.dim[static_cast<std::size_t>(k)]); };
    Beamspan s;
    // Prompt 1 packs two values: 52 means beam 5, style 2.
    s.beamnumber = d[1] / 10;
    s.style = d[1] % 10;
    s.endclearance = d[2];
    s.outersupport = d[3];
    s.clearspan = d[4];
    s.centralsupport = d[5];
    s.hooklength = d[11];
    s.nextclearspan = d[12];
    s.priorclearspan = d[27];
    s.toplap = d[6];
    s.botlap = d[7];
    s.lenoverride = d[8];
    s.topsize = d[9];
    s.botsize = d[10];
    s.tiesize = d[13];
    s.width = d[14];
    s.depth = d[15];
    s.tieclearleft = d[16];
    s.tieclearright = d[17];
    s.tiecleartop = d[18];
    s.tieclearbot = d[19];
    s.outertieqty = d[20];
    s.outertiespacing = d[21];
    s.nexttieqty = d[22];
    s.nexttiespacing = d[23];
    s.remainingtiespacing = d[24];
    s.outerrighttieqty = d[28];
    s.outerrighttiespacing = d[29];
    s.topqty = d[31];
    s.botqty = d[32];
    s.centreqty = d[36];
    s.centresize = d[37];
    s.centrelenoverride = d[38];
    s.nextrighttieqty = d[40];
    s.nextrighttiespacing = d[41];

    // A span past the count (or before the first) has no column of its own.
    if (p > 1 && n >= 2 && p <= n && n <= 13) {
        // Outer and central change sides here: outer is the support at the beam's right end,
        // central the one toward span p - 1, so the next clear span is the one to the left.
        if (p == n) {
            // The last span, read from the beam's right end.
            s.priorclearspan = 0;
            if (n == 2) {
                s.outersupport = low(1);
                s.clearspan = d[12];
                s.centralsupport = d[5];
                // Beyond its central support lies span 1.
                s.nextclearspan = d[4];
            } else {
                // For p = n = 4 this takes the right support from dim(3), the clear span and left
                // support from dim(2), and span 3 from the high half of dim(1).
                s.outersupport = low(p - 1);
                s.clearspan = high(p - 2);
                s.centralsupport = low(p - 2);
                s.nextclearspan = p == 3 ? d[12] : high(p - 3);
            }
        } else {
            // An interior span touches neither end of the beam, so the end clearance and hook from
            // the prompts must not reach it; hasendclearance below then turns out false.
            s.endclearance = 0;
            s.hooklength = 0;
            if (p == 2) {
                s.outersupport = d[5];
                s.clearspan = d[12];
                s.centralsupport = low(1);
                s.nextclearspan = high(1);
                s.priorclearspan = d[4];
            } else {
                // From span 3 on, dim(p - 2) holds the left support and the clear span, and dim(p
                // - 1) the right support and the span after it.
                s.outersupport = low(p - 2);
                s.clearspan = high(p - 2);
                s.centralsupport = low(p - 1);
                s.nextclearspan = high(p - 1);
                s.priorclearspan = p == 3 ? d[12] : high(p - 3);
            }
        }
    }

    // An answer of 33 becomes 0.333333, not 0.33, while 50 gives plain 0.5.
    const double percent = d[26] == 33 ? 33.3333 : static_cast<double>(d[26]);
    s.spanfraction = percent / 100.0;
    s.hasendclearance = s.endclearance > 0;
    // A spacing without a quantity has no ties to space and is dropped. This comes before the
    // mirroring below, which would otherwise copy the stray spacing to the right side.
    if (s.outertieqty == 0) s.outertiespacing = 0;
    if (s.nexttieqty == 0) s.nexttiespacing = 0;
    if (s.outerrighttieqty == 0) s.outerrighttiespacing = 0;
    if (s.nextrighttieqty == 0) s.nextrighttiespacing = 0;
    // Right-hand ties left wholly blank mirror the left: 5 at 6 on the left gives 5 at 6 on the
    // right. One right quantity alone is enough to stop this, and the other then stays 0.
    if (s.outerrighttieqty == 0 && s.nextrighttieqty == 0) {
        s.outerrighttieqty = s.outertieqty;
        s.outerrighttiespacing = s.outertiespacing;
        s.nextrighttieqty = s.nexttieqty;
        s.nextrighttiespacing = s.nexttiespacing;
    }
    return s;
}

}  // namespace functioncodes
