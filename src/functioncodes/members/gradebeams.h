#pragma once
// What the grade-beam expansion shares beyond the engine: the table of the
// lines it made by layer, the joining of consecutive spans' bars into
// longer continuous bars, and the short descriptions settings line 561
// asks for. Lengths are in the job's length unit.
#include <array>
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// Layers 1 top, 2 bottom, 3 centre: each the indexes of its generated lines
// in the order they were made (entries 1 to 100, a 0 ends the list).
inline constexpr int32_t maxbeamlayerentries = 100;
struct Beamlayertable {
    std::array<std::array<int16_t, maxbeamlayerentries + 1>, 4> entries{};
    std::array<int32_t, 4> counts{};
};

// Joins each layer's bars of consecutive spans, in the order they were
// made, while a joined bar stays shorter than both the stock length of its
// size and input 25; each join takes out one lap (input 6, 7 or 39 when
// set, else the table's lap). Only beams of two or more spans, not style 3,
// with input 25 set. The bars absorbed into another leave lines; every
// other line stays in order. fcngeneratedlines gets a copy of the lines
// after a join, else one blank line. centrelap is not read.
void beammergespanbars(const datafiles::Barline& fcnline, int32_t style, int32_t spancount,
                       std::vector<datafiles::Barline>& lines, int16_t& count, const Beamlayertable& layers,
                       int32_t topsize, int32_t toplap, int32_t botsize, int32_t botlap, int32_t centresize,
                       int32_t centrelap);

// With settings line 561 at 2, every line's description becomes the short
// form: "TIES @12\" OC", "2 @ TOP LAP 30\"", "4 @ BOT ", "2 @ CTR ".
void beamdescriptionrewrite(std::vector<datafiles::Barline>& lines, const datafiles::Barline& fcnline);

}  // namespace functioncodes
