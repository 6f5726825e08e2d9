/*
 * Weighs single bar lines and bar lists and checks a release against the truck limit. A line's
 * function code is looked up first: a plain line goes to linetotals, while a function line weighs
 * 0 or, in estimating mode, what the function engine generates from it. The waste percentage is
 * applied on top of that weight. The job modes and settings are read from app::state() at each
 * call, so the same line can weigh differently after a mode changes.
 */
#include "bending/weights/weights.h"

#include <algorithm>
#include <cmath>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/units/unitpricing.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/marks/linecompare.h"
#include "bending/weights/linetotals.h"
#include "bending/weights/weighttotals.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/forms/ui.h"

namespace bending {

namespace {

std::string grouped(double value, const char* picture) { return app::formatvalue(app::numbertext(value), picture); }

// Pounds and short tons.
std::string poundspart(double w) {
    // The pounds are cut down to a whole number but the tons come from the uncut weight: 2999.7
    // gives 2,999 lbs and 1.5 tons.
    return grouped(std::floor(w), "##,###,##0") + " lbs " + "= " + grouped(w * 0.0005, "##,###,##0.0") + " tons";
}

}  // namespace

double lineweightplain(const datafiles::Barline& line) {
    return linetotals(line, !app::state().core.lengthmetric);
}

double lineweightcore(datafiles::Barline& line, bool quarterinch) {
    std::string code = line.code.raw();
    int16_t index = 0;
    functioncodes::findfunctioncode(code, index);
    line.code = code;
    // Codes with an index below 2 are weighed as plain lines. The normalised code has already been
    // written back, so a function line keeps it even when 0 is returned.
    if (index >= 2) {
        if (!app::state().core.modeestimating) return 0.0;
        // An estimate weighs a function line by the lines it generates, in
        // a scratch list: the bar list is not changed.
        std::vector<datafiles::Barline> scratch;
        app::redim(scratch, 1);
        double weight = 0;
        functioncodes::fcncomputecore(line, scratch, weight, quarterinch);
        return weight;
    }
    line.code = "";
    return linetotals(line, quarterinch);
}

double lineweight(datafiles::Barline& line) { return lineweightcore(line, !app::state().core.lengthmetric); }

double lineweight(const datafiles::Barline& line) {
    // The weighing rewrites the code field, so it works on a copy and the caller's line keeps its
    // own.
    datafiles::Barline copy = line;
    return lineweight(copy);
}

double lineweightwithwaste(const datafiles::Barline& line) {
    const double w = lineweight(line);
    auto& s = app::state();
    const double p = s.settings.scrappercent;
    // The general percentage is also the switch for the size table: when it is out of range, the
    // size entries are not used either.
    if (p <= 0 || p > 99) return w;
    double pct = 0;
    if (!s.core.markuppersizeloaded) app::readmarkuppersize();
    // Tested again because the read may not have loaded the table, in which case the general
    // percentage applies.
    if (s.core.markuppersizeloaded) {
        int size = app::barsizenumber(line.szgr.raw());
        if (s.core.lengthmetric) size = app::sizeasimperial(static_cast<double>(size));
        if (size >= 1 && size <= 20) {
            const auto& row = s.core.markuppersize[static_cast<std::size_t>(size)];
            pct = row[1];
            const bool epoxy = app::isepoxy(line.ep.text()) || app::isepoxy(s.core.currentrelease.Matcode.text());
            // With a general 3, a plain entry of 5 and a coated entry of 7, an epoxy line of 100
            // lb gives 107. A coated entry of 0 leaves the 5, and if that is 0 too, the 3 applies.
            if (epoxy && row[2] > 0) pct = row[2];
        }
    }
    if (pct == 0) pct = p;
    return (pct + 100) / 100 * w;
}

// The tests run from special to general and the first match decides: straight types, the shape
// table, the light families, the heavy families, then size alone. Moving one changes results,
// since a type found in the shape table does not reach the built-in lists.
int bentclass(const datafiles::Barline& line) {
    const auto& s = app::state();
    const std::string typ = app::trimnulls(app::uppercase(line.typ.raw()));
    int size = app::barsizenumber(line.szgr.raw());
    if (!s.core.sizeimperial) size = app::sizeasimperial(static_cast<double>(size));
    // STR is written for a straight bar, not a light bent S type.
    if (!linehasbend(line) || typ == "STR") return 0;
    if (typ == "DT" || typ == "DTT" || typ == "DTB" || typ == "DTF") return 0;
    if (const int32_t record = findbendcode(typ); record != 0) {
        const auto& shape = s.datafiles.shapemaster[static_cast<std::size_t>(record)];
        // The shape's own flag makes it light at any size; without it, sizes below 4 are light and
        // the rest heavy.
        return shape.shapeflag.text() == "L" || size < 4 ? 2 : 1;
    }
    static const std::vector<std::string> light = {"B7", "B8", "B9", "B10", "B13", "10A", "10B", "10C", "84",
                                                   "9B", "9M", "9F", "9FX", "9E", "9G", "9H", "9C", "9D",
                                                   "25", "11", "13", "13A", "13B", "13C"};
    const bool inlight = std::find(light.begin(), light.end(), typ) != light.end();
    if (typ.starts_with("L") || typ.starts_with("S") || typ.starts_with("T") || is3family(typ) || inlight ||
        typ.starts_with("26") || is37family(typ))
        return 2;
    const bool heavyfamily = typ == "9" || typ == "10" || is37or9A(typ);
    // In estimating mode this setting moves the whole heavy family to light.
    if (heavyfamily && s.core.modeestimating && s.settings.opt367) return 2;
    if (heavyfamily) return 1;
    return size < 4 ? 2 : 1;
}

double barlistweight(const std::vector<datafiles::Barline>& lines, int first, int last) {
    const bool metric = app::state().core.lengthmetric;
    double total = 0;
    // The range is cut to the list, so an empty list or a reversed range gives 0.
    for (int i = std::max(first, 1); i <= last && i < static_cast<int>(lines.size()); ++i) {
        const auto& line = lines[static_cast<std::size_t>(i)];
        if (functioncodes::isfunctionline(line)) continue;
        // The totals are kept in kilograms for metric lengths.
        total += metric ? lineweightplain(line) * 0.4536 : lineweightplain(line);
    }
    // The two factors are not exact inverses: 1000 lb is kept as 453.6 and comes back as
    // 1000.00656.
    return metric ? total * 2.2046 : total;
}

std::string truckweighttext(double pounds) { return poundspart(pounds); }

void warnreleasetooheavy(const std::vector<datafiles::Barline>& lines, bool& cancelled, bool& tooheavy, bool ask) {
    // Both results are cleared before the early returns, so a skipped check reads as not too heavy
    // and not cancelled.
    cancelled = false;
    tooheavy = false;
    const auto& s = app::state();
    if (s.core.modeestimating || s.settings.opt253 <= 0) return;
    Weighttotalsarray totals;
    weighttotalsall(lines, totals, false);
    // A metric-length array holds kilograms.
    const double w = s.core.lengthmetric ? totals.grandtotalweight() * 2.2046 : totals.grandtotalweight();
    totals.erase();
    if (w <= s.settings.opt253) return;
    tooheavy = true;
    app::soundalert();
    const std::string text = "Warning: Release exceeds truck weight: \r\n\r\n" + truckweighttext(w);
    if (ask) {
        const int answer = platform::msgbox(
            text, platform::vbOKCancel + platform::vbExclamation + platform::vbDefaultButton2, "Release Too Heavy");
        cancelled = answer == platform::vbCancel;
    } else {
        platform::msgbox(text, platform::vbOKOnly + platform::vbExclamation, "Release Too Heavy");
    }
}

}  // namespace bending
