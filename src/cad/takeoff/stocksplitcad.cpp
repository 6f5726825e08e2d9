/*
 * Splits a bar run into full stock bars and a remainder, then reworks the result for hooks. The
 * lengths are multiplied by scale, handed to the core split and divided back, and the hook rules
 * then work in the caller's units. Both shorter forms end in splitrunstockscaled. The range flag
 * and the CAD preferences are read from shared state, so equal lengths can split differently from
 * one call to the next.
 */
#include "cad/takeoff/stocksplitcad.h"

#include "app/language/numbers.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/takeoffstate.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/stocksplits.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

void splitrunstockscaled(int32_t runlength, int32_t stocklength, int32_t laplength, int32_t& fullbars,
                         int32_t& remaindercount, int32_t& remainderlen, double& splitlength48,
                         int32_t& hookedstocklen, int32_t starthook, int32_t endhook, double scale,
                         int32_t& splitadjust, bool mergeallowed, int32_t mergeoption, double shortbarmaximum,
                         bool hookedstock) {
    using app::clng;
    using functioncodes::addlong;
    using functioncodes::sublong;
    hookedstocklen = 0;
    const bool underway = takeoffstate().rangunderway;
    // The caller's flag turns the rule on anywhere; the preference counts only while a range
    // takeoff is underway.
    const bool hookrule = hookedstock || (cadsettings().cadopt061 && underway);

    // No stock to cut from: no bars at all, where the core split would
    // make the whole run one bar.
    if (stocklength <= 0) {
        fullbars = remaindercount = remainderlen = splitadjust = 0;
        splitlength48 = 0;
        return;
    }
    skipfailure([&] {
        functioncodes::splitrunstockcore(clng(runlength * scale), clng(stocklength * scale), clng(laplength * scale),
                                         fullbars, remaindercount, remainderlen, splitlength48,
                                         clng(starthook * scale), clng(endhook * scale), splitadjust, mergeallowed,
                                         mergeoption, shortbarmaximum * scale);
    });
    // Each length is scaled back in a step of its own, so one that fails does not keep the others
    // from being converted.
    skipfailure([&] { remainderlen = clng(remainderlen / scale); });
    skipfailure([&] { splitadjust = clng(splitadjust / scale); });
    skipfailure([&] { splitlength48 = splitlength48 / scale; });

    // From here on every length is in the caller's units.
    bool laprule = true;
    // A return in here leaves only this step; the lap rule further down still runs unless laprule
    // was cleared.
    skipfailure([&] {
        if (remainderlen <= 0) {
            remainderlen = 0;
            hookedstocklen = 0;
            return;
        }
        if (starthook == 0 && endhook == 0) return;
        // One full bar becomes a stock bar that carries the start hook; the
        // remainder grows by the hook's length.
        if (hookrule && starthook > 0 && splitadjust == 0 && fullbars > 0 &&
            addlong(starthook, remainderlen) <= sublong(stocklength, endhook)) {
            // The straight length is unchanged: with stock 240, start hook 10, no end hook, two
            // full bars and a remainder of 50, one full bar, a hooked bar of 230 and a remainder
            // of 60 still add up to 530.
            fullbars = sublong(fullbars, 1);
            hookedstocklen = sublong(stocklength, starthook);
            remainderlen = addlong(remainderlen, starthook);
            laprule = false;
            return;
        }
        if (fullbars == 0 && starthook > 0 && (!underway || splitadjust > 0) && hookrule) {
            if (underway) remainderlen = 0;
            // The piece and its start hook together may not exceed one stock bar.
            if (splitadjust > sublong(stocklength, starthook)) splitadjust = sublong(stocklength, starthook);
            laprule = false;
            return;
        }
        if (splitadjust <= 0 && fullbars <= 0) return;
        if (endhook == 0) {
            hookedstocklen = remainderlen;
            remainderlen = 0;
        } else if (starthook != 0) {
            // Two hooked bars share the remainder and one lap: a remainder of 100 with a lap of 40
            // gives two of 70.
            remainderlen = clng((static_cast<double>(laplength) + remainderlen) / 2);
            hookedstocklen = remainderlen;
        }
    });
    if (!laprule) return;
    // A remainder too long for its hooks: the hooked bar and the remainder
    // that are there each take the lap length.
    if (splitadjust > 0) {
        if (hookedstocklen > 0) hookedstocklen = laplength;
        if (remainderlen > 0) remainderlen = laplength;
    }
}

void splitrunstockcad(int32_t runlength, int32_t stocklength, int32_t laplength, int32_t& fullbars,
                      int32_t& remaindercount, int32_t& remainderlen, double& splitlength48, int32_t& hookedstocklen,
                      int32_t starthook, int32_t endhook, double scale, int32_t& splitadjust) {
    splitrunstockscaled(runlength, stocklength, laplength, fullbars, remaindercount, remainderlen, splitlength48,
                        hookedstocklen, starthook, endhook, scale, splitadjust, false, 0, 0, false);
}

Stocksplitcad splitrunstockcad(int32_t runlength, int32_t stocklength, int32_t laplength, int32_t starthook,
                               int32_t endhook, double scale) {
    // The fields start at 0, so a result that no step reaches comes back as 0.
    Stocksplitcad s;
    splitrunstockcad(runlength, stocklength, laplength, s.fullbars, s.remaindercount, s.remainderlen,
                     s.splitlength48, s.hookedstocklen, starthook, endhook, scale, s.splitadjust);
    return s;
}

}  // namespace cad
