// Drilled piers (DRPR): vertical sets, ties or a spiral in zones along the
// pier, dowels and alignment bars; and the tie groups that the stiffener
// and grade-beam expansions describe the same way.
#include "functioncodes/members/drilledpiers.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/standardlengths.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/enginecall.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/inputs/pierinputs.h"
#include "functioncodes/engine/runswithlaps.h"
#include "functioncodes/inputs/structuregrade.h"
#include "functioncodes/members/tieshapes.h"

namespace functioncodes {

namespace {

// Turns a drilled-pier function line into bar lines and counts its ties by zone. expanddrpr lays
// out the vertical sets, lets drilledpiergeometry fill the zone counts, then makes either a tie
// line per filled zone through describedtielines or a spiral through piertiespiral, and ends with
// dowels, alignment bars, naming, grade and coating. The steps pass values through engine members
// such as zonecounts, tiebendtype, tiespacingcode and runtext, so these must be set before the
// call that reads them. Grade and coating come last because they work on the finished list of
// lines.
constexpr int bottomzone = 2, middlezone = 4, topzone = 6, capzone = 7;

// The match is exact, so a code has to be trimmed before it is looked up, as tiehookdims does.
bool oneof(const std::string& text, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (text == name) return true;
    return false;
}

// drilledpiergeometry uses this function; the engine methods further down read a member of the
// same name, which hides it.
double unitsperinch() { return app::state().core.lengthimperial ? 4.0 : 25.0; }

std::string sizetext(int32_t size) { return std::to_string(size); }

// The trimmed print text of a length, as zone descriptions show it.
std::string printed(int32_t length) { return app::trimnulls(app::lengthtoprinttext(length)); }

}  // namespace

// Works on its own copy of the parameters, so the spacings it moves between zones stay unchanged
// for the caller. The elevations come out in the order they are laid, which is cap, bottom zone
// upwards, top zone downwards, then middle; they are not sorted by height.
void drilledpiergeometry(const datafiles::Barline& line, int32_t& elevationcount, Zonecounts& zonecounts,
                         std::vector<double>& elevations, bool wantspiral) {
    Drprparameters p;
    drprparametersget(line, p);
    const auto add = [&](double elevation) {
        // At the limit further elevations are dropped silently. The counts are worked out apart
        // from this list, so they stay right even when it is cut off.
        if (elevationcount >= maxpierelevations) return;
        ++elevationcount;
        elevations.resize(static_cast<std::size_t>(elevationcount) + 1);
        elevations[static_cast<std::size_t>(elevationcount)] = elevation;
    };
    // A spiral entered in one end zone only runs at that zone's pitch.
    if (p.tiecode == "T99" && p.tiemiddle == 0 && p.tiemiddledist == 0) {
        // Both the pitch and the length move to the middle zone here, whereas the fallbacks for
        // other ties below move the spacing alone and let the middle length follow from the end
        // ties.
        if (p.tietopdist > 0 && p.tietop > 0 && p.tiebottomdist == 0 && p.tiebottom == 0) {
            p.tiemiddle = p.tietop, p.tiemiddledist = p.tietopdist;
            p.tietop = p.tietopdist = 0;
        } else if (p.tiebottomdist > 0 && p.tiebottom > 0) {
            p.tiemiddle = p.tiebottom, p.tiemiddledist = p.tiebottomdist;
            p.tiebottom = p.tiebottomdist = 0;
        }
    }
    if (p.tiemiddle == 0 && p.tiebottom > 0) {
        p.tiemiddle = p.tiebottom;
        p.tiebottom = p.tiebottomdist = 0;
    }
    if (p.tiemiddle == 0 && p.tietop > 0) {
        p.tiemiddle = p.tietop;
        p.tietop = p.tietopdist = 0;
    }
    // Leaves before the cap is counted, so a pier with a cap spacing but none in the shaft gets no
    // ties; the counts keep what the caller passed in.
    if (p.tiemiddle == 0) return;

    double sb = p.tiebottom, st = p.tietop;
    const double sm = p.tiemiddle;
    int32_t nb = barcount(p.tiebottomdist, p.tiebottom);
    int32_t nt = barcount(p.tietopdist, p.tietop);

    // An entered cap quantity wins over the cap spacing, which is used only when the quantity is 0
    // and the cap has a depth.
    int32_t cap = p.tiecapqty;
    if (cap == 0 && p.tiecap > 0 && p.capdepth > 0) cap = barcount(p.capdepth, p.tiecap);
    zonecounts[capzone] = cap;
    if (cap > 0 && (p.tiecode != "T99" || wantspiral)) {
        // The cap ties spread over the height the bars reach into the cap.
        int32_t projection = p.dowelprojection;
        // The tallest of the dowels and the three vertical sets decides the height. It is used
        // only when it is above 0 and less than the cap depth; otherwise the ties spread over the
        // whole cap.
        for (std::size_t s = 1; s <= 3; ++s) projection = std::max(projection, p.table[piergroupcapprojection][s]);
        double height = p.capdepth;
        if (projection > 0 && projection < p.capdepth) height = projection;
        // Dividing by one more than the count keeps ties off both ends: 3 ties over a height of 40
        // sit 10, 20 and 30 above the pier top.
        for (int32_t i = 1; i <= cap && elevationcount < maxpierelevations; ++i)
            add(p.pierlength + i * height / (static_cast<double>(cap) + 1));
    }

    // Stored before nb and nt are raised to 1 below, so an end tie added for an empty zone is not
    // counted in that zone but reaches the middle count through extra.
    zonecounts[bottomzone] = nb;
    zonecounts[topzone] = nt;
    int32_t extra = 0;
    if (nb == 0) {
        nb = 1, ++extra;
        if (sb == 0) sb = sm;
    }
    if (nt == 0) {
        nt = 1, ++extra;
        if (st == 0) st = sm;
    }
    const double upi = unitsperinch();
    // The first tie at each end sits one inch (25 mm in metric mode) inside the clear cover.
    const double bottomfirst = p.clearbot + upi, topfirst = p.pierlength - p.cleartop - upi;
    for (int32_t i = 1; i <= nb && elevationcount < maxpierelevations; ++i) add(bottomfirst + (i - 1) * sb);
    const double b = bottomfirst + (nb - 1) * sb;
    for (int32_t i = 1; i <= nt && elevationcount < maxpierelevations; ++i) add(topfirst - (i - 1) * st);
    const double t = topfirst - (nt - 1) * st;

    // Without an entered middle length the middle zone fills the gap between the last bottom tie
    // at b and the lowest top tie at t.
    const int32_t middlespan = p.tiemiddledist > 0 ? p.tiemiddledist : app::clng(t - b);
    // The ties at both ends of the span are already placed by the end zones, hence the 2 taken
    // off. If the count over the span is 10 and both end zones are empty, m is 8 and extra is 2,
    // so the middle zone is counted as 10.
    const int32_t m = barcount(middlespan, p.tiemiddle) - 2;
    for (int32_t i = 1; i <= m && elevationcount < maxpierelevations; ++i) add(b + i * sm);
    zonecounts[middlezone] = addlong(m, extra);
    // At equal spacings the top zone would only repeat the middle one's description, so both go
    // into a single count. An empty top zone without a spacing took the middle one above and also
    // comes here, adding 0.
    if (st == sm) {
        zonecounts[middlezone] = addlong(addlong(zonecounts[middlezone], zonecounts[5]), zonecounts[topzone]);
        zonecounts[5] = zonecounts[topzone] = 0;
    }
}

// The size is read from line, so the caller must have put the tie size there first. T6 and T8 get
// a first hook from the first list and T3A from the second, and all three also get a second hook.
void tiehookdims(double& hook, double& secondhook, const std::string& tietype, const datafiles::Barline& line) {
    const std::string t = app::trimnulls(tietype);
    const int32_t size = app::barsizenumber(line.szgr.raw());
    if (oneof(t, {"T2", "T4", "S4", "S5", "S6", "S7", "S8", "S9", "T6", "T7", "T8", "T3B", "T12"}))
        hook = bending::standardlength(1, t, size, false);
    else if (oneof(t, {"T1", "S1", "S2", "S3", "T3A"}))
        hook = bending::standardlength(1, t, size, true);
    if (oneof(t, {"T6", "T8", "T3A"})) secondhook = bending::standardlength(7, t, size, true);
}

void copycoatingcode(const datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines) {
    if (app::isblank(fcnline.ep.raw())) return;
    for (int32_t i = 1; i <= app::ubound(lines); ++i) {
        datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
        // Lines without a quantity, such as comment lines, keep their own coating code.
        if (line.qty > 0) line.ep = fcnline.ep;
    }
}

// Needs fcnline.szgr, tiebendtype, tiespacingcode, tiezoneword and runqty set by the caller. It
// works out the hooks and the description and then hands over to tielineappend.
void Fcnengine::describedtielines() {
    step([&] {
        // The hook by size is only a start value that tiehookdims replaces for the bend types it
        // knows. The second hook is cleared first so that one from an earlier group cannot carry
        // over.
        tiehook = sizetiehook(fcnline.szgr.text(), seismicflag);
        tiegvalue = 0;
        tiehookdims(tiehook, tiegvalue, tiebendtype, fcnline);
    });
    const std::string type = app::trimnulls(tiebendtype);
    const std::string word = !type.empty() && type[0] == 'S' ? "STIRRUPS" : "TIES";
    const std::string zone = tiezoneword + " ";
    // Negative codes stand for places rather than spacings, and 0 means that no spacing is shown.
    // The first four letters of the word give TIES or STIR.
    switch (tiespacingcode) {
    case -1:
        runtext = zone + word.substr(0, 4) + " over LT supp";
        break;
    case -2:
        runtext = drilledpierflag ? "Ties over Pier Cap" : zone + word.substr(0, 4) + " over RT supp";
        break;
    case 0:
        runtext = zone + word;
        break;
    default:
        runtext = zone + word + " @";
        step([&] {
            runtext += app::state().core.lengthimperial ? printed(tiespacingcode)
                                                        : app::strnumber(tiespacingcode) + app::lengthunitsymbol();
        });
    }
    tielineappend();
}

void Fcnengine::expanddrpr() {
    drilledpierflag = true;
    Drprparameters p;
    drprparametersget(fcnline, p);
    const auto& table = p.table;
    datafiles::Barline work;

    // Vertical sets: set 1, set 2 and the centre bars.
    int32_t fromtop = 0;
    for (std::size_t s = 1; s <= 3; ++s) {
        const int32_t qty = table[piergroupqty][s];
        if (qty <= 0) continue;
        step([&] {
            // The drop from the top is never less than the top clearance. fromtop keeps the value
            // of the last set that has bars, and the spiral height uses it later.
            const int32_t d = std::max(p.cleartop, table[piergroupfromtop][s]);
            fromtop = d;
            int32_t length = table[piergrouplenoverride][s];
            if (length == 0) {
                const int32_t projection = table[piergroupcapprojection][s];
                // Bars reaching into the cap run past the pier top, so no top clearance is taken
                // off. With a pier of 480, a bottom clearance of 12 and a drop of 12, the length
                // is 456; with a projection of 40 it is 508.
                length = projection > 0 ? addlong(sublong(p.pierlength, p.clearbot), projection)
                                        : sublong(sublong(p.pierlength, d), p.clearbot);
            }
            work.szgr = sizetext(table[piergroupsize][s]);
            int32_t lap = 0, stock = 0;
            // Finds lap and stock from the size just put into work, so the size has to be set
            // first. A coupler then cancels the lap, even an entered one.
            app::linestocklap(work, lap, stock);
            if (table[piergroupcoupler][s] > 0)
                lap = 0;
            else if (table[piergrouplap][s] > 0)
                lap = table[piergrouplap][s];
            if (table[piergroupstock][s] > 0) stock = table[piergroupstock][s];
            work.qty = qty;
            const std::string text = s == 1 ? (table[piergroupqty][2] > 0 ? "Vert #1" : "Vert")
                                   : s == 2 ? "Vert #2"
                                            : "Cntr Bars";
            fcnrunswithlaps(runkinddrpr, static_cast<int16_t>(s), qty, lines, gencount, work, length, stock, lap, qty,
                            0, table[piergrouptophooklen][s], table[piergroupbothooklen][s],
                            table[piergrouptophookkind][s], table[piergroupbothookkind][s], text);
        });
    }

    int32_t elevationcount = 0;
    std::vector<double> elevations(1);
    // Cleared because drilledpiergeometry may return without writing any zone, and because it adds
    // zone 5 to the middle without setting it beforehand.
    zonecounts = {};
    step([&] { drilledpiergeometry(fcnline, elevationcount, zonecounts, elevations, false); });

    tiebendtype = p.tiecode.empty() ? "T2" : p.tiecode;
    // Two sets double the tie quantity, but only for T2 and T12; other bend types count as one
    // set.
    const int32_t sets = (tiebendtype == "T2" || tiebendtype == "T12") && p.tiesets == 2 ? 2 : 1;
    piertiediameter = static_cast<double>(p.diameter) - 2.0 * p.clearside;
    // The side of a square whose corners lie on a circle is 0.7071 times its diameter. At 4 units
    // to the inch, a pier of 144 with a side clearance of 12 has a tie diameter of 120, and the
    // side is (120 + 5) x 0.7071, about 88.4.
    tiesidel = tiesidew = (piertiediameter + 1.25 * unitsperinch) * 0.7071;

    if (tiebendtype != "T99") {
        // Runs downwards so that the cap ties come first and the bottom ties last. Zones 1, 3 and
        // 5 have no word of their own, but their counts are 0 and they leave at the quantity test.
        for (int z = capzone; z >= 1; --z) {
            step([&] {
                // describedtielines reads the bar size from the function line, so the tie size
                // goes there.
                fcnline.szgr = sizetext(p.tiesize);
                runqty = mullong(sets, zonecounts[static_cast<std::size_t>(z)]);
                if (runqty <= 0) return;
                if (z == bottomzone) tiespacingcode = p.tiebottom, tiezoneword = "BOT";
                if (z == middlezone) tiespacingcode = p.tiemiddle, tiezoneword = "CNTR";
                if (z == topzone) tiespacingcode = p.tietop, tiezoneword = "TOP";
                if (z == capzone) tiespacingcode = -2;
                describedtielines();
            });
        }
    } else {
        step([&] { piertiespiral(p, sets, fromtop); });
    }

    if (p.dowelqty > 0) {
        step([&] {
            work.szgr = sizetext(p.dowelsize);
            work.qty = p.dowelqty;
            // Stock of twice the length: a dowel is never spliced.
            fcnrunswithlaps(runkinddrpr, 4, p.dowelqty, lines, gencount, work, p.doweltotallength,
                            mullong(2, p.doweltotallength), 0, p.dowelqty, 0, p.doweltophooklen, p.dowelbothooklen,
                            p.doweltophookkind, p.dowelbothookkind, "Drl Pier Dowel Bars");
        });
    }
    if (p.alignmentqty > 0) {
        appendgeneratedline(lines, gencount, datafiles::Barline{}, p.alignmentqty);
        datafiles::Barline& accessory = lines[static_cast<std::size_t>(gencount)];
        accessory.szgr = "ACC";
        accessory.accdesc = "Drl Pier Alignment Bars";
        accessory.comment = "Drl Pier Alignment Bars";
    }

    // Every line names the pier, as far as its description leaves room.
    // Only generated lines: an expansion without lines keeps the blank one.
    for (int32_t i = 1; i <= gencount; ++i) {
        datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
        const std::string c = app::trimnulls(line.comment.raw());
        // Both prefixes keep the comment within 22 characters: 9 + 13 for the long one and 7 + 15
        // for the short one. Longer comments stay as they are, which also keeps the dowel and
        // alignment texts from naming the pier twice.
        if (c.size() < 14)
            line.comment = "Drl Pier " + c;
        else if (c.size() <= 15)
            line.comment = "Drl Pr " + c;
    }
    step([&] { applystructuregrade(app::numbertocode(fcnline.dim[12]), lines); });
    step([&] { copycoatingcode(fcnline, lines); });
}

// Uses the zone counts from drilledpiergeometry but the spacings and lengths as entered. It adds a
// comment line listing the zones and then sets the spiral members before spiralstocksplit is
// called.
void Fcnengine::piertiespiral(const Drprparameters& p, int32_t sets, int32_t fromtop) {
    fcnline.szgr = sizetext(p.tiesize);
    runqty = sets;
    int32_t turns = 0;
    std::string text;
    // The entered spacing of each zone with turns, to tell one pitch from many.
    std::vector<int32_t> spacings;
    for (int z = 1; z <= capzone; ++z) {
        const int32_t count = zonecounts[static_cast<std::size_t>(z)];
        if (count <= 0) continue;
        if (z == bottomzone || z == middlezone || z == topzone || z == capzone) turns = addlong(turns, count);
        if (app::isblank(text)) text = "T99: ";
        const auto zonetext = [&](const char* name, int32_t length, int32_t spacing) {
            text += name + app::trimnulls(app::lengthtotext(length)) + "@" + printed(spacing) + ",";
            spacings.push_back(spacing);
        };
        if (z == bottomzone) zonetext("Bot=", p.tiebottomdist, p.tiebottom);
        if (z == middlezone) zonetext("Mid=", p.tiemiddledist, p.tiemiddle);
        if (z == topzone) zonetext("Top=", p.tietopdist, p.tietop);
        if (z == capzone) {
            text += "Cap:";
            text += p.tiecap > 0 ? " @" + printed(p.tiecap) : app::trimnulls(std::to_string(p.tiecapqty)) + " turns";
            text += ", ";
            spacings.push_back(p.tiecap);
        }
    }
    // Looks for two neighbours that differ; finding none means that all are equal. Spacings of 12
    // and 12 are one pitch, 6 and 12 are not. A cap given by quantity alone adds a 0, which
    // differs from a real spacing.
    const bool onepitch = std::adjacent_find(spacings.begin(), spacings.end(), std::not_equal_to<>()) == spacings.end();
    double pitch = 0;
    if (onepitch) {
        // A pitch entered at one end only was moved to the middle just in the geometry's copy, so
        // here it is still in its end field; hence the search for the first one that is not 0.
        // With several pitches the pitch stays 0.
        for (const int32_t spacing : {p.tiebottom, p.tiemiddle, p.tietop, p.tiecap}) {
            if (spacing != 0) {
                pitch = spacing;
                break;
            }
        }
    }
    if (turns <= 0) return;
    std::string listing = app::trimnulls(text);
    if (!listing.empty()) {
        if (listing.back() == ',') listing.pop_back();
        appendgeneratedline(lines, gencount, datafiles::Barline{}, 0);
        datafiles::Barline& comment = lines[static_cast<std::size_t>(gencount)];
        comment.code = "C";
        comment.commentexpanded = commenttextcase(listing);
    }
    // Added after the test for no turns, so these three cannot make a spiral on their own.
    turns = addlong(turns, 3);
    // With no middle length entered, the spiral runs from the bottom clearance to the drop of the
    // vertical bars; otherwise its height is the sum of the three zone lengths. The cap depth
    // comes on top only when the cap has turns.
    double height = p.tiemiddledist == 0
                        ? static_cast<double>(p.pierlength) - fromtop - p.clearbot
                        : static_cast<double>(p.tiebottomdist) + p.tiemiddledist + p.tietopdist;
    if (height > 0 && zonecounts[capzone] > 0) height += p.capdepth;
    datafiles::Barline work;
    work.szgr = sizetext(p.tiesize);
    int32_t lap = 0;
    app::linestocklap(work, lap, spiralstock);
    spiraldiameter = piertiediameter;
    spiralheight = height;
    spiralpitch = pitch;
    spiralturns = turns;
    piertiepitch = pitch;
    piertieturns = turns;
    fcnqty = 1;
    spiralstocksplit();
}

}  // namespace functioncodes
