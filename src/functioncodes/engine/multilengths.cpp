// MLEN (one line of bars whose length is the sum of up to six typed
// lengths) and CMUV (the vertical bars of a masonry wall, lift by lift, each
// lift bar lapping the one below, with an optional hook at the top).
#include <string>

#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/enginecall.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/engine/stocksplits.h"

namespace functioncodes {

void Fcnengine::expandmlen() {
    auto& in = fcnline.dfinputs;
    const int32_t clearance = in[10];
    int32_t count = 0, total = 0;
    int16_t hook = 0;
    step([&] { count = fcnbarcountspacing(fcnline, sublong(in[1], mullong(2, clearance)), in[2], in[3]); });
    step([&] {
        int32_t sum = 0;
        for (int k = 4; k <= 9; ++k) sum = addlong(sum, in[k]);
        total = sublong(sum, mullong(2, clearance));
    });
    step([&] { hook = integerresult(in[11]); });
    step([&] { addbarlinehookcode(lines, gencount, fcnline, count, total, "", hook, 0, 0, ""); });
    // A line of its own bend type keeps the adder's outside estimating.
    if (gencount >= 1 && (app::state().core.modeestimating || app::isblank(fcnline.typ.raw()))) {
        datafiles::Barline& last = lines[static_cast<std::size_t>(gencount)];
        if (in[12] == 2) last.typ = "L";
        if (in[12] == 3) last.typ = "H";
    }
}

namespace {

// "CMU Verts@16" LAP 30"": the spacing (when there is one) and the lap in
// whole inches, or millimetres without the unit in metric mode.
std::string masonrytext(int32_t spacing, int32_t lap) {
    std::string text = "CMU Verts";
    if (spacing > 0) {
        const std::string sp = app::state().core.lengthimperial
                                   ? app::trimnulls(app::lengthtoprinttext(spacing)) + app::lengthunitsuffix()
                                   : app::trimnulls(app::strnumber(spacing)) + "mm";
        text += " @ " + sp + " ";
    }
    text = app::trimnulls(app::replacetext(text, " @ ", "@"));
    text += " LAP" + app::strnumber(app::toinches(lap)) + app::lengthunitsymbol();
    return app::replacetext(text, "mm", "");
}

}  // namespace

void Fcnengine::expandcmuv() {
    auto& in = fcnline.dfinputs;
    const int32_t hookcode = in[10], tophook = in[9];
    const int32_t span = in[3], spacing = in[4], lap = in[7];
    if (in[8] < 1) in[8] = 1;
    const int32_t bars = in[8];

    int32_t stock = 0, n = 0, rc = 0, rem = 0, overflow = 0;
    step([&] {
        stock = addlong(in[6], lap);
        double feet = 0;
        splitrunstock(sublong(in[1], in[2]), stock, lap, n, rc, rem, feet, 0, 0, overflow);
    });
    // A short last piece joins the last full bar when the two make a bar
    // the shop accepts: settings line 460 caps the joined bar, else line
    // 396 the piece beyond the lap (both in inches).
    if (n > 1 && rc > 0 && stock > 0) {
        step([&] {
            const auto& settings = app::state().settings;
            const int32_t joined = sublong(addlong(stock, rem), lap);
            const bool merge = settings.opt460 > 0
                                   ? int64_t{app::toquarters(joined)} <= int64_t{4} * settings.opt460
                                   : int64_t{app::toquarters(sublong(rem, lap))} <= int64_t{4} * settings.opt396;
            if (merge) {
                n -= 1;
                rem = joined;
            }
        });
    }

    int32_t count = 0;
    step([&] { count = fcnbarcountspacing(fcnline, span, spacing, in[5]); });
    if (span > 0 && count == 0 && span < spacing) count = 2;
    if (count == 0) return;

    if (!step([&] { n = mullong(n, bars); })) n = 0;
    if (!step([&] { rc = mullong(rc, bars); })) rc = 0;
    std::string text;
    step([&] { text = masonrytext(spacing, lap); });

    // A run of whole lifts: the top full bar carries the hook.
    if (tophook > 0 && n > 0 && rem == 0 && rc == 0) {
        n -= 1;
        rc = 1;
        rem = stock;
    }
    const auto add = [&](int32_t quantity, int32_t length, const std::string& description, int32_t hook) {
        step([&] { addbarlinehookcode(lines, gencount, fcnline, quantity, length, description, hook, 0, hookcode, ""); });
    };
    add(n, stock, text, 0);
    text = "TOP CMU Vert Bars";
    if (tophook > 0) {
        if (rem == 0) add(1, lap, text, tophook);
        else add(rc, rem, text, tophook);
    } else if (rc != 0 || rem != 0) {
        add(rc, rem, text, 0);
    }

    // Every line is per position: the count goes into REQ, or into the
    // quantity once REQ would reach 1000.
    const bool estimating = app::state().core.modeestimating;
    for (int32_t i = 1; i <= gencount; ++i) {
        datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
        step([&] {
            if (estimating) {
                if (count > 0) line.qty = mullong(line.qty, count);
                return;
            }
            const int32_t r = fcnline.req > 0 ? mullong(count, fcnline.req) : count;
            if (r < 1000) {
                line.req = r;
            } else {
                line.qty = mullong(count, line.qty < 1 ? 1 : line.qty);
            }
        });
    }
    if (estimating) fcnline.qty = gencount == 1 ? lines[1].qty : 0;
}

}  // namespace functioncodes
