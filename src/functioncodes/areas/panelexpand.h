#pragma once
// The tilt-up panel expansion: a PANL line's panel laid on a raster of one
// cell per working unit (centimetres in metric jobs, inches in estimating
// mode, else the stored quarter inches), its clearances, peak and openings
// marked void, each kind of bar line marked with its own bit, and the marked
// lines read back as straight runs into a run table for the engine (equal
// runs merged into counts) or the takeoff (mat runs grouped for drawing).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// One item of the run table. kind is the bar kind's bit: 1 left and 2 right
// vertical edge, 4 vertical mat, 8 bottom and 16 top horizontal edge, 32
// horizontal mat, then per opening n (1 to 6) 2^(2n + 4) its horizontal and
// 2^(2n + 5) its vertical extras. length is in the stored length unit,
// position the mat run's place among the openings (0 to 7), count the bars
// it stands for (0 for an item merged into another: pass it over). The
// coordinates are the first and last cell (millimetres in metric jobs).
struct Panelrun {
    int32_t kind = 0;
    int32_t length = 0;
    int32_t position = 0;
    int32_t count = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
};

// Expands the PANL line with its inputs (dfinputs by prompt number; later
// prompts come from the line). The caller passes one blank item in runs;
// the first run fills it and later ones are appended; the table ends in
// kind order. skipmerge leaves equal runs apart, groupruns groups the mat
// runs for drawing instead of merging. knockouts holds the digits of the
// openings that are knockouts. A width of 0, a negative or too large size,
// or a grid that cannot be had shows a message titled "Panel Function" and
// leaves runs as given with both counts 0.
void panelexpand(const datafiles::Barline& line, std::span<const int32_t> inputs, std::vector<Panelrun>& runs,
                 int32_t& openingcount, int32_t& rectopeningcount, bool skipmerge, const std::string& knockouts,
                 bool groupruns);

// The work of the expansions on this thread so far, for the benchmarks:
// counts that the machine's speed and load do not move.
struct Panelwork {
    int64_t cells = 0;     // grid cells tested, marked or read (clearing the grid left out)
    int64_t geometry = 0;  // heights under the peak and distances from the circle's centre worked out
};
Panelwork panelwork();

}  // namespace functioncodes
