#pragma once
// What the footing takeoffs (fpadtakeoff, fcontakeoff) share while they
// draw: the function line's copy, the call number, the scale and the
// structure's origin, and the ways they draw a run, a straight length and
// a bar seen end-on. Every drawing call is trapped: a step that fails is
// left out and the rest drawn.
#include <cstdint>
#include <vector>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "cad/families/barends.h"
#include "cad/families/familycontract.h"
#include "cad/families/runcallouts.h"
#include "cad/families/runstock.h"
#include "cad/takeoff/stocksplitcad.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"

namespace cad {

// What every step of a footing's drawing shares.
struct Footing {
    int32_t lineindex = 0;
    std::vector<datafiles::Barline>* lines = nullptr;
    datafiles::Barline* line = nullptr;
    int32_t callno = 0;
    double v = 4;     // stored units per drawing unit
    double u = 4;     // an inch in stored units, added unscaled where the layout says so
    double x0 = 0, y0 = 0;

    // The footing of the function line lines[index], drawn at scale.
    void of(int32_t index, std::vector<datafiles::Barline>& all, datafiles::Barline& fline, int32_t call, double scale) {
        lineindex = index;
        lines = &all;
        line = &fline;
        callno = call;
        v = scale;
        u = app::state().core.lengthimperial ? 4 : 25;
    }

    // Drawing diameter of a size.
    static double d(int32_t size) {
        const auto& core = app::state().core;
        return functioncodes::lengthtocadunits(static_cast<int16_t>(size), core.lengthimperial, core.sizeimperial);
    }
    // The same in stored units.
    static double stored(int32_t size) {
        const auto& core = app::state().core;
        return functioncodes::bardiameterunits(size, core.lengthimperial, core.sizeimperial);
    }

    // Bars over a span by a spacing, as the function line counts them.
    int32_t countfor(int32_t span, int32_t spacing) const {
        int32_t typed = 0, n = 0;
        platform::skipfailure([&] { n = functioncodes::fcnbarcountspacing(*line, span, spacing, typed); });
        return n;
    }

    // One run with its stock lengths, labels and hooks; hookallowance is
    // the hook length of the run's mat, h the hook value (1 draws none).
    void run(int32_t size, double x1, double y1, double x2, double y2, int32_t runlength, int32_t hookallowance,
             int32_t h, int32_t hookmode) const {
        platform::skipfailure([&] {
            datafiles::Barline scratch = *line;
            setgroupsize(scratch, size);
            int32_t lap = 0, stock = 0;
            app::linestocklap(scratch, lap, stock);
            const Stocksplitcad split = splitrunstockcad(runlength, stock, lap, hookallowance, hookallowance, v);
            const int32_t hook = h == 1 ? 0 : h;
            std::vector<datafiles::Barline> none;
            setgroupsize(*line, size);
            drawruncalloutplain(*lines, lineindex, 0, callno, v, x1, y1, x2, y2, runlength / v, stock / v, lap / v,
                                split.fullbars, split.remainderlen / v, size, d(size), false, none, false,
                                split.hookedstocklen / v, hook, hook, 0, 0, 0, app::clng(split.splitadjust / v),
                                hookmode, false, 0, 0, false, false);
        });
    }

    // One straight length laid from the first point toward the second.
    void segment(int32_t size, int32_t length, double x1, double y1, double x2, double y2) const {
        platform::skipfailure([&] {
            setgroupsize(*line, size);
            drawstructurebarrun(0, false, callno, v, *line, 1, length, x1, y1, x2, y2);
        });
    }

    void barend(int32_t size, double x, double y, int32_t strokes, bool keepcentre) const {
        platform::skipfailure(
            [&] { drawbarendinsection(false, "", strokes, callno, x, y, d(size), size, v, keepcentre, false); });
    }
};

}  // namespace cad
