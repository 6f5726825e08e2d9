/*
 * Turns a curved bar that is too high, or flat enough to need no bending, into something else the
 * shop can ship. splitarcbar recomputes the line, compares its height with the split setting,
 * settles a lap, then adds pieces until one is low enough; a long hoop may go to the function code
 * engine instead. type9straight is separate and checks the radius and tag length against a table
 * by bar size. Both leave the line's type and dimensions alone when the user declines.
 */
#include "bending/arcs/arcsplitting.h"

#include <cstdlib>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/marks/linecompare.h"
#include "bending/lengths/linelengths.h"
#include "functioncodes/engine/engine.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace bending {

namespace {

constexpr double pi = 3.14159;
// No arc needs more pieces than this; past it the lap cannot make a piece
// low enough (a lap longer than half the circle) and the bar stays whole.
constexpr int32_t maxpieces = 1000;

enum Slot { A = 1, B = 2, G = 7, O = 9, H = 10, K = 11, R = 12 };

bool metric() { return app::state().core.lengthmetric; }
// An imperial length is already held in quarter inches, so only a metric one is converted.
int32_t toquarters(int32_t length) { return metric() ? app::mmtoquarters(length) : length; }
int32_t fromquarters(int32_t length) { return metric() ? app::quarterstomm(length) : length; }

// The lap of the line's size from the stock-and-lap table, in the job's unit.
int32_t tablelap(const datafiles::Barline& line) {
    const auto& s = app::state();
    const int16_t row = std::max<int16_t>(1, app::sizetableindex(app::barsizenumber(line.szgr.raw())));
    const double lap = s.datafiles.stocklaptable[row][2];
    // The table's unit follows the bar sizes and the job's unit the lengths, so only a mix of the
    // two is converted: 600 mm becomes 94 quarter inches, and 96 quarter inches become 610 mm.
    if (s.core.sizehardmetric && s.core.lengthimperial) return app::clng(lap * 4 * 0.03937);
    if (!s.core.sizehardmetric && s.core.lengthmetric) return app::clng(lap / 4 * 25.4);
    return app::clng(lap);
}

// The hoop as the lines of a DNUT function line of its radius, with the
// stock and lap the user gives.
void dnutreplacement(const datafiles::Barline& line, int32_t stock, int32_t lap, int16_t& generated,
                     std::vector<datafiles::Barline>& lines) {
    std::string answer = platform::inputbox("\r\nsplit T3 line?", "Enter Stock, Lap length (separate with comma)",
                                            app::lengthtotext(stock) + " , " + app::lengthtotext(lap));
    const size_t comma = answer.find(',');
    int32_t newstock = 0, newlap = 0;
    // Without text on both sides of a comma, as after a cancelled box, both lengths stay 0 and the
    // test below ends the replacement.
    if (comma != std::string::npos && comma != 0 && comma != answer.size() - 1) {
        std::string before = answer.substr(0, comma), after = answer.substr(comma + 1);
        newstock = app::texttolength(before);
        newlap = app::texttolength(after);
    }
    if (!(newstock > newlap && newlap > 0)) return;

    datafiles::Barline fcnline = line;
    fcnline.code = "DNUT";
    const int32_t radius = app::clng(line.dim[O] / 2.0);
    fcnline.dfinputs[1] = radius;
    fcnline.dfinputs[2] = radius;
    fcnline.dfinputs[4] = newstock;
    fcnline.dfinputs[5] = newlap;
    lines.assign(2, datafiles::Barline{});
    double weight = 0;
    functioncodes::fcncompute(fcnline, lines, weight);
    bool any = false;
    for (int32_t i = 1; i < static_cast<int32_t>(lines.size()); ++i) {
        if (!islineblank(lines[i])) any = true;
        // Multiplied in 64 bits; when the product does not fit 32, clng throws and the catch in
        // splitarcbar ends the work before generated is set, so the hoop stays.
        const int64_t qty = static_cast<int64_t>(lines[i].qty) * line.qty;
        functioncodes::fcnsetlinefields(lines, i, line, app::clng(static_cast<double>(qty)), -1);
    }
    // Only real lines may replace the hoop: the single blank element the
    // engine leaves when it generates nothing would wipe the line out.
    if (any) generated = -1;
}

}  // namespace

void splitarcbar(datafiles::Barline& line, const int16_t& ask, int32_t& lap, const std::string& prefix,
                 int16_t dnutallowed, int16_t& generated, std::vector<datafiles::Barline>& lines) {
    if (line.dim[O] == 0 || line.taglen == 0) return;
    const std::string t = app::uppercase(app::trimnulls(line.typ.raw()));
    const bool hoop = t == "T3";
    if (!(t == "9" || hoop || is37or9A(t))) return;

    int16_t failflag = 0;
    computetagandcutlengths(line, failflag, 0, 0);
    // Tested after the recompute, which may have changed the dimensions. A hoop needs only its
    // diameter O; the other types also need B, H and R.
    if (hoop) {
        if (line.dim[O] == 0) return;
    } else if (line.dim[B] == 0 || line.dim[O] == 0 || line.dim[H] == 0 || line.dim[R] == 0) {
        return;
    }

    try {
        const int32_t height = toquarters(hoop ? line.dim[O] : line.dim[H]);
        int32_t total = toquarters(line.taglen);
        const int32_t widest = app::state().settings.arcsplitlength;
        if (height <= widest) return;

        if (ask) {
            const int answer = platform::msgbox(prefix + "Type " + t + " - Do you want to split this arc bar?",
                                                platform::vbYesNo + platform::vbDefaultButton2,
                                                "Arc Height H = " + app::lengthtotextmode(height, true));
            if (answer != platform::vbYes) return;
        }

        int32_t defaultlap = tablelap(line);
        if (hoop) {
            // A lap dimensioned on the hoop itself, K before G, takes the place of the table's lap
            // as the default offered.
            if (line.dim[K] > 0)
                defaultlap = line.dim[K];
            else if (line.dim[G] > 0)
                defaultlap = line.dim[G];
        }
        int32_t chosen = lap;
        if (lap == -1) {
            int32_t stocklap = 0, stock = 0;
            app::linestocklap(line, stocklap, stock);
            // A hoop whose circumference exceeds the stock length takes this way only: the return
            // follows even when the user's answer produced no lines, and no arc split is offered.
            if (hoop && dnutallowed && pi * line.dim[O] > stock) {
                dnutreplacement(line, stock, stocklap, generated, lines);
                return;
            }
            std::string answer = platform::inputbox("Lap Length for Splitting Arc Bar Size " + line.szgr.text(),
                                                    "Arc Bar", app::lengthtotext(defaultlap));
            if (answer.empty()) return;
            chosen = app::texttolength(answer);
            // Stored for the caller, so that a later call passing the same variable does not ask
            // again. An empty answer leaves it at -1.
            lap = chosen;
        }
        const int32_t worklap = toquarters(chosen);

        datafiles::Barline work = line;
        work.typ = "9";
        work.dim[R] = toquarters(line.dim[R]);
        if (hoop) {
            const int32_t diameter = toquarters(line.dim[O]);
            // The closed hoop is treated as one type 9 arc as long as its circumference: a
            // diameter of 240 quarter inches gives a length of 754 and a radius of 120.
            total = app::clng(pi * diameter);
            work.taglen = total;
            work.dim[B] = total;
            work.dim[R] = app::clng(diameter / 2.0);
            work.dim[O] = work.dim[H] = work.dim[K] = work.dim[G] = 0;
        }
        // The pieces' lengths are computed, never the whole bar's typed ones.
        work.taglenentered = 0;
        work.cutlenentered = 0;

        datafiles::Barline piece;
        int32_t pieces = 2;
        for (;; ++pieces) {
            if (pieces > maxpieces) return;
            piece = work;
            piece.typ = "9";
            // An open arc has one lap fewer than pieces, a closed hoop as many. For the hoop of
            // 754 with a lap of 96, two pieces are (754 + 192) / 2 = 473 long and three are 347.
            const int32_t laps = hoop ? pieces : pieces - 1;
            piece.dim[B] = app::clng((static_cast<double>(total) + static_cast<double>(laps) * worklap) / pieces);
            // A piece longer than half its circle is not accepted: at radius 120 the limit is 377,
            // so 473 is passed over and 347 goes on to the height test.
            if (pi * piece.dim[R] < piece.dim[B]) continue;
            piece.dim[H] = 0;
            piece.dim[O] = 0;
            computetagandcutlengths(piece, failflag, 0, 0);
            if (piece.dim[H] <= widest) break;
        }

        // Built in a copy and assigned at the end, because the quantity or a conversion may
        // overflow and throw; the line must not be left half changed.
        datafiles::Barline result = line;
        result.qty = app::clng(static_cast<double>(line.qty) * pieces);
        result.taglen = fromquarters(piece.taglen);
        result.cutlen = fromquarters(piece.cutlen);
        result.typ = "9";
        for (int slot = 1; slot <= 12; ++slot) result.dim[slot] = fromquarters(piece.dim[slot]);
        result.taglenentered = 0;
        result.cutlenentered = 0;
        line = result;
    } catch (const platform::Error&) {
        // A length out of range: the line stays as the recompute left it.
    }
}

void type9straight(datafiles::Barline& line, const int16_t& ask, const std::string& prefix) {
    if (line.dim[R] == 0 || line.taglen == 0 || !app::sametext(line.typ.raw(), "9")) return;

    struct Limit {
        int16_t size;
        int32_t radiusfeet, tagfeet;
    };
    static constexpr Limit limits[] = {{3, 5, 10},    {4, 10, 10},   {5, 15, 10},   {6, 40, 10},
                                       {7, 40, 10},   {8, 60, 30},   {9, 90, 30},   {10, 110, 30},
                                       {11, 110, 60}, {14, 180, 60}, {18, 300, 60}};
    // By the size number: the size text itself may be "#5".
    const int16_t size = app::sizeasimperial(static_cast<double>(app::barsizenumber(line.szgr.raw())));
    // A size not in the table needs 500 feet of both radius and tag length.
    int32_t radiusfeet = 500, tagfeet = 500;
    for (const Limit& limit : limits) {
        if (limit.size == size) {
            radiusfeet = limit.radiusfeet;
            tagfeet = limit.tagfeet;
        }
    }
    try {
        // Both minimums must be met. A foot is 48 quarter inches, so size 5 needs a radius of 720
        // and a tag length of 480.
        if (toquarters(line.dim[R]) < radiusfeet * 48 || toquarters(line.taglen) < tagfeet * 48) return;
    } catch (const platform::Error&) {
        return;
    }
    if (ask) {
        const int answer = platform::msgbox(prefix + "Do you want this Type 9 bar to ship as a straight bar?",
                                            platform::vbYesNo + platform::vbDefaultButton1,
                                            "Type 9 Bar Can Ship Straight");
        if (answer != platform::vbYes) return;
    }
    line.cutlen = 0;
    line.typ = "   ";
    for (int slot = 1; slot <= 12; ++slot) line.dim[slot] = 0;
}

}  // namespace bending
