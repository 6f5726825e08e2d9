// A column storey's vertical bars: pairing each bar with the nearest bar of
// the column above, the path of every bar and dowel, and the bar lines they
// make.
#include "functioncodes/members/columnbars.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/accessorylines.h"
#include "bending/marks/grouping.h"
#include "bending/marks/linecompare.h"
#include "bending/catalogue/shapeformulas.h"
#include "bending/weights/standardlengths.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"

namespace functioncodes {

namespace {

using datafiles::Barline;
using Point = std::array<double, 3>;

// Used as a common factor on both sides of the steel area comparison in dowels, so its precision
// does not affect the outcome.
constexpr double pi = 3.14159;
// Flags in the bar records are stored as -1 for true and tested as nonzero.
constexpr int16_t yes = -1;

// The working state for one storey: this column's bars in table, the next column's in next, both
// indexed from 1 and owned by the caller. The first four members are given at construction and the
// rest derive from them, so imperial must stay declared ahead of u, and u ahead of tolerance.
// Lengths are quarter inches or millimetres, which makes the tolerance 12 or 76.2.
struct Generation {
    const Colmparameters& p;
    std::vector<Colbarrecord>& table;
    std::vector<Colbarrecord>& next;
    bool imperial;
    bool sizeimperial = app::state().core.sizeimperial;
    double u = imperial ? 4 : 25.4;  // units per inch
    double tolerance = 3 * u;        // pairing and face tolerance
    // dx and dy shift the next column's own coordinates into this column's, so that positions of
    // both can be compared.
    double dx = static_cast<double>(p.nextoffsetright) - p.nextoffsetleft;
    double dy = static_cast<double>(p.nextoffsettop) - p.nextoffsetbottom;
    double h = p.floortofloor;
    int32_t count = 0;
    int32_t nextcount = 0;

    double diameter(int32_t size) const { return bardiameterunits(size, imperial, sizeimperial); }
    bool small(int32_t size) const { return issmallbarsize(size, sizeimperial ? yes : 0); }
    double movedx(const Colbarrecord& bar) const { return bar.posx + dx; }
    double movedy(const Colbarrecord& bar) const { return bar.posy + dy; }
    int32_t nextsize(const Colbarrecord& bar) const { return bar.isbar2 ? p.nextbar2size : p.nextbar1size; }
    // Where the bar above makes its lap: location and length.
    void lapof(const Colbarrecord& above, double& location, double& length) const {
        // Bars #2 without a lap length of their own borrow that of bars #1 but keep their own
        // location.
        if (above.isbar2) {
            location = p.bar2laplocation;
            length = p.bar2laplength == 0 ? p.bar1laplength : p.bar2laplength;
        } else {
            location = p.bar1laplocation;
            length = p.bar1laplength;
        }
    }
    // Continuing bars and dowels end at the lap's top, or at the projection
    // when only bars #1 are asked for.
    double topof(double location, double length) const {
        return p.bar2qty != 0 || p.projection <= 0 ? h + location + length : h + p.projection;
    }
    double startof(const Colbarrecord& bar) const { return bar.isbar2 ? p.bar2start : p.bar1start; }

    void pair();
    void carrybarstwo();
    void continuing(Colbarrecord& bar);
    void unpaired(Colbarrecord& bar, int32_t number);
    void dowels();
};

// Greedy matching: each bar, in visiting order, claims the nearest bar above that is still
// unclaimed, and a later bar cannot take it back even when it lies nearer. The visiting order
// therefore affects the result. Partner and fedby point at each other by index, with 0 for none.
void Generation::pair() {
    const std::vector<int32_t> order = colmvisitingorder(count, p.n);
    const std::vector<int32_t> nextorder = colmvisitingorder(nextcount, p.nextn);
    for (std::size_t v = 1; v < order.size(); ++v) {
        Colbarrecord& bar = table[static_cast<std::size_t>(order[v])];
        double best = 9999999;
        int32_t found = 0;
        for (std::size_t w = 1; w < nextorder.size(); ++w) {
            const Colbarrecord& above = next[static_cast<std::size_t>(nextorder[w])];
            if (above.fedby >= 1) continue;
            const double d = bending::distance(bar.posx, bar.posy, movedx(above), movedy(above));
            if (d < best) {
                best = d;
                found = nextorder[w];
            }
        }
        // With imperial lengths a nearest bar 10 quarter inches away is paired, while one at 14
        // exceeds the tolerance of 12 and leaves this bar unpaired.
        if (best <= tolerance && found > 0 && nextcount > 0) {
            bar.partner = found;
            next[static_cast<std::size_t>(found)].fedby = order[v];
            bar.barstatus = colbarcontinues;
        } else {
            bar.partner = 0;
        }
    }
}

// Bars #2 that all continue carry their marks up to the bars they meet.
void Generation::carrybarstwo() {
    // The marks move only if both columns have the same number of bars #2 and every one here found
    // a partner; otherwise the next column keeps the marks it was given. This must come before
    // continuing and dowels, since nextsize and lapof read the mark to choose size and lap.
    if (p.bar2qty != p.nextbar2qty || p.bar2qty <= 0) return;
    for (std::size_t i = 1; i < table.size(); ++i)
        if (table[i].isbar2 && table[i].barstatus != colbarcontinues) return;
    // The old marks are cleared first, because they may sit on other bars than the partners and
    // would leave too many bars #2.
    for (std::size_t j = 1; j < next.size(); ++j) next[j].isbar2 = 0;
    for (std::size_t i = 1; i < table.size(); ++i)
        if (table[i].isbar2) next[static_cast<std::size_t>(table[i].partner)].isbar2 = yes;
}

// Lays out the path of a paired bar. Without cranking, with a coupler or for a small bar it is two
// points; otherwise it is four, with the sloping part between points 1 and 2. It needs a valid
// partner and the bar's own size already set, and fills in the size of the bar above as it goes.
void Generation::continuing(Colbarrecord& bar) {
    Colbarrecord& above = next[static_cast<std::size_t>(bar.partner)];
    double x = bar.posx;
    const double y = bar.posy;
    const double xa = movedx(above), ya = movedy(above);
    const double dist = bending::distance(x, y, xa, ya);
    above.barsize = nextsize(above);
    double location = 0, length = 0;
    lapof(above, location, length);
    // A lap length of exactly 1 is a marker for a coupler, not a length. The lap then counts as 0,
    // and the bar is shortened by half an inch at each end.
    const bool coupled = length == 1;
    if (coupled) length = 0;
    double start = startof(bar);
    double top = topof(location, length);
    if (coupled) {
        start += 0.5 * u;
        top -= 0.5 * u;
    }
    if (p.nocrank || coupled) {
        bar.pts[0] = {x, y, start};
        bar.pts[1] = {xa, ya, top};
        return;
    }
    // The bar laps beside the bar above, moved toward the column's middle.
    const double off = diameter(bar.barsize) + diameter(above.barsize) + dist;
    const double beside = 0.25 * u + diameter(above.barsize);
    const bool lefthalf = x <= p.dimx / 2.0;
    // Small bars are not cranked: the whole bar shifts sideways, and only when it shares its x
    // with the bar above. The status changes to projecting but the partner stays, which is how
    // build still recognises a lapped bar.
    if (small(bar.barsize)) {
        if (xa == x) x = lefthalf ? x + beside : x - beside;
        bar.pts[0] = {x, y, start};
        bar.pts[1] = {x, ya, top};
        bar.barstatus = colbarprojects;
        return;
    }
    const double xc = lefthalf ? xa + beside : xa - beside;
    // A crank top of at least 1 is measured down from the floor above and applies to bars #1; in
    // other cases the crank ends at the lap's location above that floor.
    const double zc = p.bar1cranktop >= 1 && !bar.isbar2 ? h - p.bar1cranktop : h + location;
    bar.pts[0] = {x, y, start};
    // The slope takes six times the offset in height: an off of 8 starts the crank 48 below zc.
    bar.pts[1] = {x, y, zc - 6 * off};
    bar.pts[2] = {xc, ya, zc};
    bar.pts[3] = {xc, ya, top};
    bar.crankoffset = off;
}

// Lays out a bar that found no partner. It stops below the floor when there is no next column or
// the bar lies outside it, and otherwise projects above the floor, cranked if the faces of the two
// columns nearly line up.
void Generation::unpaired(Colbarrecord& bar, int32_t number) {
    const double x = bar.posx, y = bar.posy;
    const double X = p.dimx, Y = p.dimy;
    // Distance between matching faces of the two columns, by face number from 1 (element 0
    // unused). With X = 80, a next width of 72 and dx = 4, faces 3 and 4 are both 4 off.
    const double faceoffset[5] = {0, std::abs(dy), std::abs(dy + p.nextdimy - Y), std::abs(dx),
                                  std::abs(dx + p.nextdimx - X)};
    int found = 0;
    double fo = 0;
    for (int32_t face = 1; face <= 4; ++face) {
        if (!colmbarpositionclass(face, number, count, p.n) || faceoffset[face] > tolerance) continue;
        ++found;
        if (!bar.iscorner) {
            fo = faceoffset[face];
            break;
        }
        fo = std::max(fo, faceoffset[face]);
        if (found == 2) break;
    }
    // A corner bar needs two faces within the tolerance and takes the larger offset; any other bar
    // needs one and takes the first found.
    const bool along = bar.iscorner ? found >= 2 : found >= 1;
    const double c = p.tieclearance;
    // Compares the bar with the next column's outline less the tie clearance, widened by the
    // pairing tolerance on each side.
    const bool outside = dx + c > x + tolerance || dx + p.nextdimx - c < x - tolerance || dy + c > y + tolerance ||
                         dy + p.nextdimy - c < y - tolerance;
    const double start = startof(bar);

    if (outside || nextcount < 1) {
        bar.barstatus = colbarstops;
        const double stop = h - p.topclearance;
        const double leg = bending::standardlength(1, "2", bar.barsize, false);
        // 90 turns toward the column's middle in x, 91 away from it.
        auto sign = [&](int32_t hook) { return (hook == 91 ? -1.0 : 1.0) * (x > X / 2 ? -1.0 : 1.0); };
        auto hooked = [](int32_t hook) { return hook == 90 || hook == 91; };
        bar.pts[0] = {x, y, start};
        bar.pts[1] = {x, y, stop};
        if (hooked(p.tophook)) bar.pts[2] = {x + sign(p.tophook) * leg, y, stop};
        if (hooked(p.bottomhook)) {
            // Moves every point one place on to free the first for the bottom hook. A top hook
            // thereby goes from point 2 to point 3, where build looks for it when the bottom is
            // hooked.
            std::rotate(bar.pts.rbegin(), bar.pts.rbegin() + 1, bar.pts.rend());
            bar.pts[0] = {x + sign(p.bottomhook) * leg, y, start};
        }
        return;
    }
    bar.barstatus = colbarprojects;
    bar.pts[0] = {x, y, start};
    bar.pts[1] = {x, y, h + p.projection};
    if (!along || app::state().settings.opt364 || small(bar.barsize)) return;
    // Cranked into the next column, whose face lies within the tolerance.
    bar.iscranked = yes;
    // A #8 bar with #4 ties and faces 3 apart gives 4 + 2 + 3 = 9 quarter inches, so the crank
    // starts 54 below the floor.
    const double off = diameter(bar.barsize) + diameter(p.tiesize) + fo;
    bar.crankoffset = off;
    // A bar left of the next column's left face moves right, one beyond its right face moves left,
    // and one between them keeps its x.
    const double xc = x < dx ? x + off : x > dx + p.nextdimx ? x - off : x;
    bar.pts[1] = {x, y, h - 6 * off};
    bar.pts[2] = {xc, y, h};
    bar.pts[3] = {xc, y, h + p.projection};
}

// Gives a dowel to each bar of the next column that no bar from below feeds. Fedby must be final
// by now, so pairing comes first.
void Generation::dowels() {
    const double e = p.dowelembedment;
    bool nodowels = false;
    // Between columns of equal outline, dowels are dropped when this column has at least as much
    // steel. Size numbers serve as diameters since only the comparison matters: eight #8 bars give
    // about 402 against 308 for eight #7.
    if (p.dimx == p.nextdimx && p.dimy == p.nextdimy) {
        auto area = [](const std::vector<Colbarrecord>& bars, double s1, double s2) {
            double w = 0;
            for (std::size_t i = 1; i < bars.size(); ++i)
                if (bars[i].isbar2) ++w;
            const double all = bars.empty() ? 0 : static_cast<double>(bars.size() - 1);
            return ((all - w) * s1 * s1 + w * s2 * s2) * pi / 4;
        };
        nodowels = area(table, p.bar1size, p.bar2size) >= area(next, p.nextbar1size, p.nextbar2size);
    }
    if (e < 1) nodowels = true;
    const double c = p.tieclearance, D = p.beamdepthabove;
    for (std::size_t j = 1; j < next.size(); ++j) {
        Colbarrecord& bar = next[j];
        // Sizes are filled in even for bars that get no dowel.
        bar.barsize = nextsize(bar);
        if (nodowels || bar.fedby != 0) continue;
        bar.barstatus = colbardowel;
        const double x = movedx(bar), y = movedy(bar);
        double location = 0, length = 0;
        lapof(bar, location, length);
        bar.pts[1] = {x, y, topof(location, length)};
        const bool outside = x < c || x > p.dimx - c || y < c || y > p.dimy - c;
        double z0 = h - e;
        // A dowel outside this column's core with no beam depth above starts at the tie clearance
        // over the floor. With D = 32, e = 80 and c = 6, 32 is within 74, so it is hooked at 26
        // below the floor; in the remaining cases it goes down the full embedment.
        if (outside && D < 1) {
            z0 = h + c;
        } else if (outside && D <= e - c) {
            // Too shallow to embed: hooked within the beam or slab.
            z0 = h - (D - c);
            // The copied point is a marker rather than part of the path: build takes a nonzero
            // height in point 2 as the sign of a hooked dowel.
            bar.pts[2] = bar.pts[1];
        }
        bar.pts[0] = {x, y, z0};
    }
}

// Line building.

int32_t whole(double value) { return app::clng(value); }

double seg(const Colbarrecord& bar, int a, int b) {
    const Point& p1 = bar.pts[static_cast<std::size_t>(a)];
    const Point& p2 = bar.pts[static_cast<std::size_t>(b)];
    return bending::distance3d(p1[0], p1[1], p1[2], p2[0], p2[1], p2[2]);
}

// Needs all four path points. For an off of 8 and a sideways move of 5, the sloping length is the
// root of 5 * 5 + 48 * 48, about 48.26, stored as 48.
void cranked(Barline& line, const Colbarrecord& bar) {
    line.typ = "3";
    line.dim[10] = whole(bar.crankoffset);
    line.dim[2] = whole(seg(bar, 0, 1));
    line.dim[3] = whole(seg(bar, 1, 2));
    line.dim[4] = whole(seg(bar, 2, 3));
}

struct Linebuilder {
    const Colmparameters& p;
    const std::vector<Colbarrecord>& next;
    bool takeoff;
    std::vector<Barline>& lines;
    int32_t appended = 0;

    void append(const Barline& line) {
        // The first line takes the caller's blank element.
        if (appended > 0 || lines.size() < 2) lines.push_back(line);
        else lines[1] = line;
        ++appended;
    }
    void build(const Colbarrecord& bar, int32_t reference);
};

// Turns one bar's path into a line of quantity 1, reading the points according to the status, and
// adds an accessory line for a coupler. A bar without a size makes nothing.
void Linebuilder::build(const Colbarrecord& bar, int32_t reference) {
    if (bar.barsize <= 0) return;
    Barline line;
    line.qty = 1;
    line.szgr = std::to_string(bar.barsize);
    std::string description;
    switch (bar.barstatus) {
        case colbarcontinues:
            if (bar.crankoffset > 0) {
                description = "VB lap w/above bar";
                cranked(line, bar);
                break;
            }
            line.taglen = whole(seg(bar, 0, 1));
            // A straight continuing bar in a cranking column is a coupled one. A #8 below a #7
            // reads "VB use #8-#7 TRAN CPLR"; with nocrank the description stays empty, so no
            // accessory follows.
            if (!p.nocrank) {
                const int32_t above = next[static_cast<std::size_t>(bar.partner)].barsize;
                description = above == bar.barsize ? "VB use COUPLER"
                                                     : "VB use #" + std::to_string(bar.barsize) + "-#" +
                                                           std::to_string(above) + " TRAN CPLR";
            }
            break;
        case colbarstops: {
            description = "VB term below FF";
            const bool bottom = p.bottomhook == 90 || p.bottomhook == 91;
            const Point& hookpoint = bar.pts[bottom ? 3 : 2];
            // A hook point left at all zeros means there is no top hook.
            const bool top = hookpoint[0] > 0 || hookpoint[1] > 0 || hookpoint[2] > 0;
            if (top && bottom) {
                // Hooks of 90 and 91 point to opposite sides and give type "8"; two equal hooks
                // give type "2".
                line.typ = p.tophook != p.bottomhook ? "8" : "2";
                line.dim[2] = whole(seg(bar, 1, 2));
                line.dim[1] = whole(seg(bar, 2, 3));
                line.dim[7] = line.dim[1];
            } else if (top || bottom) {
                line.typ = "2";
                line.dim[2] = whole(seg(bar, 0, 1));
                line.dim[1] = whole(seg(bar, 1, 2));
            } else {
                line.taglen = whole(seg(bar, 0, 1));
            }
            break;
        }
        case colbarprojects:
            // A projecting bar with a partner is a small bar that continuing shifted beside the
            // bar above.
            if (bar.partner >= 1) {
                description = "VB lap w/above bar";
            } else {
                description = "VB proj abv FF";
                if (bar.crankoffset > 0 && bar.iscranked) cranked(line, bar);
            }
            line.taglen = whole(seg(bar, 0, 1));
            break;
        case colbardowel:
            description = "VB dowel bar";
            if (bar.pts[2][2] != 0) {
                line.typ = "2";
                line.dim[1] = bending::standardlength(1, "2", bar.barsize, false);
                line.dim[2] = whole(seg(bar, 0, 1));
            } else {
                line.taglen = whole(seg(bar, 0, 1));
            }
            break;
        default: break;
    }
    line.comment = description;
    // The field carries the record's index only until mergeandlabel has used it: positive for this
    // column's table, negative for the next column's.
    if (takeoff) line.acclbs = reference;
    append(line);
    if (description.find("TRAN CPLR") == std::string::npos && description.find("COUPLER") == std::string::npos)
        return;
    Barline accessory;
    accessory.qty = 1;
    accessory.szgr = "ACC";
    const std::string what = app::trimnulls(app::replacetext(app::replacetext(description, "VB", ""), "use", ""));
    accessory.comment = what;
    accessory.accdesc = what;
    append(accessory);
}

// Alike lines merged; every line but the accessories labelled with its
// number and, in takeoff, that label written into the records it carries.
void mergeandlabel(std::vector<Barline>& lines, bool takeoff, std::vector<Colbarrecord>& table,
                   std::vector<Colbarrecord>& next) {
    std::vector<Barline> before;
    // Merging folds lines together and loses the references of those absorbed, so takeoff keeps a
    // copy from before.
    if (takeoff) before = lines;
    bending::combinelikelines(lines);
    auto comparable = [](Barline line) {
        line.qty = 0;
        line.acclbs = 0;
        line.detlabel.clear();
        return line;
    };
    for (std::size_t i = 1; i < lines.size(); ++i) {
        Barline& line = lines[i];
        if (!bending::isaccessorymaterial(line)) {
            // The label is the line's index, so accessories leave gaps: a bar, its coupler and
            // another bar give labels 1 and 3.
            line.detlabel = std::to_string(i);
            if (!before.empty()) {
                // Quantity, reference and label differ between a merged line and its sources, so
                // they are blanked before the two are compared.
                Barline mine = comparable(line);
                for (std::size_t k = 1; k < before.size(); ++k) {
                    const int32_t reference = before[k].acclbs;
                    if (reference == 0) continue;
                    Barline a = mine, b = comparable(before[k]);
                    std::string message;
                    if (!bending::comparelines(a, b, message)) continue;
                    auto& records = reference > 0 ? table : next;
                    // The sign of the reference chooses the list and its absolute value the
                    // record.
                    records[static_cast<std::size_t>(std::abs(reference))].barlabel = line.detlabel;
                }
            }
        }
        line.acclbs = 0;
    }
}

// Returns the message for face counts that cannot form a column, or an empty text. Here nextcount
// matters only as zero or more than zero; the upper limit on the next column's counts applies in
// both cases.
std::string refusal(const Colmparameters& p, int32_t nextcount) {
    const std::string most = std::to_string(colmmaxfacebars);
    if (p.n < 2 || p.m < 2)
        return "A column needs at least 2 vertical bars along each face (N and M), one at each corner.";
    if (p.n > colmmaxfacebars || p.m > colmmaxfacebars)
        return "A column takes at most " + most + " vertical bars along a face (N and M).";
    if (nextcount > 0 && (p.nextn < 2 || p.nextm < 2))
        return "The next column needs at least 2 vertical bars along each face (NEXT VB N and M), or none at all.";
    if (p.nextn > colmmaxfacebars || p.nextm > colmmaxfacebars)
        return "The next column takes at most " + most + " vertical bars along a face (NEXT VB N and M).";
    return "";
}

}  // namespace

std::string colmgeneratebars(bool takeoff, std::vector<Barline>& lines, std::vector<Colbarrecord>& table,
                             std::vector<Colbarrecord>& nexttable, bool imperial, Colmparameters& p) {
    // Bars run round the outline and each corner belongs to two faces, so N = 4 and M = 3 give 2 *
    // 7 - 4 = 10. The 64-bit sum lets excessive inputs reach the refusal before any table is
    // sized.
    const int64_t count = 2 * (int64_t{p.n} + p.m) - 4;
    const int64_t nextcount = std::max<int64_t>(2 * (int64_t{p.nextn} + p.nextm) - 4, 0);
    const std::string refused = refusal(p, static_cast<int32_t>(std::min<int64_t>(nextcount, 1)));
    if (!refused.empty()) return refused;

    table.assign(static_cast<std::size_t>(count) + 1, Colbarrecord{});
    nexttable.assign(static_cast<std::size_t>(nextcount) + 1, Colbarrecord{});
    colmbarpositions(table, imperial, p.dimx, p.dimy, p.tieclearance, p.bar2qty, p.bar1size, p.bar2size, p.n, p.m,
                     p.tiesize, p.wbeam, p.wbeamclear, p.bottomhook, p.nocrank, p.zonetiespacing);
    if (nextcount > 0)
        colmbarpositions(nexttable, imperial, p.nextdimx, p.nextdimy, p.tieclearance, p.nextbar2qty, p.nextbar1size,
                         p.nextbar2size, p.nextn, p.nextm, p.tiesize, p.wbeam, p.wbeamclear, p.bottomhook, p.nocrank,
                         p.zonetiespacing);

    Generation g{p, table, nexttable, imperial};
    g.count = static_cast<int32_t>(count);
    g.nextcount = static_cast<int32_t>(nextcount);
    // The order matters: pairing decides which bars continue, the marks of bars #2 then settle
    // sizes and laps, and dowels come last.
    g.pair();
    g.carrybarstwo();
    for (std::size_t i = 1; i < table.size(); ++i) {
        Colbarrecord& bar = table[i];
        bar.barsize = bar.isbar2 ? p.bar2size : p.bar1size;
        if (bar.barstatus == colbarcontinues) g.continuing(bar);
        else g.unpaired(bar, static_cast<int32_t>(i));
    }
    g.dowels();

    // Lines are built aside so that a length no line can hold leaves the
    // caller's array as it was.
    std::vector<Barline> work = lines;
    if (work.size() < 2) work.resize(2);
    Linebuilder builder{p, nexttable, takeoff, work};
    try {
        for (std::size_t i = 1; i < table.size(); ++i) builder.build(table[i], static_cast<int32_t>(i));
        // Dowels follow this column's bars and pass a negative index, which keeps their references
        // apart.
        for (std::size_t j = 1; j < nexttable.size(); ++j)
            if (nexttable[j].barstatus == colbardowel) builder.build(nexttable[j], -static_cast<int32_t>(j));
    } catch (const platform::Error&) {
        return "The column's lengths are too large for its bar lines.";
    }
    // Bars of no size make no line: the caller's blank element stays unlabelled.
    if (builder.appended == 0) return "";
    mergeandlabel(work, takeoff, table, nexttable);
    lines = std::move(work);
    return "";
}

}  // namespace functioncodes
