/*
 * Finds the mark for a run of bars, builds the label text around it and places that text beside
 * the run. runbarmarktext supplies a mark that calloutmarktext can decorate, and marktextcallout
 * draws the result or stores a record for later. The takeoff state links the last two:
 * calloutmarktext sets calloutbarcount to 0 when it decorates, so a marktextcallout after it
 * learns of several bars only from storedbarcount.
 */
#include "cad/callouts/text/marklabels.h"

#include <cmath>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "bending/marks/linecompare.h"
#include "cad/callouts/text/calloutsizes.h"
#include "cad/entities/cadnumbers.h"
#include "cad/entities/cadtexts.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/takeoffstate.h"
#include "platform/files/error.h"

namespace cad {

std::string calloutmarktext(const std::string& text, int32_t sizenumber, bool rangerun, const std::string& coating,
                            int32_t times) {
    auto& ts = takeoffstate();
    const auto& c = cadsettings();
    std::string t = text;
    bool replaced = false;
    // Cleared before the preference is tested, so an override serves one label even when cadopt084
    // is off and it goes out undecorated.
    if (!app::isblank(ts.runmarkoverride)) {
        t = ts.runmarkoverride;
        replaced = true;
        ts.runmarkoverride.clear();
    }
    if (!((ts.calloutbarcount > 0 || replaced) && c.cadopt084 && !app::isblank(t))) return t;
    std::string prefix;
    // An override gets no count, size or coating, but still the "x" when it does not start with
    // MK, and the face suffix.
    if (!replaced) {
        if (!(rangerun && c.cadopt122)) prefix = std::to_string(ts.calloutbarcount) + "-";
        prefix += callouttextsize(std::to_string(sizenumber));
        const std::string coat = app::trimnulls(coating);
        if (!app::isblank(coat)) prefix += coat + " ";
    }
    if (app::uppercase(app::trimnulls(t)).rfind("MK", 0) == 0) t = prefix + t;
    else t = prefix + "x" + t;
    if (!app::isblank(ts.calloutfacetext)) t += ts.calloutfacetext;
    if (times > 0 && rangerun) t = std::to_string(times) + "x" + t;
    // Cleared so that the next label does not inherit them; the caller sets them anew for each
    // decorated label.
    ts.calloutfacetext.clear();
    ts.calloutbarcount = 0;
    return t;
}

void marktextcallout(bool defer, bool rangerun, double x1, double y1, double x2, const double& y2, std::string& text,
                     int16_t& spare, int32_t callno, int16_t flag, bool along, double spacing, double barwidth,
                     int16_t /*spare2*/, std::string& texthandle, int32_t storedbarcount, bool nodraw, double lap,
                     int32_t pieces, bool lapflag) {
    texthandle.clear();
    const auto& c = cadsettings();
    if (c.cadopt038) return;
    const bool store = defer && rangerun;
    // Set before the blank test, so a deferred range label is stored even when the caller's text
    // is blank.
    if (store) text = "Mk402-02";
    if (app::isblank(text)) return;
    auto& ts = takeoffstate();
    double h = 0, k = 2, d = 0;
    if (!platform::skipfailure([&] { h = activetextheight(); })) h = 0;
    // A factor outside 0 to 1 counts as 1.
    const double factor048 = c.cadopt048 > 0 && c.cadopt048 <= 1 ? c.cadopt048 : 1;
    // A height factor in cadopt043 rules out the fitting between bars below.
    if (c.cadopt043 > 0) {
        h *= c.cadopt043;
    } else if ((rangerun && (c.cadopt119 == "N" || c.cadopt015 > 1)) || (!rangerun && c.cadopt014 > 1)) {
        // Fitted between two bars of the run.
        if (spacing == 0) {
            h *= 0.5;
        } else if (spacing - barwidth < h) {
            // The letters take 0.8 of the clear gap and d centres them in it. With spacing 6, bar
            // width 1 and factor048 at 1, h is 4 and d is 0.5: the text runs from 1 to 5 above the
            // bar's centre line, 0.5 clear of both bars.
            h = std::fabs((spacing - barwidth) * 0.8);
            k = 1;
            d = std::fabs((spacing - (h + barwidth)) * 0.5) * factor048;
        }
    }
    // A piece of no length counts as horizontal, so the sloped case never divides by zero.
    const bool horizontal = nearlyequal(y2, y1), vertical = !horizontal && nearlyequal(x2, x1);
    const bool beyond = c.cadopt117 && rangerun && c.cadopt015 == 1 && (ts.calloutbarcount > 1 || storedbarcount > 1);
    const double n = static_cast<double>(text.size());
    double px = x1, py = y1, r = 0;
    if (!along) {
    } else if (horizontal) {
        // Each character is reckoned as wide as the text is high: 8 characters of height 4 start
        // 16 before the middle.
        px = beyond ? x1 + (x2 - x1) * 0.5 + 4 * barwidth : x1 + (x2 - x1) * 0.5 - n * 0.5 * h;
        py = y1 + barwidth * 0.5 * k + d;
    } else if (vertical) {
        py = beyond ? y1 + (y2 - y1) * 0.5 + 4 * barwidth : y1 + (y2 - y1) * 0.5 - n * 0.5 * h;
        px = x1 - (barwidth * 0.5 * k + d);
        r = 3.14159 / 2;
    } else {
        px = x1 + (x2 - x1) * 0.5;
        py = y1 + (y2 - y1) * 0.5 + barwidth * 0.5 * k + d;
        // The angle is the same whichever end of the piece comes first, and lies within a quarter
        // turn either way.
        r = std::atan((y2 - y1) / (x2 - x1));
    }
    if (store) {
        // The record keeps the piece and its spacing, not the position worked out above, which
        // rests on the placeholder's length and the present text height.
        Marklabelrecord m;
        m.labelvalues = {x1, y1, x2, y2};
        m.labelspare = spare;
        m.labelcallno = callno;
        m.labelflag = flag;
        m.labelalong = along;
        m.labelspacing = spacing, m.labelbarwidth = barwidth;
        m.labelbarcount = ts.calloutbarcount;
        if (pieces > 1 || lapflag) m.labellap = lap, m.labelpieces = pieces;
        ++ts.marklabelcount;
        // A count that was set back to 0 starts a new table, and the old labels are dropped with
        // its first entry.
        if (ts.marklabelcount == 1) ts.marklabels.clear();
        ts.marklabels.resize(static_cast<std::size_t>(ts.marklabelcount));
        ts.marklabels.back() = m;
        return;
    }
    // Tested after the storing, so nodraw does not hold back a deferred label.
    if (nodraw) return;
    platform::skipfailure([&] { cadaddtextforline(0, 0, px, py, text, h, callno, texthandle, 0, r); });
}

namespace {

// Dimension letters by their place in a line's dim array.
enum Letter { A = 1, B = 2, C = 3, D = 4, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12 };

}  // namespace

// Walks the lines after fline and returns the first match that has a mark; a matching line with a
// blank mark is passed over and the search goes on.
std::string runbarmarktext(const std::vector<datafiles::Barline>& lines, int32_t fline, double unitfactor,
                           double hook1, double runlength, double hook2, int32_t hookkind, bool nobent,
                           int32_t /*extra*/, bool hook1on, bool hook2on, const std::string& sizetext) {
    const auto& c = cadsettings();
    const bool automark = app::state().settings.automarkfunctions;
    if (c.cadopt038 || !c.cadopt076 || !(automark || hook1on || hook2on)) return "";
    const auto upper = static_cast<int32_t>(lines.size()) - 1;
    if (fline < 1 || fline >= upper) return "";
    const auto& fcn = lines[static_cast<std::size_t>(fline)];
    // Without a hook only these function codes get a mark; with hook1on or hook2on the code is not
    // looked at.
    if (!(automark && !hook1on && !hook2on)) {
        const std::string code = app::uppercase(app::trimnulls(fcn.code.raw()));
        if (code != "LINE" && code != "GRID" && code != "GRIX" && code != "CIRC" && code != "VARY" && code != "CMUV")
            return "";
    }
    // The tolerance is in stored units. At unitfactor 4 a run of 120 becomes 480 and matches a
    // taglen from 476 to 484.
    const double tol = unitfactor == 4 ? 4 : 25.4;
    // A hook that is off must meet a leg of about 0, whatever length was passed for it.
    if (!hook1on) hook1 = 0;
    if (!hook2on) hook2 = 0;
    const double run = runlength * unitfactor, h1 = hook1 * unitfactor, h2 = hook2 * unitfactor;
    for (int32_t i = fline + 1; i <= upper; ++i) {
        const auto& l = lines[static_cast<std::size_t>(i)];
        // The first line of another group ends the search, so the generated lines must follow
        // fline without a break.
        if (l.functiongroup != fcn.functiongroup) return "";
        if (!app::sametext(l.szgr.raw(), sizetext)) continue;
        const std::string mark = app::trimnulls(l.mark.raw());
        if (!bending::linehasbend(l)) {
            if (automark && std::fabs(run - l.taglen) <= tol && !app::isblank(mark)) return "MK" + mark;
            continue;
        }
        if (nobent) continue;
        const std::string typ = app::uppercase(app::trimnulls(l.typ.raw()));
        // a and b are the places of the two end legs, m that of the main leg; some types keep them
        // under other letters.
        int a = A, b = G, m = B;
        if (typ == "36" && hookkind == 2) a = C, b = R, m = B;
        else if ((typ == "17" || typ == "20") && hookkind == 0) a = B, b = D, m = C;
        bool other = false;
        // Another dimension in use means a shape with more legs than the run has, so the line is
        // refused. Type 36 may carry the five letters excepted here.
        for (int j = 1; j <= 12; ++j) {
            if (j == a || j == b || j == m || l.dim[static_cast<std::size_t>(j)] == 0) continue;
            if (typ == "36" && (j == J || j == O || j == H || j == K || j == R)) continue;
            other = true;
        }
        if (other) continue;
        const double da = l.dim[static_cast<std::size_t>(a)], db = l.dim[static_cast<std::size_t>(b)],
                     dm = l.dim[static_cast<std::size_t>(m)];
        // The legs may match in either order, each within half the tolerance. At unitfactor 4,
        // hooks of 10 and 0 give 40 and 0, which fit legs of 41 and 0 or of 0 and 41.
        const bool hooks = (std::fabs(h1 - da) <= tol / 2 && std::fabs(h2 - db) <= tol / 2) ||
                           (std::fabs(h1 - db) <= tol / 2 && std::fabs(h2 - da) <= tol / 2);
        if (hooks && std::fabs(run - dm) <= tol && !app::isblank(mark)) return "MK" + mark;
    }
    return "";
}

}  // namespace cad
