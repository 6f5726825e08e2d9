/*
 * Weighs the open release's bar list and folds the result into the totals kept in its record. The
 * lines are read and weighed into an array by material, class, kind, tag and coating; sign and
 * unit are corrected there, before any rounding. Each material is then added to a table row chosen
 * by its type, and the pound rows are summed last. The open release must already be set, since its
 * number picks the file and its material code decides the epoxy totals.
 */
#include "datafiles/jobfiles/releaseweights.h"

#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/weighttotalsops.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/settings/smallsettings.h"

namespace datafiles {

namespace {

using W = bending::Weighttotalsarray;

// value + x, stored back as a whole number.
void addrounded(int32_t& value, double x) { value = app::clng(value + x); }

// Sets a flag for the length of one call, and puts it back however the
// call ends.
template <class T>
class Scopedvalue {
public:
    Scopedvalue(T& target, T value) : target_(target), saved_(target) { target = value; }
    ~Scopedvalue() { target_ = saved_; }
    // A copy would restore the saved value a second time, when its own life ends.
    Scopedvalue(const Scopedvalue&) = delete;
    Scopedvalue& operator=(const Scopedvalue&) = delete;

private:
    T& target_;
    T saved_;
};

void weighbarlist(const std::vector<Barline>& lines, W& totals) {
    auto& s = app::state();
    if (!s.core.modebarlisting) {
        bending::weighttotalsall(lines, totals, false);
        return;
    }
    // A bar list is weighed as an estimate is, by bend type and without
    // expanding its function lines or splitting off stock bars.
    Scopedvalue estimating(s.core.modeestimating, true);
    // The type is spelled out because a plain -1 is an int, and T could not then be deduced the
    // same from both arguments.
    Scopedvalue flag1(s.printing.reportmodeflag1, int16_t{-1});
    Scopedvalue flag2(s.printing.reportmodeflag2, int16_t{-1});
    bending::weighttotalsall(lines, totals, false);
}

}  // namespace

void addtotalsrow(const W& t, int32_t item, int row, int kind, WeightTotals& table) {
    if (row == 0) return;
    // With a = 70, b = 100, c = 20 and d = 30 the cells gain 20, 10, 50 and 20, which add up to b.
    // Rounding happens at each addition, so two materials of 0.4 lb each leave a cell at 0.
    const double a = t(item, W::straight, kind, W::alllines, W::allcoatings);
    const double b = t(item, W::allclasses, kind, W::alllines, W::allcoatings);
    const double c = t(item, W::straight, kind, W::taggedlines, W::allcoatings);
    const double d = t(item, W::allclasses, kind, W::taggedlines, W::allcoatings);
    addrounded(table(row, 1), c);
    addrounded(table(row, 2), d - c);
    addrounded(table(row, 3), a - c);
    addrounded(table(row, 4), (b - a) - (d - c));
}

void releaseweightsum() {
    auto& s = app::state();
    Releaserecord& release = s.core.currentrelease;
    std::string path = barlistpath(release.Releasenumber.text());
    if (s.core.modedetailing) path = app::replacetext(path, ".DET", ".DAT");
    std::vector<Barline> lines;
    readbarlistlines(path, lines, false);

    W t;
    weighbarlist(lines, t);
    if (isrsrelease(release.Releasenumber.raw())) bending::negateweighttotals(t);
    // Only the weight kind is scaled, so piece counts stay as they are.
    if (s.core.lengthmetric) {
        // Kilograms back to pounds at every coating position, so that the
        // epoxy totals are pounds too.
        for (int32_t i = 1; i <= t.items(); ++i)
            for (int cls = 1; cls <= W::classes; ++cls)
                for (int part = 1; part <= W::parts; ++part)
                    for (int c = 1; c <= t.coatings(); ++c) t(i, cls, W::weight, part, c) *= 2.2046;
    }

    // Worked on a copy: a total that overflows leaves the record as it was.
    WeightTotals table;
    int32_t lightbent = 0, epoxy = 0, epoxyshipped = 0;
    const bool epoxyrelease = app::isepoxy(release.Matcode.text());
    const auto& materials = s.core.materialtable;
    // The grand total entry is left out, as it would count every material again; the second bound
    // protects the index into materials.
    for (int32_t i = 1; i < t.grandtotal() && i < static_cast<int32_t>(materials.size()); ++i) {
        // Both must be zero to skip: an accessory with pieces but no weight still belongs in row
        // 17.
        if (t(i, W::allclasses, W::pieces, W::alllines, W::allcoatings) == 0 &&
            t(i, W::allclasses, W::weight, W::alllines, W::allcoatings) == 0)
            continue;
        int row = 0;
        int kind = W::weight;
        switch (app::materialtype(i)) {
            case 1: {
                row = app::sizesummaryrow(materials[static_cast<std::size_t>(i)].mat6.raw());
                addrounded(lightbent, t(i, W::lightbent, W::weight, W::alllines, W::allcoatings));
                // In an epoxy release the whole weight counts as epoxy; otherwise only the weight
                // at the epoxy coating does.
                const int c = epoxyrelease ? W::allcoatings : W::epoxy;
                addrounded(epoxy, t(i, W::allclasses, W::weight, W::alllines, c));
                addrounded(epoxyshipped, t(i, W::allclasses, W::weight, W::taggedlines, c));
                break;
            }
            case 2: row = 16; break;
            case 3:
                row = 17;
                kind = W::pieces;
                break;
            // This goes on to the next material, past the addtotalsrow call.
            default: continue;
        }
        addtotalsrow(t, i, row, kind, table);
    }
    // Row 20 adds cells that are already rounded, so it agrees with the rows above it.
    for (int row = 1; row <= 16; ++row)
        for (int col = 1; col <= WeightTotals::columns; ++col) addrounded(table(20, col), table(row, col));

    release.totals = table;
    release.lightbenttotallbs = lightbent;
    release.epoxytotallbs = epoxy;
    release.epoxytotallbsshipp = epoxyshipped;
}

}  // namespace datafiles
