// Columns (COLM): the vertical bars and dowels of the column generation,
// then the ties, laid out by elevation, alike neighbours grouped into one
// line each.
#include "functioncodes/members/columnties.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/standardlengths.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/inputs/columninputs.h"
#include "functioncodes/engine/enginecall.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/inputs/structuregrade.h"
#include "functioncodes/inputs/structuresizes.h"
#include "functioncodes/members/tieshapes.h"

namespace functioncodes {

namespace {

bool oneof(const std::string& text, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (text == name) return true;
    return false;
}

// Job length units to an inch: quarter inches in an imperial job, and 25 mm as a rounded inch in a
// metric one, so the 2 * upi used below is 8 quarter inches or 50 mm.
double unitsperinch() { return app::state().core.lengthimperial ? 4.0 : 25.0; }

// A tie's spacing as a description shows it: " @" and the print text, or
// the millimetres.
std::string spacingtext(int32_t spacing) {
    if (app::state().core.lengthimperial) return " @" + app::trimnulls(app::lengthtoprinttext(spacing));
    return " @" + app::strnumber(spacing) + app::lengthunitsymbol();
}

// The tie table as columngeometry builds it, with the current tie.
class Tielayout {
public:
    // Keeps references to the caller's parameters, row count and table, so ties added here appear
    // there at once and all three must outlive the layout.
    Tielayout(const Colmparameters& p, int32_t& rowcount, Columntietable& table)
        : p(p), rowcount(rowcount), table(table) {}

    const Colmparameters& p;
    int32_t& rowcount;
    Columntietable& table;
    double upi = unitsperinch();
    // Set by add even when the tie is turned away. columngeometry starts its first fill from it,
    // and 0 (no crank, no zone ties) makes that fill lay nothing.
    double y = 0;        // the current tie's elevation
    double s = 0;        // the current spacing
    // Kind given to the next tie. fill puts it back to coltieplain when it ends, so code calling
    // add directly sets it first.
    int32_t k = coltieplain;
    double o = 0;        // the current size offset
    double top = 0;
    // Lower end of the latest fill after its limits are applied, set even when no tie was laid.
    // The next zone down is measured from it.
    double lower = 0;
    double crankstart = 0;  // C, 0 without a crank
    double cranktop = 0;
    bool couplers = false;
    bool set2 = false;
    bool infill = false;
    double fillspacing = 0;

    bool full() const { return rowcount >= maxcolumntierows; }

    // The two lookups must go with the rows: elevations left behind would turn away new ties where
    // the old ones stood.
    void clear() {
        rowcount = 0;
        table.resize(1);
        elevations.clear();
        covered.clear();
    }

    // A tie at elevation e, unless one of the rows laid out already stands
    // there or a pair of alike neighbouring rows spans it.
    void add(double e) {
        // Recorded before the checks, so a rejected tie still moves the current elevation.
        y = e;
        if (full()) return;
        if (rowcount >= 2 && (elevations.count(e) > 0 || iscovered(e))) return;
        double offset = o;
        // On the slope a tie shrinks by a sixth of its height above the crank's start: 12 units up
        // gives -2. o keeps the value for ties added later. With couplers or bars #2 the size does
        // not follow the slope.
        if (!couplers && !set2 && crankstart > 0 && e > crankstart && e < cranktop) {
            o = (crankstart - e) / 6;
            offset = o;
        }
        // Alignment ties belong to the column above, so the crank's offset is dropped. columnties
        // sizes them without this value, but columntiemerge still compares it.
        if (k == coltiealignment)
            offset = p.nocrank ? bardiameterunits(p.nextbar1size, app::state().core.lengthimperial,
                                                  app::state().core.sizeimperial)
                               : 0;
        else if (crankstart > 0 && e < crankstart)
            offset = 0;
        ++rowcount;
        table.resize(static_cast<std::size_t>(rowcount) + 1);
        Columntierow& row = table[static_cast<std::size_t>(rowcount)];
        // Within a fill the row records the fill's own spacing; a tie added directly records s.
        // The value ends up in the line's description and also decides which rows merge.
        row = {e, offset, infill ? fillspacing : s, k, 1};
        elevations.insert(e);
        if (rowcount >= 2) {
            const Columntierow& before = table[static_cast<std::size_t>(rowcount) - 1];
            // Two rows laid in succession with the same kind close the stretch between them. After
            // ties at 100 and 88, a later one at 94 is turned away whatever its kind, so zones
            // laid first take precedence.
            if (before.kind == row.kind) cover(std::min(before.elevation, e), std::max(before.elevation, e));
        }
    }

    // Ties at spacing sp of kind kind, from from down to to, or upwards
    // from to with the last at from itself.
    void fill(double from, double to, double sp, int32_t kind, bool upwards = false) {
        k = kind;
        lower = to;
        // Plain ties end at the top of the bottom zone, leaving the stretch beneath it to the
        // closer bottom ties.
        if (kind == coltieplain && p.tiebottomdist > 0 && p.tiespacingbottom > 0 &&
            lower < static_cast<double>(p.firsttiedist) + p.tiebottomdist)
            lower = static_cast<double>(p.firsttiedist) + p.tiebottomdist;
        if (lower < p.firsttiedist) lower = p.firsttiedist;
        // Whatever the caller asks, no fill reaches lower than the first tie distance or 2 inches
        // above the floor.
        if (lower < 2 * upi) lower = 2 * upi;
        if (from >= lower) {
            int32_t count = 1;
            // Equal ends mean a single tie. Otherwise the count is at least 1, so a span shorter
            // than the spacing still gets its tie.
            if (from != lower) count = std::max(barcount(app::clng(from - lower), app::clng(sp)), 1);
            // Ties turned away count too: a fill never tries more than
            // the table holds.
            count = std::min(count, maxcolumntierows);
            infill = true;
            fillspacing = sp;
            for (int32_t j = 1; j <= count && !full(); ++j) {
                if (upwards) {
                    // Counting up, the last tie stands at the top itself and the closing gap may
                    // be shorter than sp. From 8 to 40 at 12 with a count of 4: 8, 20, 32, 40.
                    const double e = j == count ? from : lower + (j - 1) * sp;
                    if (e <= from) add(e);
                } else {
                    const double e = from - (j - 1) * sp;
                    // One unit of slack absorbs rounding at the ends. From 40 down to 8 at 12 the
                    // places are 40, 28, 16 and 4, and the last is dropped as lower than 7.
                    if (e >= lower - 1 && e <= from + 1) add(e);
                }
            }
            infill = false;
        }
        k = coltieplain;
    }

private:
    std::set<double> elevations;
    std::map<double, double> covered;  // spans of alike neighbours, joined: low to high

    // The spans do not overlap, so the last one starting at or below e is the sole candidate. Both
    // its ends count as covered.
    bool iscovered(double e) const {
        auto it = covered.upper_bound(e);
        if (it == covered.begin()) return false;
        --it;
        return e <= it->second;
    }
    // Keeps the spans disjoint by absorbing those the new one touches. With 10 to 20 and 30 to 40
    // stored, adding 15 to 32 leaves one span, 10 to 40.
    void cover(double lo, double hi) {
        auto it = covered.upper_bound(lo);
        if (it != covered.begin() && std::prev(it)->second >= lo) {
            --it;
            lo = it->first;
        }
        while (it != covered.end() && it->first <= hi) {
            hi = std::max(hi, it->second);
            it = covered.erase(it);
        }
        covered[lo] = hi;
    }
};

}  // namespace

// Height of point 1 of the bar's path, where the crank begins. 0 stands for no crank, so callers
// test for more than 0.
double colmcrankstart(const Colbarrecord& record) { return record.crankoffset > 0 ? record.pts[1][2] : 0; }

// Lays the zones mostly from the crank downwards, then the crank and what lies above. The order
// matters, since earlier ties block later ones. Rows are appended after rowcount in laying order,
// not by height; columntiemerge sorts them.
void columngeometry(const datafiles::Barline& line, const std::vector<Colbarrecord>& records,
                    const Colbarrecord& first, int32_t& rowcount, Columntietable& table) {
    Colmparameters p;
    colmparametersget(line, p);
    if (table.empty()) table.resize(1);
    Tielayout t(p, rowcount, table);
    const double upi = t.upi;
    const double H = p.floortofloor, R = p.tiespacingrest, D = p.beamdepthabove;
    const double firsttie = p.firsttiedist;
    t.set2 = p.bar2qty > 0;

    // The crank of the verticals.
    const double e = first.crankoffset;
    if (e > 0) {
        t.crankstart = colmcrankstart(first);
        // The first bar has an offset but no crank height, so the lowest crank start among all the
        // bars stands in for it.
        if (t.crankstart == 0) {
            for (std::size_t i = 1; i < records.size(); ++i) {
                const double c = colmcrankstart(records[i]);
                if (c > 0 && (t.crankstart == 0 || c < t.crankstart)) t.crankstart = c;
            }
        }
        // The crank slopes 1 in 6: an offset of 2 takes 12 units of height.
        t.cranktop = t.crankstart + 6 * e;
    }
    const double C = t.crankstart;
    const bool crankinside = C > 0 && C <= H;

    // Ties below the crank, or below the beam or slab.
    const bool zoned = p.nocrank && p.zonetiespacing > 0;
    t.k = coltiebelowcrank;
    t.s = p.tiespacingbelowcrank;
    if (zoned) {
        // Straight verticals have no crank to hang these ties from, so they start 2 inches under
        // the beam or slab. Imperial, with H 480, D 80 and spacing 12: 392, 380 and so on.
        for (int32_t i = 1; i <= std::min(p.tiesbelowcrankqty, maxcolumntierows) && !t.full(); ++i)
            t.add((H - D - 2 * upi) - (i - 1) * static_cast<double>(p.tiespacingbelowcrank));
    } else if (crankinside) {
        if (p.tiesbelowcrankqty > 0) {
            for (int32_t i = 1; i <= std::min(p.tiesbelowcrankqty, maxcolumntierows) && !t.full(); ++i)
                t.add(C - (i - 1) * static_cast<double>(p.tiespacingbelowcrank));
        } else {
            // No ties are wanted here, but the fill that follows must still start at the crank.
            t.y = C;
        }
    }
    t.k = coltieplain;

    // Over the laps, and between them at the remainder spacing.
    double laplength = p.tielaplength;
    // A lap length of 1 is a marker for couplers, not a length; the zone then becomes 12 inches.
    if (p.tielaplength == 1) {
        laplength = 12 * upi;
        t.couplers = true;
    }
    const double L = laplength, lapspacing = p.tiespacinglap;
    const double T1 = p.bar1start + L;
    const double T2 = t.set2 ? p.bar2start + L : 0;
    if (t.set2) {
        // The higher lap goes first so that the work proceeds downwards and its ties hold their
        // places where the two laps overlap.
        const bool twohigher = T2 > T1;
        const double hightop = twohigher ? T2 : T1, lowtop = twohigher ? T1 : T2;
        const int32_t highkind = twohigher ? coltielap2 : coltielap1, lowkind = twohigher ? coltielap1 : coltielap2;
        t.fill(t.y, hightop, R, coltieplain);
        t.fill(hightop, hightop - L, lapspacing, highkind);
        const double b = t.lower;
        if (L > 0) t.fill(b - R, b - R - L, R, coltieplain);
        t.fill(lowtop, lowtop - L, lapspacing, lowkind);
    } else {
        // With T1 at 0 the plain ties run to the foot, spaced from the bottom up. The lap fill
        // after it then lays nothing, but still sets lower.
        t.fill(t.y, T1, R, coltieplain, T1 == 0);
        t.fill(T1, T1 - L, lapspacing, coltielap1);
    }
    t.top = t.lower - R;
    t.s = R;

    // True when the remainder spacing is the main one given: no lap, crank or slab zone. The two
    // cases below then differ by whether a bottom zone is given.
    const bool nootherzones = p.tiespacinglap == 0 && p.tielaplength == 0 && p.tiespacingbelowcrank == 0 &&
                              p.tiesbelowcrankqty == 0 && p.tiespacingcrank == 0 && p.tiescrankqty == 0 &&
                              p.tiespacingabove == 0;
    const double startup = firsttie != 0 ? firsttie : 2 * upi;
    if (nootherzones && R > 0 && p.tiespacingbottom == 0 && p.tiebottomdist == 0) {
        // Only the remainder: evenly from the foot to under the slab.
        t.fill(H - R / 2 - D, startup, R, coltieplain, true);
    }
    if (nootherzones && R > 0 && p.tiespacingbottom > 0 && p.tiebottomdist > 0) {
        // Plain ties already laid would block the bottom zone's closer ones, so the layout starts
        // afresh.
        t.clear();
        const double zonetop = startup + p.tiebottomdist;
        t.fill(zonetop, startup, p.tiespacingbottom, coltiebottom, true);
        t.fill(H - R / 2 - D, zonetop + R, R, coltieplain, true);
    }

    // The bottom zone.
    if (p.tiebottomdist == 0) {
        t.fill(t.top, t.s, t.s, coltieplain, true);
    } else {
        // With a first tie at 8, a zone of 100 and bottom spacing 24, plain ties stop at 108 and
        // the bottom ties run between 84 and 8.
        t.fill(t.top, p.tiebottomdist, R, coltieplain);
        t.s = p.tiespacingbottom;
        const double from = firsttie != 0 ? firsttie : t.s;
        t.fill(t.lower - t.s, from, t.s, coltiebottom, true);
    }

    // Over the crank.
    if (crankinside && p.tiescrankqty > 0) {
        double spacing = p.tiespacingcrank;
        // Without a given spacing the ties divide the slope evenly: 2 ties on a 12 unit slope
        // stand 4 and 8 above C. If that gives 0 too, the remainder spacing serves.
        if (spacing == 0 && t.cranktop > C)
            spacing = app::clng((t.cranktop - C) / (static_cast<double>(p.tiescrankqty) + 1));
        if (spacing == 0) spacing = R;
        t.s = spacing;
        for (int32_t i = 1; i <= std::min(p.tiescrankqty, maxcolumntierows) && !t.full(); ++i) {
            const double elevation = C + i * spacing;
            if (t.couplers) {
                // Ties around couplers are an inch larger than the plain ones.
                t.o = upi;
                t.k = coltiecoupler;
            } else {
                t.k = coltiecrank;
                if (!t.set2) t.o = (C - elevation) / 6;
            }
            t.add(elevation);
        }
        t.k = coltieplain;
        t.lower = C + p.tiescrankqty * spacing;
    }

    // Above the crank the ties are smaller by the whole offset.
    t.o = !t.couplers && !t.set2 ? -e : 0;
    t.lower += R;

    // In the depth of the beam or slab above.
    if (D > 0) {
        double to = t.lower;
        if (C > 0) to = C + static_cast<double>(p.tiescrankqty) * p.tiespacingcrank + R;
        // Without a bottom zone the fill reaches down to the first tie; stretches already tied
        // turn the extra ties away.
        if (firsttie > 0 && p.tiespacingbottom == 0 && p.tiebottomdist == 0) to = firsttie;
        t.fill(H - D - R, to, R, coltieplain);
        // The slab ties below start at the underside of the beam or slab, not where the last fill
        // ended.
        t.lower = H - D;
    }
    if (p.tiespacingabove > 0) t.fill(H - 2 * upi, t.lower, p.tiespacingabove, coltieslab);

    // Alignment ties above the next floor, up to the lap's top.
    const int32_t m = p.alignmentties;
    if (m > 0) {
        double location = p.bar2laplocation;
        double length = p.bar2laplength != 0 ? p.bar2laplength : p.bar1laplength;
        if (p.bar2laplocation == 0) {
            location = p.bar1laplocation;
            length = p.bar1laplength;
        }
        // As with the tie lap length, 1 marks a coupler and adds no height.
        if (length == 1) length = 0;
        const double alignmenttop = !t.set2 && p.projection > 0 ? H + p.projection : H + location + length;
        if (alignmenttop > H) {
            // m ties cut the height into m + 1 equal gaps: 2 ties in 36 units stand 12 and 24
            // above the floor.
            const double g = (alignmenttop - H) / (static_cast<double>(m) + 1);
            t.fill(alignmenttop - g, H + g, g, coltiealignment);
        }
    }
}

// Sorts by height, then adds the count of like neighbours to the lowest row of the run. Absorbed
// rows stay in place with count 0, which callers must skip.
void columntiemerge(Columntietable& table, int32_t rowcount) {
    rowcount = std::min(rowcount, static_cast<int32_t>(table.size()) - 1);
    if (rowcount <= 1) return;
    std::stable_sort(table.begin() + 1, table.begin() + 1 + rowcount,
                     [](const Columntierow& a, const Columntierow& b) { return a.elevation < b.elevation; });
    for (int32_t i = 1; i < rowcount; ++i) {
        Columntierow& row = table[static_cast<std::size_t>(i)];
        if (row.count <= 0) continue;
        for (int32_t j = i + 1; j <= rowcount; ++j) {
            Columntierow& next = table[static_cast<std::size_t>(j)];
            if (next.count <= 0) continue;
            // Stops at the first unlike row, so the same tie on both sides of another zone makes
            // two lines: A A B A becomes counts 2, 0, 1, 1.
            if (next.sizeoffset != row.sizeoffset || next.spacing != row.spacing || next.kind != row.kind) break;
            row.count = addlong(row.count, next.count);
            next.count = 0;
        }
    }
}

// Uses the first four letters of word, so STIRRUPS prints as STIR. spacing may be changed here, so
// the caller must add the spacing text afterwards.
void columntiedesctext(int16_t kind, const std::string& word, std::string& description, int32_t& spacing,
                       bool straightverticals, int32_t& zonespacing) {
    const std::string w = word.substr(0, 4);
    const bool zoned = straightverticals && zonespacing > 0;
    switch (kind) {
    case coltiebelowcrank:
        description = zoned ? "ties below beam/slab" : w + " below crank";
        break;
    case coltielap2:
        description = w + " over vb2lap";
        break;
    case coltielap1:
        description = w + " over vb1lap";
        break;
    case coltiebottom:
        description = w + " bottom ties";
        break;
    case coltiecoupler:
        description = w + " over cplr";
        break;
    case coltiecrank:
        description = w + " over crank";
        break;
    case coltieslab:
        description = w + " bm/slab";
        break;
    case coltiealignment:
        description = "alignment ties";
        if (zoned) {
            description = "ties over lap abv NFF";
            if (!app::state().core.lengthimperial) spacing = app::rounddowntofive(spacing);
        }
        break;
    default:
        description = "Col " + w;
    }
}

// Takes its input from members that columnties sets for the row: type, kind, spacing and sizes.
// Hook, G value and text must be ready before tielineappend runs.
void Fcnengine::columntielines() {
    const std::string type = app::trimnulls(tiebendtype);
    step([&] {
        // This value stands for types in neither list below.
        tiehook = sizetiehook(fcnline.szgr.text(), false);
        tiegvalue = 0;
        const int32_t size = app::barsizenumber(fcnline.szgr.text());
        if (oneof(type, {"T2", "T4", "S4", "S4D", "S5", "S6", "S7", "S8", "S9", "T6", "T7", "T8", "T3B", "T12", "T21"}))
            tiehook = bending::standardlength(1, type, size, false);
        else if (oneof(type, {"T1", "S1", "S2", "S3", "T3A", "B1", "B2", "B3", "B4", "B5"}))
            tiehook = bending::standardlength(1, type, size, true);
        if (oneof(type, {"T6", "T8", "T3A"})) tiegvalue = bending::standardlength(7, type, size, true);
    });
    const std::string word = !type.empty() && type[0] == 'S' ? "STIRRUPS" : "TIES";
    int32_t spacing = 0;
    step([&] { spacing = app::clng(columnrowspacing); });
    step([&] {
        columntiedesctext(static_cast<int16_t>(columnrowkind), word, runtext, spacing, columnstraight,
                          columnzonespacing);
        if (spacing > 0) runtext += spacingtext(spacing);
    });
    tielineappend();
}

// Makes the vertical bars first, then the ties, which need the bar records for the crank. The
// structure grade comes last so that it reaches both.
void Fcnengine::expandcolm() {
    Colmparameters p;
    colmparametersget(fcnline, p);
    std::vector<datafiles::Barline> work(2);
    std::vector<Colbarrecord> records, nextrecords;
    // A refused column leaves its one blank line: nothing is generated.
    step([&] { colmgeneratebars(false, work, records, nextrecords, app::state().core.lengthimperial, p); });
    // Still the single blank line: existing lines are left alone and no ties are made.
    const bool nothing = app::ubound(work) <= 1 && work[1].qty == 0;
    if (!nothing) {
        gencount = 0;
        for (std::size_t i = 1; i < work.size(); ++i) {
            const datafiles::Barline& from = work[i];
            if (from.qty <= 0) continue;
            appendgeneratedline(lines, gencount, fcnline, from.qty);
            datafiles::Barline& to = lines[static_cast<std::size_t>(gencount)];
            to.qty = from.qty;
            to.szgr = from.szgr;
            to.taglen = from.taglen;
            to.cutlen = from.cutlen;
            to.mark = from.mark;
            to.comment = from.comment;
            to.accdesc = from.accdesc;
            to.typ = from.typ;
            for (std::size_t d = 1; d <= 12; ++d) to.dim[d] = from.dim[d];
            to.detlabel = from.detlabel;
        }
        columnties(p, records);
    }
    step([&] { applystructuregrade(app::numbertocode(fcnline.dfinputs[48]), lines); });
}

void Fcnengine::columnties(const Colmparameters& p, const std::vector<Colbarrecord>& records) {
    Columntietable table(1);
    int32_t rowcount = 0;
    // Without bars a blank record serves, whose zero crankoffset means no crank.
    const Colbarrecord first = records.size() > 1 ? records[1] : Colbarrecord{};
    step([&] { columngeometry(fcnline, records, first, rowcount, table); });
    tiebendtype = app::isblank(p.tiecode) ? "T1" : app::trimnulls(p.tiecode);
    rowcount = std::min(rowcount, static_cast<int32_t>(table.size()) - 1);
    if (rowcount <= 0) return;

    columntiemerge(table, rowcount);

    // Written on the function line itself, because columntielines reads the size back from there.
    fcnline.szgr = " " + std::to_string(p.tiesize);
    const bool zoned = p.nocrank && p.zonetiespacing > 0;
    const double c = p.tieclearance;
    columnstraight = p.nocrank;
    columnzonespacing = p.zonetiespacing;
    for (int32_t i = 1; i <= rowcount; ++i) {
        const Columntierow& row = table[static_cast<std::size_t>(i)];
        if (row.count <= 0) continue;
        step([&] {
            runqty = row.count;
            if (row.kind == coltiealignment) {
                const double d = bardiameterunits(p.nextbar1size, app::state().core.lengthimperial,
                                                  app::state().core.sizeimperial);
                if (zoned) {
                    // Straight bars lap side by side, so the tie grows by one bar diameter along x
                    // alone.
                    tiesidel = (p.dimx - 2 * c) + d;
                    tiesidew = p.dimy - 2 * c;
                } else {
                    // Sized to the column above, a bar diameter further in on every side: 300 with
                    // clearance 40 and diameter 20 gives 180.
                    tiesidel = p.nextdimx - 2 * (c + d);
                    tiesidew = p.nextdimy - 2 * (c + d);
                }
            } else {
                // Column size less the clearance on both sides, plus the row's offset: 400 with
                // clearance 40 and offset -12 gives 308.
                tiesidel = row.sizeoffset + (p.dimx - 2 * c);
                tiesidew = row.sizeoffset + (p.dimy - 2 * c);
            }
            columnrowspacing = row.spacing;
            columnrowkind = row.kind;
            columntielines();
        });
    }
}

}  // namespace functioncodes
