#pragma once
// Runs cut at openings. After a range position is scanned, every closed
// shape inside the structure's box (other than the structure itself and
// the openings the user chose to ignore) is tried against each run; a run
// that crosses one stops at its edges and goes on beyond it. A position
// holding a single run is also tried one drawing unit to either side, and
// the side that crosses the fewest opening edges is kept.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/takeoff/rangscan.h"
#include "datafiles/records/records.h"
#include "platform/drawing/automation/cadautomation.h"

namespace cad {

class Pickentity;

// No more cuts are made with an opening once a position has this many
// crossings.
inline constexpr int rangcrossingcap = 200;

// The handle text that a line's ignored-opening value stands for: upper
// case hexadecimal without leading zeros.
std::string ignoredopeninghandle(int32_t value);

// The shapes a takeoff tests its runs against, in the order collected
// (list from element 1 to count): none when fewer than two were collected;
// the structure and the openings named in the line's dim(1) to dim(12)
// are left out.
std::vector<platform::automation::Entity> rangopeningcandidates(
    const platform::automation::Entity& structure, const std::vector<std::shared_ptr<Pickentity>>& list,
    int32_t count, const datafiles::Barline& line);

// Cuts the runs of one scanned position (count crossings, direction 1 or
// 2) at the openings, rows with the opening flag -1 added in order along
// the run. Nothing is reported: a line the drawing refuses, or a refused
// crossings request, leaves that run uncut.
void rangopenings(const std::vector<platform::automation::Entity>& openings, int16_t directionindex,
                  int16_t& count, Crossingrows& crossings);

}  // namespace cad
