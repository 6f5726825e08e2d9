#pragma once
// Where a PANL line keeps what its prompts 50 and up describe: openings 5
// and 6 or, while the zones switch (dim(9)) is 1, four vertical zones kept
// free of vertical bars, in the same slots dim(1..8); and the captions the
// engine writes on the extra bars beside each opening.
#include <array>
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace functioncodes {

// One vertical zone: its width and its distance from the panel's left edge.
struct Panelzone {
    int32_t width = 0;
    int32_t fromleft = 0;
};
// Zones 1 to 4 at indices 0 to 3.
using Panelzones = std::array<Panelzone, 4>;

// The line's zones: the table cleared and zones false unless dim(9) is
// exactly 1; then zone k is dim(2k - 1) wide at dim(2k), in estimating mode
// divided by 4 (to inches, halves to even) as the panel expansion works.
void panelzonestable(const datafiles::Barline& line, bool& zones, Panelzones& table);

// The knockout openings of a PANL line (prompt 57): columns 37 to 42 of
// commentexpanded, trimmed; each digit names an opening that is not cut.
std::string panelknockoutfield(const datafiles::Barline& line);

// Opening 5 or 6 of the line: width, height, distance from the bottom and
// its left side's distance from the panel's left edge (opening 6 is given
// from the right). All four 0 and zones true while the zones are on. A step
// that cannot be worked out leaves its output as it was.
void openingdims(const datafiles::Barline& line, int n, int32_t& width, int32_t& height, int32_t& frombottom,
                 int32_t& fromleft, bool& zones);

// The caption of an opening's extra bars by their kind bit (64 "OPG #1
// HORIZ EXTRA" ... 131072 "OPG #6 VERT EXTRA"); any other code leaves the
// caption as it was.
void openingextracaption(int32_t code, std::string& caption);

}  // namespace functioncodes
