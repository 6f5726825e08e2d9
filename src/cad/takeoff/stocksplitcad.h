#pragma once
// The stock-and-lap split of a run measured in the drawing. The takeoffs
// that draw bar runs measure them in drawing units; the split works in
// length units, so the lengths are scaled in, split, and scaled back. The
// result then follows the drawn-run rules about hooks: a full stock bar
// may carry the start hook, the remainder may become the hooked bar or be
// shared out as two hooked bars, and a remainder too long for its hooks
// leaves the lap length to the hooked bar and the remainder.
#include <cstdint>

namespace cad {

// The split of one drawn run. Lengths are in the caller's units, which
// scale (length units per drawing unit: 4 or 1) turns into length units;
// the lengths that come back are in the caller's units again.
struct Stocksplitcad {
    int32_t fullbars = 0;        // full stock bars
    int32_t remaindercount = 0;  // remainder bars, 0 or 1
    int32_t remainderlen = 0;    // the last bar
    double splitlength48 = 0;    // the split's run feet, scaled back
    int32_t hookedstocklen = 0;  // straight length of a stock bar that carries a hook; 0 for none
    // The remainder when it will not fit in a stock bar with its hooks;
    // minus a default piece made for a hook without a lap; else 0.
    int32_t splitadjust = 0;
};

// The split with its options: mergeallowed and mergeoption reach the
// core split's merge test, shortbarmaximum (caller's units, 0 for none)
// its merge ceiling; hookedstock asks for the hooked-stock-bar rule, which
// a range takeoff also applies when CAD preference line 61 is set. A step
// that fails (an overflow) is skipped; what was worked out stays.
void splitrunstockscaled(int32_t runlength, int32_t stocklength, int32_t laplength, int32_t& fullbars,
                         int32_t& remaindercount, int32_t& remainderlen, double& splitlength48,
                         int32_t& hookedstocklen, int32_t starthook, int32_t endhook, double scale,
                         int32_t& splitadjust, bool mergeallowed, int32_t mergeoption, double shortbarmaximum,
                         bool hookedstock);

// The split of a drawn run that never merges its remainder and takes the
// hooked-stock-bar rule only from a range takeoff with line 61 set.
void splitrunstockcad(int32_t runlength, int32_t stocklength, int32_t laplength, int32_t& fullbars,
                      int32_t& remaindercount, int32_t& remainderlen, double& splitlength48, int32_t& hookedstocklen,
                      int32_t starthook, int32_t endhook, double scale, int32_t& splitadjust);

// The same with the results gathered.
Stocksplitcad splitrunstockcad(int32_t runlength, int32_t stocklength, int32_t laplength, int32_t starthook,
                               int32_t endhook, double scale);

}  // namespace cad
