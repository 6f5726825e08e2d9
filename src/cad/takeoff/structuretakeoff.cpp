/*
 * Reworks the bar lines a function line produced, before they are listed. One pass edits comments
 * and bend types in place as the preferences ask; the other replaces a stock-only line's bars with
 * one or two lines of stock bars. That second pass sums the bar weights into a horizontal and a
 * vertical total, turns each total into a length through the weight per foot of its size, divides
 * by the stock length and rounds up. Both take entry 0 of a list as unused; in the second, a
 * weight or length that cannot be worked out counts as 0.
 */
#include "cad/takeoff/structuretakeoff.h"

#include <cmath>
#include <string>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "bending/weights/weights.h"
#include "cad/preferences/cadsettings.h"
#include "platform/files/error.h"

namespace cad {

using datafiles::Barline;
using platform::skipfailure;

void normalizebendtypes(std::vector<Barline>& lines) {
    const auto& c = cadsettings();
    if (c.cadopt045)
        for (std::size_t i = 1; i < lines.size(); ++i) lines[i].comment = app::uppercase(lines[i].comment.raw());
    // Blanking runs after upper-casing, so it wins when both preferences are on.
    if (c.cadopt056)
        for (std::size_t i = 1; i < lines.size(); ++i) lines[i].comment = "";
    if (!c.cadopt058) return;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        Barline& l = lines[i];
        const std::string type = l.typ.raw();
        const bool two = app::sametext(type, "2"), eight = app::sametext(type, "8");
        if (!two && !eight) continue;
        // Line 78 keeps a bar without an A or a G leg as it was typed.
        if (c.cadopt078 && (l.dim[1] == 0 || l.dim[7] == 0)) continue;
        l.typ = two ? "17" : "20";
        // The legs move to the letters of the new type: old A, B, G in B, C, D.
        l.dim[4] = l.dim[7];
        // Each leg is read before it is overwritten, so this order matters: A 10, B 40, G 12
        // become B 10, C 40, D 12, with A and G cleared.
        l.dim[3] = l.dim[2];
        l.dim[2] = l.dim[1];
        l.dim[1] = 0;
        l.dim[7] = 0;
    }
}

namespace {

// The length of bars of a size weighing that much: quarter inches, or
// millimetres on metric jobs; 0 for a size without a weight per foot.
double weightlength(double weight, const std::string& size) {
    double length = 0;
    skipfailure([&] {
        const int32_t m = app::findsize(size);
        const auto& table = app::state().core.materialtable;
        if (m < 1 || static_cast<std::size_t>(m) >= table.size()) return;
        const double perfoot = table[static_cast<std::size_t>(m)].lbsperunit;
        if (!(perfoot > 0)) return;
        // A foot is 48 quarter inches: a weight of 100 at 0.5 per foot is 200 feet, or 9600. On
        // metric jobs the next line makes that 60960 millimetres.
        length = weight * 48 / perfoot;
        if (!app::state().core.lengthimperial) length = length * 25.4 / 4;
    });
    return length;
}

// Stock bars enough for the length: a whole quotient is the count.
int32_t stockcount(double length, int32_t stock) {
    if (!(length > 0) || stock <= 0) return 0;
    int32_t count = 0;
    // The small allowance keeps rounding noise from adding a bar: 960 over 240 gives 4, and 961
    // gives 5.
    skipfailure([&] { count = app::clng(std::ceil(length / stock - 1e-9)); });
    return count;
}

}  // namespace

void rangstocklengths(const Barline& fcnline, std::vector<Barline>& lines) {
    const auto& in = fcnline.dfinputs;
    if (!app::sametext(fcnline.code.raw(), "RANG") || in[27] != 1 || !(in[2] > 0 || in[10] > 0)) return;
    // Either stock length stands in for the other when that one is 0: inputs 2 and 10 of 0 and 240
    // give 240 both ways.
    const int32_t vertstock = in[10] != 0 ? in[10] : in[2];
    const int32_t horzstock = in[2] != 0 ? in[2] : vertstock;
    const int32_t linesize = app::barsizenumber(fcnline.szgr.raw());
    const int32_t vertsize = in[8] != 0 ? in[8] : linesize;

    double horzweight = 0, vertweight = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        double w = 0;
        skipfailure([&] { w = bending::lineweight(lines[i]); });
        if (!(w > 0)) continue;
        const int32_t size = app::barsizenumber(lines[i].szgr.raw());
        if (size == linesize) {
            // Vertical runs apart only when they ship in a stock of their own.
            const std::string codes = lines[i].structure.raw();
            const bool vertical = in[17] == 0 && vertsize == linesize && vertstock != horzstock &&
                                  app::sametext(codes.substr(1, 1), "V");
            (vertical ? vertweight : horzweight) += w;
        } else if (size == vertsize) {
            vertweight += w;
        }
    }
    // Returning here, or after the counts below, leaves the generated lines untouched.
    if (!(horzweight > 0) && !(vertweight > 0)) return;

    const std::string linesizetext = fcnline.szgr.raw();
    const std::string vertsizetext = vertsize == linesize ? linesizetext : std::to_string(vertsize);
    const int32_t horzcount = horzweight > 0 ? stockcount(weightlength(horzweight, linesizetext), horzstock) : 0;
    const int32_t vertcount = vertweight > 0 ? stockcount(weightlength(vertweight, vertsizetext), vertstock) : 0;
    if (horzcount <= 0 && vertcount <= 0) return;

    // Entry 0 stays blank, since the list that takes these lines is counted from 1.
    std::vector<Barline> stock(1);
    if (horzcount > 0) {
        Barline l;
        l.qty = horzcount;
        l.taglen = horzstock;
        l.szgr = app::trimnulls(linesizetext);
        l.comment = "Stock for Horz runs";
        // With input 17 at 1, bars of the line's size were all summed in the horizontal total, so
        // only the label marks them as vertical.
        if (in[17] == 1) l.comment = "Stock for Vert runs";
        if (in[17] == 0 && vertsize == linesize && vertstock == horzstock) l.comment = "Stock for Horz & Vert";
        stock.push_back(l);
    }
    if (vertcount > 0) {
        Barline l;
        l.qty = vertcount;
        l.taglen = vertstock;
        l.szgr = vertsizetext;
        l.comment = "Stock for Vert runs";
        stock.push_back(l);
    }
    for (std::size_t i = 1; i < stock.size(); ++i) {
        Barline& l = stock[i];
        l.callno = fcnline.callno;
        l.functiongroup = fcnline.functiongroup;
        l.ep = fcnline.ep;
        l.lab = fcnline.lab;
        l.fab = fcnline.fab;
        l.relcode = fcnline.relcode;
        l.req = 0;
        l.times = 0;
    }
    lines = std::move(stock);
}

}  // namespace cad
