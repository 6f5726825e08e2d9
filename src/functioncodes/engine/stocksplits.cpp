/*
 * Splits a run into full stock bars, lapped end to end, and at most one last piece, and works out
 * whether its hooks fit. splitrunstockcore does the work; splitrunstock calls it with joining
 * switched off, while splitrunstockhooked calls it and may then move the start hook onto a stock
 * bar. Results leave through reference parameters. hookoverflow is above 0 when the last piece has
 * no room for the hooks, and below 0 when a piece was added for them without a lap.
 */
#include "functioncodes/engine/stocksplits.h"

#include <cmath>

#include "app/units/barsizes.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "functioncodes/engine/checkedmath.h"
#include "platform/files/error.h"

namespace functioncodes {

namespace {

// No run is split into this many stock bars.
constexpr int32_t stockbarlimit = 10000;

// A length in quarter inches: unchanged in imperial length mode, else
// millimetres converted and cut down.
double inquarters(double length) {
    return app::state().core.lengthmetric ? std::floor(length * 0.03937 * 4) : length;
}

}  // namespace

// Tells whether a short rest may be joined to the last stock bar. The limits are in quarter
// inches: a rest of up to 288 (6 feet) for size 6 or 240 (5 feet) for sizes 3 to 5, and a stock
// bar under 1488 (31 feet). Metric lengths and sizes are converted first, so one set of limits
// serves both.
bool shortbarcombinerule(double stocklength, double remainderlength, int32_t barsize) {
    const auto& s = app::state();
    if (!s.settings.opt578) return false;
    const bool metric = s.core.lengthmetric;
    const double stock = metric ? inquarters(stocklength) : app::roundhalfeven(stocklength);
    const double remainder = metric ? inquarters(remainderlength) : app::roundhalfeven(remainderlength);
    const int32_t size = s.core.sizesoftmetric || s.core.sizehardmetric ? app::sizeasimperial(double(barsize)) : barsize;
    if (size < 3 || size > 6) return false;
    const double longest = size == 6 ? 288 : 240;
    return remainder <= longest && stock < 1488;
}

void splitrunstockcore(int32_t runlength, int32_t stocklength, int32_t laplength, int32_t& fullbars,
                       int32_t& remaindercount, int32_t& remainderlength, double& runfeet, int32_t starthook,
                       int32_t endhook, int32_t& hookoverflow, bool mergeallowed, int32_t barsize,
                       double mergeceiling) {
    fullbars = 0;
    remaindercount = 0;
    remainderlength = 0;
    runfeet = 0;
    hookoverflow = 0;
    const double run = runlength, stock = stocklength, lap = laplength;

    // The most whole stock bars that, lapped, stay within the run.
    int32_t n = 0;
    if (stocklength > 0) {
        // With a run of 2400, stock bars of 960 and a lap of 120, two bars reach 1800 and three
        // 2640, so n is 2. A lap as long as the stock bar would gain no length; the limit ends the
        // loop then, and n = 0 leaves the whole run as the last piece.
        for (int32_t k = 1; k * stock - (k - 1) * lap <= run; ++k) {
            if (k == stockbarlimit) {
                n = 0;
                break;
            }
            n = k;
        }
    }
    fullbars = n;

    const double r = n > 0 ? run - (n * stock - (n - 1) * lap) : run;
    bool merged = false;
    if (r > 0) {
        // A ceiling above 0 decides alone; hooks, mergeallowed and the bar size then play no part.
        if (mergeceiling > 0) merged = n > 0 && r + stock <= mergeceiling;
        else
            merged = n > 0 && starthook == 0 && endhook == 0 && mergeallowed &&
                     shortbarcombinerule(stock, r, barsize);
        double last = r;
        if (merged) {
            // Joining removes a joint, so no lap is added: a run of 2000 leaves 200 beyond two
            // bars of 960 lapped by 120, and one bar with a piece of 1160 covers it. A piece left
            // separate needs its lap, so a rest of 600 becomes 720.
            fullbars = --n;
            last = r + stock;
        } else if (n > 0) {
            last = r + lap;
        }
        remainderlength = app::clng(last);
        remaindercount = remainderlength > 0 ? 1 : 0;
    }

    if (!merged) {
        const bool nohooks = starthook <= 0 && endhook <= 0;
        const double stockquarters = inquarters(stock);
        // There is nothing more to do without hooks, without any bar, or when a last piece exists
        // and the stock bar is at most 720 quarter inches (15 feet).
        const bool stop = ((remaindercount > 0 || nohooks) && stockquarters <= 720) || nohooks ||
                          (fullbars == 0 && remaindercount == 0);
        if (stop) {
        } else if (remaindercount > 0) {
            if (addlong(addlong(starthook, remainderlength), endhook) > stocklength) hookoverflow = remainderlength;
        } else if (stockquarters <= 480) {
            // A short stock bar is cut to carry the hook itself.
            fullbars = --n;
            remaindercount = 1;
            remainderlength = stocklength;
        } else {
            // The run ends exactly on a full bar, so a further piece is added for the hooks: one
            // lap long, or without a lap 96 quarter inches or 750 mm, doubled for two hooks. The
            // negative hookoverflow keeps the undoubled length.
            remaindercount = 1;
            if (laplength > 0) {
                remainderlength = laplength;
            } else {
                int32_t piece = app::state().core.lengthmetric ? 750 : 96;
                hookoverflow = -piece;
                if (starthook > 0 && endhook > 0) piece *= 2;
                remainderlength = piece;
            }
        }
    }
    // In quarter inches 48 make a foot: two bars of 960 and a piece of 720 give 55.
    runfeet = (static_cast<double>(remaindercount) * remainderlength + static_cast<double>(fullbars) * stock) / 48;
}

void splitrunstock(int32_t runlength, int32_t stocklength, int32_t laplength, int32_t& fullbars,
                   int32_t& remaindercount, int32_t& remainderlength, double& runfeet, int32_t starthook,
                   int32_t endhook, int32_t& hookoverflow) {
    splitrunstockcore(runlength, stocklength, laplength, fullbars, remaindercount, remainderlength, runfeet,
                      starthook, endhook, hookoverflow, false, 0, 0);
}

void splitrunstockhooked(int32_t runlength, int32_t stocklength, int32_t laplength, int32_t& fullbars,
                         int32_t& remaindercount, int32_t& remainderlength, double& runfeet,
                         int32_t& hookedstocklength, int32_t starthook, int32_t endhook, int32_t& hookoverflow,
                         bool mergeallowed, int32_t barsize, double mergeceiling, bool hookedstockrequest) {
    hookedstocklength = 0;
    platform::skipfailure([&] {
        splitrunstockcore(runlength, stocklength, laplength, fullbars, remaindercount, remainderlength, runfeet,
                          starthook, endhook, hookoverflow, mergeallowed, barsize, mergeceiling);
    });
    platform::skipfailure([&] {
        // No piece of length 0 is ever counted.
        if (remainderlength <= 0) {
            remainderlength = 0;
            remaindercount = 0;
            return;
        }
        const bool hooked = starthook > 0 || endhook > 0;
        if (hooked && hookedstockrequest && starthook > 0 && hookoverflow == 0 && fullbars >= 1 &&
            remaindercount > 0) {
            if (addlong(starthook, remainderlength) <= sublong(stocklength, endhook)) {
                // One full bar becomes the hooked one, so the caller has to add hookedstocklength
                // as a bar of its own. With a stock length of 960, a hook of 48 and a last piece
                // of 720, it is 912 straight and the last piece grows to 768, which keeps the
                // run's length.
                fullbars = sublong(fullbars, 1);
                hookedstocklength = sublong(stocklength, starthook);
                remainderlength = addlong(remainderlength, starthook);
            }
        } else if (hookedstockrequest && starthook > 0 && hookoverflow > 0 && fullbars == 0 && remaindercount > 0) {
            if (hookoverflow > sublong(stocklength, starthook)) {
                hookedstocklength = sublong(stocklength, starthook);
                // The hooked stock bar takes the whole remainder.
                remainderlength = 0;
                // With fullbars already 0, this leaves hookedstocklength as the only bar of the
                // result.
                remaindercount = 0;
            }
        }
    });
}

}  // namespace functioncodes
