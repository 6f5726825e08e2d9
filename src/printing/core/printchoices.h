#pragma once
// What the bar list and detailing list printouts do with their choices
// around the choices dialogs: the defaults each sets before it shows its
// dialog, and how the detailing list keeps its paper layout in settings
// line 32 for the next run.
#include <cstdint>
#include <string>

namespace printing {

// Sets the bar list choices (app::state().printing.bl...) to the defaults
// of a new bar list printout: the job's units, style `barliststyle` (0 as
// 1), page length 75, cut lengths by settings line 558, bend types by line
// 152, everything else off; "BOTH" is left as it was. The recut list is
// offered (blunionrecutlist -1) only under the union rules of settings line
// 21, when the bar list `barlistfile` holds recut lines, or, while the bar
// lists of every release are printed, when the job has a fab rule.
void barlistchoicedefaults(int16_t barliststyle, const std::string& barlistfile, bool everyrelease);

// Sets the detailing list choices that a detailing printout resets: the
// job's units (kilograms for a hard-metric job unless settings line 608
// says the length unit decides), the totals page unless settings line 237
// is "N", bend types by line 152, lines 1 to `linecount`, the rest off.
// The layouts and the hidden weights stay as the settings or the last
// dialog left them.
void detailingchoicedefaults(int32_t linecount);

// Keeps the chosen layout in settings line 32 (from column 41, in place:
// "85x14", "11X17", "Y", "C" or "N" for any other layout, padded to six
// characters but the first two), writes the settings file and interprets
// the settings again.
void keepdetailinglayout();

}  // namespace printing
