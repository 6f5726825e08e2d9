/*
 * Groups the straight bar lengths of one direction of a range and draws them with their callouts.
 * grouprangepieces first evens out the last bars, then records how far near-equal lengths must
 * grow to match, then folds like lengths at even spacing into the first of them. Each step reads
 * what the one before wrote on the shared records, so their order matters. drawrangepieces then
 * hands every record, folded or not, to the run drawer, partly as arguments and partly through the
 * takeoff state.
 */
#include "cad/takeoff/rangfinish.h"

#include <algorithm>
#include <cmath>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "cad/entities/cadnumbers.h"
#include "cad/entities/polylinevertices.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/areatakeoffs.h"
#include "cad/takeoff/takeoffstate.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

namespace {

// Inches as drawing units: 1 inch is 25 mm on metric jobs here.
double inches(double count) {
    const auto& ts = takeoffstate();
    return count * ts.unitsperinch / ts.unitsperdrawingunit;
}

// A setting below 1 counts as 1; with 0, grouplikepieces would count a pair as 2 - 0 + 1 = 3.
int32_t samelengthcount() { return std::max<int32_t>(cadsettings().cadopt015, 1); }

bool isvertical(const Runpiecerecord& p) { return nearlyequal(p.x1, p.x2); }
double extentof(const Runpiecerecord& p) { return isvertical(p) ? std::abs(p.y1 - p.y2) : std::abs(p.x1 - p.x2); }
double positionof(const Runpiecerecord& p) { return isvertical(p) ? p.x1 : p.y1; }

// The last bar as the drawer lays it.
double drawnlastbar(const Runpiecerecord& p) { return p.remainderlen + p.splicedifflast; }

// End-splice groups: the value a pass lengthens and where it records by how much.
double splicevalue(const Runpiecerecord& p, int pass) { return pass == 1 ? p.hookedstocklen : p.remainderlen; }
double& splicediff(Runpiecerecord& p, int pass) { return pass == 1 ? p.splicediffhooked : p.splicedifflast; }
double splicediff(const Runpiecerecord& p, int pass) { return pass == 1 ? p.splicediffhooked : p.splicedifflast; }

}  // namespace

double rangequalisetolerance() {
    const int32_t t = cadsettings().cadopt016;
    if (t < 1) return 0;
    // A setting of 2 gives 2 on imperial jobs and 50.8 on metric ones; the 0 above turns
    // equaliselastbars off.
    return app::state().core.lengthimperial ? t : t * 25.4;
}

void equaliselastbars(Runlengths& lengths) {
    const double t = rangequalisetolerance();
    if (t == 0) return;
    for (auto& pi : lengths) {
        if (!(pi.remainderlen > 0) || pi.lastbarequalised) continue;
        // Kept as a copy because the second loop overwrites pi too, while later comparisons must
        // still use the old length.
        const double li = pi.remainderlen;
        const int16_t row = pi.pieceindex;
        const auto alike = [&](const Runpiecerecord& pj) {
            return pj.remainderlen > 0 && !pj.lastbarequalised && pj.pieceindex == row &&
                   std::abs(li - pj.remainderlen) <= t;
        };
        // The last shorter one in array order, not the shortest.
        double c = li;
        // With a tolerance of 2 and last bars of 50, 48.5 and 49, c ends as 49, so the 48.5 is
        // raised and the 50 is cut.
        for (const auto& pj : lengths)
            if (alike(pj) && li > pj.remainderlen) c = pj.remainderlen;
        for (auto& pj : lengths) {
            if (!alike(pj)) continue;
            pj.remainderlen = c;
            // pi matches itself, so even a lone bar is marked. The mark keeps a length from being
            // changed twice and makes grouplikepieces ignore piecelen, which is not updated here.
            pj.lastbarequalised = true;
        }
    }
}

// Two lengths pair when row, full bars and hooks agree, their starts are less than 24 inches apart
// along the bar and their values differ by less than the tolerance. Equal values do not pair, as
// neither needs to grow.
bool endsplicepair(const Runlengths& lengths, std::size_t i, std::size_t j, int pass, double laptolerance) {
    if (i >= lengths.size() || j >= lengths.size()) return false;
    const Runpiecerecord &a = lengths[i], &b = lengths[j];
    if (splicediff(a, pass) != 0 || splicediff(b, pass) != 0) return false;
    if (a.pieceindex != b.pieceindex || a.fullbars != b.fullbars || a.hook1len != b.hook1len ||
        a.hook2len != b.hook2len)
        return false;
    // The first record sets the direction for the whole list, so one call must not mix vertical
    // and horizontal lengths.
    const bool vertical = lengths.front().x1 == lengths.front().x2;
    if (!(std::abs(vertical ? a.y1 - b.y1 : a.x1 - b.x1) < inches(24))) return false;
    const double va = splicevalue(a, pass), vb = splicevalue(b, pass);
    if (!(va > 0 && vb > 0)) return false;
    const double d = std::abs(va - vb);
    return d > 0 && d < laptolerance;
}

void groupendsplices(Runlengths& lengths, double laptolerance, bool firstdirection) {
    auto& ts = takeoffstate();
    // The flag gathers both directions and only the first clears it, so the first direction must
    // be grouped before the second.
    if (firstdirection) ts.rangendsplicegrouped = false;
    if (!(laptolerance > 0) || lengths.empty()) return;
    const std::size_t count = lengths.size();
    const bool vertical = lengths.front().x1 == lengths.front().x2;
    const auto neighbour = [&](std::size_t m, std::size_t i) {
        const double d = vertical ? lengths[m].x1 - lengths[i].x1 : lengths[m].y1 - lengths[i].y1;
        return std::abs(d) <= 5 * lengths[i].spacing - 1;
    };
    // Pass 1 grows the hooked stock lengths and pass 2 the last bars; one length can join a group
    // in both.
    for (int pass = 1; pass <= 2; ++pass) {
        for (std::size_t i = 0; i + 1 < count; ++i) {
            if (!(lengths[i].fullbars > 0) || splicediff(lengths[i], pass) != 0) continue;
            for (std::size_t j = i + 1; j < count; ++j) {
                // Stopping at the first far length relies on the list running in order of
                // position.
                if (!neighbour(j, i)) break;
                if (!endsplicepair(lengths, i, j, pass, laptolerance)) continue;
                // The group runs on from i + 1 while each length pairs with i;
                // it does not depend on j, so a group that fails to form here
                // cannot form for a later j either.
                std::size_t last = 0, best = i;
                for (std::size_t k = i + 1; k < count; ++k) {
                    if (!neighbour(k, i) || !endsplicepair(lengths, i, k, pass, laptolerance)) break;
                    const double d = std::abs(splicevalue(lengths[i], pass) - splicevalue(lengths[k], pass));
                    if (!(d > 0 && d < laptolerance)) break;
                    last = k;
                    if (splicevalue(lengths[best], pass) < splicevalue(lengths[k], pass)) best = k;
                }
                if (last == 0) break;
                const double top = splicevalue(lengths[best], pass);
                for (std::size_t k = i; k <= last; ++k) {
                    // Members were matched to i, not to the longest. With a tolerance of 10, i at
                    // 50 and members at 58 and 43, the 50 grows by 8, the 58 stays, and the 43,
                    // being 15 short, is left alone.
                    const double d = std::abs(top - splicevalue(lengths[k], pass));
                    if (d > 0 && d < laptolerance) {
                        splicediff(lengths[k], pass) = d;
                        ts.rangendsplicegrouped = true;
                    }
                }
                i = last;
                break;
            }
        }
    }
}

void grouplikepieces(Runlengths& lengths, bool noopenings) {
    const std::size_t count = lengths.size();
    const int32_t samecount = samelengthcount();
    double largestvertical = 0, largesthorizontal = 0;
    for (const auto& p : lengths) {
        double& largest = isvertical(p) ? largestvertical : largesthorizontal;
        largest = std::max(largest, extentof(p));
    }
    const auto like = [&](const Runpiecerecord& a, const Runpiecerecord& b, int32_t n, bool lastofarray) {
        if (a.hook1len != b.hook1len || a.hook2len != b.hook2len || a.hookkind != b.hookkind ||
            a.hookkindsdiffer != b.hookkindsdiffer)
            return false;
        // Compares the last bars as laid, growth included, so lengths levelled by the earlier
        // steps can match.
        if (drawnlastbar(a) != drawnlastbar(b)) return false;
        if (!a.lastbarequalised && !b.lastbarequalised && a.piecelen != b.piecelen) return false;
        if (a.splitadjust != b.splitadjust || a.hookedstocklen != b.hookedstocklen || a.fullbars != b.fullbars ||
            a.stocklen != b.stocklen)
            return false;
        const bool vertical = isvertical(b);
        // A length within 1 of the longest in its direction skips the end check, which otherwise
        // applies where there are openings.
        const bool spansall = withintolerance(extentof(b), vertical ? largestvertical : largesthorizontal, 1);
        if (!noopenings && !spansall) {
            const double d1 = vertical ? a.y1 - b.y1 : a.x1 - b.x1, d2 = vertical ? a.y2 - b.y2 : a.x2 - b.x2;
            if (!(std::abs(d1) < inches(24) && std::abs(d2) < inches(24))) return false;
        }
        // For a spacing of 12 inches and n of 3, b must lie 34 to 38 inches from a; without
        // openings, or for the last length in the list, 25 to 47 will do.
        const double slack = noopenings || lastofarray ? a.spacing - inches(1) : inches(2);
        const double d = std::abs(positionof(b) - positionof(a));
        return std::abs(d - n * a.spacing) <= slack;
    };
    for (std::size_t i = 0; i < count; ++i) {
        Runpiecerecord& first = lengths[i];
        if (first.grouped) continue;
        int32_t n = 1;
        first.groupcount = 1;
        const bool vertical = isvertical(first);
        for (std::size_t j = i + 1; j < count; ++j) {
            Runpiecerecord& p = lengths[j];
            if (p.runindex >= first.runindex + n && !p.grouped && like(first, p, n, j + 1 == count)) {
                ++n;
                if (n > samecount) {
                    p.grouped = true;
                    // With a setting of 1, the fourth like length sets this to 4, the first
                    // included, and moves the group's end to its own position.
                    first.groupcount = n - samecount + 1;
                    first.groupendposition = positionof(p);
                    continue;
                }
            }
            const bool sharesend =
                vertical ? p.y1 == first.y1 || p.y2 == first.y2 : p.x1 == first.x1 || p.x2 == first.x2;
            // A length not folded in ends the search if it lines up with the first at either end
            // or lies more than n runs on; others are passed over.
            if (sharesend || p.runindex > first.runindex + n) break;
        }
    }
}

void grouprangepieces(Runlengths& lengths, double laptolerance, bool firstdirection, bool noopenings) {
    skipfailure([&] { equaliselastbars(lengths); });
    skipfailure([&] { groupendsplices(lengths, laptolerance, firstdirection); });
    skipfailure([&] { grouplikepieces(lengths, noopenings); });
}

void drawrangepieces(const Runlengths& lengths, const platform::automation::Entity& structure,
                     const datafiles::Barline& line, int16_t directionindex, bool noopenings,
                     std::vector<datafiles::Barline>& barlist, std::vector<datafiles::Barline>& dwork) {
    auto& ts = takeoffstate();
    const auto& in = line.dfinputs;
    const int32_t count = static_cast<int32_t>(lengths.size());
    bool rectangle = false;
    skipfailure([&] { rectangle = isrectangle(structure); });
    // Each piece of a run adds a bar line: room for all of them at once,
    // rather than the list copied and faulted in again at each doubling.
    std::size_t pieces = 0;
    // Counts outside this range are left out, so a wild value cannot ask for a huge block; the
    // list then grows as needed.
    for (const Runpiecerecord& p : lengths)
        if (p.fullbars >= 0 && p.fullbars < 1e6) pieces += static_cast<std::size_t>(p.fullbars) + 2;
    if (dwork.capacity() < dwork.size() + pieces + 2) dwork.reserve(dwork.size() + pieces + 2);
    for (const Runpiecerecord& p : lengths) {
        // These stay in the shared state after the loop, holding the last length's values, so they
        // must be set afresh before each drawer call.
        ts.rangfirstvertical = p.firstvertical;
        ts.rangfirsthorizontal = p.firsthorizontal;
        ts.ranghorizontalruns = p.horizontalruns;
        ts.rangpiecenumber = p.piecenumber;
        ts.rangvertspacingtext = app::trimnulls(p.vertspacingtext);
        ts.ranghorzspacingtext = app::trimnulls(p.horzspacingtext);
        ts.rangvertlaptext = app::trimnulls(p.vertlaptext);
        ts.ranghorzlaptext = app::trimnulls(p.horzlaptext);
        skipfailure([&] { ts.rangrunindex = app::clng(p.runindex); });
        ts.calloutbarcount = samelengthcount() == 1 ? p.groupcount : 0;
        const double groupend = p.groupcount >= 2 ? p.groupendposition : 0;
        // True only when one group takes in the whole list; a list of a single ungrouped length
        // counts too.
        const bool plain = rectangle && count == p.groupcount && noopenings;
        // Symmetric spacing shows the spacing asked for, not the one laid.
        double spacing = p.spacing;
        if (in[32] >= 1) {
            // The second direction uses its own spacing in input 9 unless that is 0, otherwise
            // input 1 serves; 48 at 4 units per drawing unit gives 12.
            const int k = in[9] != 0 && directionindex == 2 ? 9 : 1;
            spacing = in[static_cast<std::size_t>(k)] / p.unitsperdrawingunit;
        }
        skipfailure([&] {
            takeoffdrawers().runcallout(barlist, p.fcnlineindex, 0, p.fcncallno, p.unitsperdrawingunit, p.x1, p.y1,
                                        p.x2, p.y2, p.piecelen, p.stocklen, p.laplen, p.fullbars, p.remainderlen,
                                        p.barsize, p.bardia, true, dwork, p.grouped, p.hookedstocklen, p.hook1len,
                                        p.hook2len, spacing, p.splicediffhooked, p.splicedifflast,
                                        app::clng(p.splitadjust), p.hookkind, p.hookkindsdiffer, p.hookkind2,
                                        groupend, plain, false);
        });
    }
}

}  // namespace cad
