#pragma once
// Finishing one direction of a range takeoff, once its last position is
// scanned: the last bars of like lengths made equal, the end splices of
// neighbouring lengths lined up, like lengths on consecutive runs gathered
// under the callout of the first, and then every length drawn with its
// callout by the run callout drawer (which adds its bar lines to dwork).
//
// All lengths and positions are drawing units. Nothing is reported: a step
// that fails is skipped and the rest goes on.
#include <cstddef>
#include <vector>

#include "cad/takeoff/rangsegments.h"
#include "datafiles/records/records.h"
#include "platform/drawing/automation/cadautomation.h"

namespace cad {

using Runlengths = std::vector<Runpiecerecord>;

// The tolerance within which last bars are made equal: CAD preference
// line 16 in inches (times 25.4 on metric jobs), 0 when below 1.
double rangequalisetolerance();

// Last bars of the same row within the tolerance of each other take the
// length of the last shorter one; every last bar over 0 is then marked
// equalised, changed or not.
void equaliselastbars(Runlengths& lengths);

// Lengths i and j (from 0) may share an end-splice group in pass 1 (the
// hooked stock bar) or pass 2 (the last bar), with laptolerance the
// direction's lap maximum less its lap.
bool endsplicepair(const Runlengths& lengths, std::size_t i, std::size_t j, int pass, double laptolerance);

// Lengthens the end bars of neighbouring similar lengths to the longest
// of their group; firstdirection clears the takeoff's grouped-splice flag
// before anything is recorded.
void groupendsplices(Runlengths& lengths, double laptolerance, bool firstdirection);

// Gathers like lengths on consecutive runs under the first of them.
// noopenings: the structure's box holds nothing but the structure.
void grouplikepieces(Runlengths& lengths, bool noopenings);

// The three steps above, in order.
void grouprangepieces(Runlengths& lengths, double laptolerance, bool firstdirection, bool noopenings);

// Draws every length of the direction through the run callout drawer
// (takeoffdrawers().runcallout), restoring the range flags and texts each
// was recorded with; the state is left as the last one drawn set it.
void drawrangepieces(const Runlengths& lengths, const platform::automation::Entity& structure,
                     const datafiles::Barline& line, int16_t directionindex, bool noopenings,
                     std::vector<datafiles::Barline>& barlist, std::vector<datafiles::Barline>& dwork);

}  // namespace cad
