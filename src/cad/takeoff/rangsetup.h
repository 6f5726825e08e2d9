#pragma once
// The range takeoff of a RANG line: a rectangular grid of straight bars
// laid over a structure of any shape. The set-up measures the structure
// entity's box, labels the structure, and for the vertical runs and then
// the horizontal runs works out clearances, spacing, bar count, size,
// stock, lap and hooks; the bar-position loop then steps across the box
// and scans the structure at every position it keeps (rangscan.h).
//
// All lengths here are drawing units (a line's inputs divided by
// unitsperdrawingunit), as doubles.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datafiles/records/records.h"
#include "platform/drawing/automation/cadautomation.h"

namespace cad {

class Pickentity;

// The clearance, or two inches when it is negative (a side left to the
// default).
double clearanceordefault(double clearance);

struct Rangbox {
    double left = 0, bottom = 0, right = 0, top = 0;
};

// One direction of a range: directionindex 2 the vertical runs (taken
// first), 1 the horizontal runs.
struct Rangdirection {
    int16_t directionindex = 2;
    // Clearances at the start and end of each run, and before the first
    // and after the last position (as given: negative means the default).
    double runstartclear = 0, runendclear = 0, firstclear = 0, lastclear = 0;
    // The box's extent across the runs (where positions advance) and along them.
    double across = 0, along = 0;
    int16_t spacinginput = 1;
    double nominalspacing = 0, spacing = 0;
    int32_t barcount = 0;
    // Placing from the far side: positions step back from P2.
    bool farside = false;
    // The line family places every position at its spacing from the first
    // (the last one too), at most positionsdrawn of them; with endabovestart
    // each run's end is moved straight above its start.
    bool linefamily = false, endabovestart = false;
    int32_t positionsdrawn = 0;
    double clearrun = 0;
    int16_t barsize = 0;
    double stock = 0, lap = 0, lapmaximum = 0, laptolerance = 0;
    int32_t hook1 = 0, hook2 = 0;
    double shortbarmaximum = 0;
    // The nominal diameter of the bar size.
    double bardiameter = 0;
    // The nominal split of the clear run into stock bars.
    int32_t fullbars = 0, remaindercount = 0, remainderlength = 0, hookoverflow = 0;
    double runfeet = 0;
    // P1 the origin, P2 where positions advance, P3 where each run runs,
    // P4 the opposite corner.
    double p1x = 0, p1y = 0, p2x = 0, p2y = 0, p3x = 0, p3y = 0, p4x = 0, p4y = 0;
};

// The range line's clearances: the general one (input 12) and left,
// right, bottom, top (inputs 13 to 16); all four sides 0 take the general.
struct Rangclearances {
    double general = 0, left = 0, right = 0, bottom = 0, top = 0;
};
Rangclearances rangclearances(const datafiles::Barline& line);

// Works out one direction's values from the line and the box; also sets
// that direction's spacing and lap texts of the takeoff state.
Rangdirection rangdirection(int16_t directionindex, const datafiles::Barline& line, const Rangbox& box,
                            const Rangclearances& clearances);

// The label written over a ranged structure: size, spacing and laps of
// the two directions.
std::string rangstructurelabel(const datafiles::Barline& line);

// One bar position that the loop keeps: its number, offset from P1 along
// P1-P2, the run's ends, and its ends moved in by the run clearances.
struct Rangposition {
    double p = 0, offset = 0;
    double startx = 0, starty = 0, endx = 0, endy = 0;
    double clearstartx = 0, clearstarty = 0, clearendx = 0, clearendy = 0;
};

// Steps through the direction's bar positions and hands each kept one to
// place.
void rangbarpositions(const Rangdirection& direction, const std::function<void(Rangposition&)>& place);

// The range takeoff of the line over the structure entity: its label, the
// two directions' positions, and at each the scan, the cuts at openings
// and the run pieces; after each direction its runs are grouped and
// drawn, their bar lines added to dwork, and at the end those lines are
// written out as the line's finished lines (rangwriteout.h). Ends at once
// without an entity; a box that cannot be read sounds the alert and ends.
// lineindex is the line's place in barlist (without one, a list holding
// only the line).
void rangtakeoff(const Pickentity& structure, const datafiles::Barline& line, int32_t callno,
                 std::vector<datafiles::Barline>& dwork, int32_t lineindex = 0,
                 std::vector<datafiles::Barline>* barlist = nullptr);

}  // namespace cad
