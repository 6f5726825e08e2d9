#pragma once
// The checks between choosing a callout's lines and writing its callout
// text file: the choices are made ready for this callout (fresh values,
// the detailing-callout presets at the first callout of a run, the
// choices a callout already drawn from the first line was made with, the
// line range, the range-bar format for a long enough RANG range), the
// choices dialog is shown, and its answer is checked: one function-code
// line at most, as the first line; a warning before lines that already
// have callouts in the drawing are changed (which can be switched off for
// the run); and the offer to split a large boxed documentation schedule
// into blocks of schedulerowsmax rows.
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

// The detailing-callout choices: format 6, no heading, notes, comments,
// bent and straight bars, the TIMES field as CAD preference line 128 says,
// every other flag off.
void setdetailingcalloutpresets();

// Runs the checks on the open bar list (lines from 1) for the range the
// callout command chose, calloutpickstart to calloutpickend (0: none),
// and sets that range to the one the user settled on. The callout stops
// when calloutcancelled is set afterwards.
void CADcreatecallouttxtfileopchoices(std::vector<datafiles::Barline>& lines, int32_t& calloutpickstart,
                                      int32_t& calloutpickend);

}  // namespace cad
