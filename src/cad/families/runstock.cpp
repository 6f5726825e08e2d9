/*
 * Splits a bar into stock lengths and draws them as overlapping polylines, alternately on the base
 * line and beside it. drawstructurebarrun works out size, stock, lap and remainder in stored
 * units, then divides by scale and passes them through drawrunstockpiecesplain to
 * drawrunstockpieces, which does the drawing. An unsplit bar takes the same path as a run of no
 * full pieces and one remainder. Failures are swallowed, so callers are not told what was left
 * out.
 */
#include "cad/families/runstock.h"

#include <cmath>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "bending/catalogue/shapeformulas.h"
#include "cad/callouts/text/marklabels.h"
#include "cad/entities/planegeometry.h"
#include "cad/entities/polylines.h"
#include "functioncodes/engine/stocksplits.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

void drawrunstockpieces(double spacing, bool labelflag, double pieceangle, double basex, double basey,
                        double runangle, int32_t callno, double scale, double x1, double y1, double x2, double y2,
                        double /*runlength*/, double stocklength, double runlap, double fullpieces, double lastpiece,
                        double sizenumber, double diameter, int16_t /*unusedflag*/,
                        std::vector<datafiles::Barline>& /*unusedlines*/, bool nodraw, bool salink) {
    int32_t n = 0;
    // A count that is no whole number of a Long draws nothing.
    if (!skipfailure([&] { n = app::clng(fullpieces + 1); })) return;
    bool shifted = false;
    for (int32_t i = 1; i <= n; ++i) {
        // Each start is measured from the run's beginning, not from the previous length, so a
        // skipped one does not move the rest. With stock 240, lap 20, two full pieces and a
        // remainder of 50, the starts are 0, 220 and 440 and the run ends at 490.
        const double s = (i - 1) * stocklength - (i - 1) * runlap;
        // The remainder is found by exact comparison, so fullpieces must be whole: with 2.4 the
        // loop runs three times, no index equals 3.4 and each length gets the stock length.
        const double length = i == fullpieces + 1 ? lastpiece : stocklength;
        if (length == 0) continue;
        skipfailure([&] {
            double bx1 = x1, by1 = y1, bx2 = x2, by2 = y2;
            // The offset is taken from the base line each time, so shifts do not add up and the
            // lengths keep to two parallel lines.
            if (shifted) offsetsegment(x1, y1, x2, y2, bx1, by1, bx2, by2, 1.5 * diameter);
            double ax = 0, ay = 0, ex = 0, ey = 0;
            pointalongline(bx1, by1, bx2, by2, ax, ay, s);
            pointalongline(bx1, by1, bx2, by2, ex, ey, s + length);
            // This leaves only the current length's step; the loop and the side change go on.
            if (nodraw) return;
            Entity piece;
            cadaddlwpolyline(salink ? 1 : 0, pieceangle, basex, basey, callno,
                             Pointtable::points2d({{ax, ay}, {ex, ey}}), runangle, piece, diameter, 0);
            if (piece) setentitycolor(piece, kindrebar);
            if (!labelflag) return;
            // The label needs stored units: a drawn length of 240 at scale 4 becomes 960 before it
            // is rounded and turned into text.
            std::string label = app::lengthtotext(app::roundlength(app::clng(length * scale)));
            label = calloutmarktext(label, app::clng(sizenumber), false, "", 0);
            std::string handle;
            int16_t spare = 0;
            marktextcallout(false, false, ax, ay, ex, ey, label, spare, callno, 0, true, spacing, diameter, 0, handle,
                            0, false, runlap, n, false);
        });
        // Outside the guarded step, so a length that was refused still changes the side and later
        // ones keep their places.
        shifted = !shifted;
    }
}

void drawrunstockpiecesplain(double spacing, bool labelflag, double runangle, int32_t callno, double scale,
                             double x1, double y1, double x2, double y2, double runlength, double stocklength,
                             double runlap, double fullpieces, double lastpiece, double sizenumber,
                             double diameter, int16_t unusedflag, std::vector<datafiles::Barline>& unusedlines,
                             bool nodraw) {
    skipfailure([&] {
        // The start point serves as the base point too, so the run angle swings the run about its
        // own start.
        drawrunstockpieces(spacing, labelflag, 0, x1, y1, runangle, callno, scale, x1, y1, x2, y2, runlength,
                           stocklength, runlap, fullpieces, lastpiece, sizenumber, diameter, unusedflag, unusedlines,
                           nodraw, false);
    });
}

void drawstructurebarrun(double spacing, const bool& labelflag, int32_t callno, double scale,
                         datafiles::Barline& functionline, int32_t groupbars, int32_t storedlength, double x1,
                         double y1, double x2, double y2) {
    skipfailure([&] {
        const auto& st = app::state();
        const double size = app::barsizenumber(functionline.szgr.raw());
        const double diameter =
            functioncodes::lengthtocadunits(app::cint(size), st.core.lengthimperial, st.core.sizeimperial);
        // The count only decides whether to draw: one bar is laid however many the group has.
        if (groupbars < 1) return;
        // A run 300 long at scale 4 gives 1200. The parameter is a copy, so the caller's value is
        // untouched.
        if (storedlength == 0) storedlength = app::clng(scale * bending::distance(x1, y1, x2, y2));
        const int32_t t = app::roundlengthoption(storedlength);
        int32_t stock = 0, lap = 0;
        int32_t tag = functionline.taglen;
        // The limit below is in quarter inches, 2880 / 4 = 720 inches or 60 feet, so a metric tag
        // is converted before it is compared.
        if (!st.core.lengthimperial) tag = app::mmtoquarters(tag);
        if (st.settings.opt255 && tag <= 2880) {
            // A stock length this large keeps the t > stock test below from passing for ordinary
            // bars, so the split is skipped and the lap stays 0.
            stock = 999999;
        } else {
            // A size the stock-and-lap table has no row for would be split
            // by another size's stock: that bar is left out instead.
            if (app::sizetableindex(app::cint(size)) < 1) return;
            app::linestocklap(functionline, lap, stock);
            if (stock <= 0) return;
        }
        // These starting values already describe an unsplit bar: no full pieces and a remainder of
        // the whole length, which is drawn as the single last piece. Only a length above the stock
        // replaces them.
        int32_t full = 0, remaindercount = 0, remainder = t, overflow = 0;
        double feet = 0;
        if (stock > 0 && t > stock) functioncodes::splitrunstock(t, stock, lap, full, remaindercount, remainder, feet,
                                                                 0, 0, overflow);
        if (!(size > 0 && t > 0)) return;
        std::vector<datafiles::Barline> none;
        // Lengths are divided by scale here but the piece count is not. A rounded length of 1200
        // at scale 4 is drawn 300 long.
        drawrunstockpiecesplain(spacing, labelflag, 0, callno, scale, x1, y1, x2, y2, t / scale, stock / scale,
                                lap / scale, full, remainder / scale, size, diameter, 0, none, false);
    });
}

}  // namespace cad
