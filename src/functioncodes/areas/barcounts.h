#pragma once
// Bars over a span: a bar at each end and one at every spacing between.
//
// Every function code that lays out rows of bars counts them here, as do
// the row entry, the drawing side's span-and-spacing tool and the takeoff,
// so a typed span gives the same count wherever it is entered. Lengths are
// 32-bit line units (quarter inches or millimetres).
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace functioncodes {

// (span - 1) \ spacing + 2; 0 when the spacing is not positive or exceeds
// the span (a span equal to the spacing gives 2). A count beyond 32 bits
// raises the overflow error.
int32_t barcount(int32_t span, int32_t spacing);
// barcount, except that a negative spacing or one longer than the span
// gives 1 after the alert beep: a bad entry still yields one bar. A
// spacing of 0 gives 0 and no beep.
int32_t barcountatleastone(int32_t span, int32_t spacing);
// barcount with a fractional spacing: the whole part of
// (span - 1) / spacing, plus 2.
int32_t barcountfractional(int32_t span, double spacing);
// Bars over the span laid out by a spacing text: the span, a
// comma, then groups count@spacing separated by commas, a group R@spacing
// (or REM@) filling the rest ("25-2,1@6,6@12,R@24"). At most 50 groups
// are read. 0 for a spacing text it cannot read or a span below 1.
int32_t spacinggroupcount(const std::string& spacingtext, int32_t span);
// The next multiple of the unit at or above the length; the length itself
// when either is not positive.
int32_t roundupmultiple(int32_t length, int32_t unit);
// The prompt of the span-and-spacing entry, lines joined by CR LF.
std::string spanspacingprompt();
// The spacing part of a span-and-spacing text (after its first comma), as
// "spac 1@6" when short; the trimmed text when it has no spacing part.
std::string spacingpartlabel(const std::string& text);

// The count of a function line's rows over distance at spacing; a typed
// quantity (qtyinput, the line's own input, by reference) above 0 wins
// over both. A computed count clears the typed quantity; a count of 0
// takes it. The function line's quantity becomes the count in estimating
// mode, else 0. A count of 0 sounds the beep.
int32_t fcnbarcountspacing(datafiles::Barline& fcnline, int32_t distance, int32_t spacing, int32_t& qtyinput);
// The same counted by barcountatleastone.
int32_t fcnbarcountatleastone(datafiles::Barline& fcnline, int32_t distance, int32_t spacing,
                              int32_t& qtyinput);

}  // namespace functioncodes
