#pragma once
// Splitting a run (bars laid end to end over a length) into stock bars.
//
// Bars come in stock lengths, so a run longer than one stock bar is full
// stock bars joined by laps and one shorter last piece, the remainder. A
// short remainder may instead be merged into the last full bar (settings
// line 578 for small bars, or a caller's ceiling), and a hooked run end may
// need an extra piece. These routines return numbers only; the expansions,
// the takeoff and the detailing screen turn them into lines and texts.
//
// Lengths are 32-bit line units (quarter inches, or millimetres in metric
// length mode); run feet divide by 48 whatever the mode. An overflow in the
// whole-number arithmetic raises platform::Error(errOverflow) for the
// caller to skip, as the engine does.
#include <cstdint>

namespace functioncodes {

// The split of a run: full stock bars (at most 9999; a run needing more
// gets none and is all remainder), the remainder piece (count 0 or 1, and
// its length, overlapping the last full bar by the lap), the run feet and
// the hook overflow (the remainder when it cannot carry both hooks within a
// stock bar; minus the length of a piece added for a hook; else 0).
// mergeallowed lets a short remainder merge into the last full bar by the
// short-bar rule; a mergeceiling above 0 replaces that rule: merge when
// remainder + stock is at most the ceiling.
void splitrunstockcore(int32_t runlength, int32_t stocklength, int32_t laplength, int32_t& fullbars,
                       int32_t& remaindercount, int32_t& remainderlength, double& runfeet, int32_t starthook,
                       int32_t endhook, int32_t& hookoverflow, bool mergeallowed, int32_t barsize,
                       double mergeceiling);
// The split with no remainder ever merged.
void splitrunstock(int32_t runlength, int32_t stocklength, int32_t laplength, int32_t& fullbars,
                   int32_t& remaindercount, int32_t& remainderlength, double& runfeet, int32_t starthook,
                   int32_t endhook, int32_t& hookoverflow);
// The split of a LINE run, then, on request, one full bar turned into the
// stock bar that carries the start hook: hookedstocklength gets its
// straight length (0 when there is none). A step that fails is skipped.
void splitrunstockhooked(int32_t runlength, int32_t stocklength, int32_t laplength, int32_t& fullbars,
                         int32_t& remaindercount, int32_t& remainderlength, double& runfeet,
                         int32_t& hookedstocklength, int32_t starthook, int32_t endhook, int32_t& hookoverflow,
                         bool mergeallowed, int32_t barsize, double mergeceiling, bool hookedstockrequest);
// Settings line 578: a remainder of a #3 to #5 bar up to 5 feet, or of a
// #6 up to 6 feet, merges into the last full bar of a stock length under 31
// feet. The size is taken as its imperial number.
bool shortbarcombinerule(double stocklength, double remainderlength, int32_t barsize);

}  // namespace functioncodes
