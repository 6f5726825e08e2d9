#pragma once
// The run lengths of a range position. Each pair of crossings along the
// run (outline or opening edges) is one run length: its ends are pulled in by
// the clearances, ends that cross over or leave the structure's box are
// rejected, short lengths dropped, and the length is split into stock bars
// with laps and hooks. The lengths of a direction are kept in memory for
// the finishing of the direction, which groups and draws them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cad/takeoff/rangscan.h"
#include "cad/takeoff/rangsetup.h"
#include "datafiles/records/records.h"
#include "platform/drawing/automation/cadautomation.h"

namespace cad {

// One length of a range run, in drawing units.
struct Runpiecerecord {
    int32_t fcnlineindex = 0, fcncallno = 0;
    double unitsperdrawingunit = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the ends after clearances
    double piecelen = 0;                    // 0 when its ends were rejected
    double stocklen = 0, laplen = 0;
    double fullbars = 0, remainderlen = 0;
    double barsize = 0, bardia = 0;
    bool grouped = false;  // drawn under the callout of like lengths before it
    double hookedstocklen = 0, hook1len = 0, hook2len = 0;
    double spacing = 0;
    // The range flags and texts as they stood when the length was recorded.
    bool firstvertical = false, firsthorizontal = false, horizontalruns = false;
    int16_t piecenumber = 0;
    std::string vertspacingtext, horzspacingtext, vertlaptext, horzlaptext;
    double runindex = 0;
    int16_t pieceindex = 0;  // row of its first crossing: 1, 3, 5, ...
    double splicediffhooked = 0, splicedifflast = 0;
    double splitadjust = 0;
    int32_t hookkind = 0;  // 0 = 90, 1 = 180, 2 = 135 degrees
    bool lastbarequalised = false;
    bool hookkindsdiffer = false;
    int32_t hookkind2 = 0;  // the end's kind when they differ
    int32_t groupcount = 0;
    double groupendposition = 0;
};

// The lengths of one direction, and the length last recorded at each
// row (1 to 100) with how often it repeated; both start empty with the
// direction.
struct Rangpieces {
    static constexpr int rememberedrows = 100;
    std::vector<Runpiecerecord> pieces;
    std::array<double, rememberedrows + 1> lastlength{};
    std::array<int32_t, rememberedrows + 1> repeats{};
};

// The crossing that is k-th (from 1) along the run: by x for direction 1,
// by y otherwise; equal coordinates keep their row order. False when there
// is no k-th row.
bool kthcrossing(int16_t k, const Crossingrows& crossings, double& x, double& y, int16_t directionindex,
                 bool& onopening);

// What the lengths of a position are measured against: the line, where it
// stands in the bar list, the direction, its general clearance and the
// structure's box.
struct Rangpiecesource {
    const datafiles::Barline* line = nullptr;
    int32_t lineindex = 0, callno = 0;
    const Rangdirection* direction = nullptr;
    double generalclear = 0;
    Rangbox box;
};

// Records the lengths of one position (its crossings, count of them, run
// index) in the list given, with the range counters and flags of the takeoff.
void rangrunpieces(const Rangpiecesource& source, double runindex, const Crossingrows& crossings, int16_t count,
                   Rangpieces& pieces);

// One bar position of a range: the scan of the structure along it, the
// cuts at the openings and the lengths recorded. The position's run may be
// left moved across itself by the scan's retries.
void rangposition(const platform::automation::Entity& structure,
                  const std::vector<platform::automation::Entity>& openings, const Rangpiecesource& source,
                  Rangposition& at, Rangpieces& pieces);

}  // namespace cad
