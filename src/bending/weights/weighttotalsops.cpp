/*
 * Does arithmetic on whole weight-totals arrays and reads two averages from them. Negating and
 * adding go through eachvalue, which starts at kind 1 and so passes over the line counts. The
 * averages walk the items below the grand-total row, pick out the rebar by looking each item up in
 * the current material table, and set the result against the grand-total row, so an array must be
 * used with the table it was dimensioned to.
 */
#include "bending/weights/weighttotalsops.h"

#include "app/units/barsizes.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/files/error.h"

namespace bending {

namespace {

using W = Weighttotalsarray;

// Calls f(item, class, kind, part, coating) for every element of kinds 1 to
// 3 within the array's bounds.
template <class F>
void eachvalue(const W& t, F f) {
    for (int32_t item = 1; item <= t.items(); ++item)
        for (int cls = 1; cls <= W::classes; ++cls)
            for (int kind = W::pieces; kind < W::kinds; ++kind)
                for (int part = 1; part <= W::parts; ++part)
                    for (int c = 1; c <= t.coatings(); ++c) f(item, cls, kind, part, c);
}

// The rebar entry of the table at that index, or null.
const app::Materialrecord* rebarat(int32_t item) {
    const auto& table = app::state().core.materialtable;
    if (item < 1 || item >= static_cast<int32_t>(table.size())) return nullptr;
    const app::Materialrecord& m = table[static_cast<std::size_t>(item)];
    return app::sametext(m.category.raw(), "R") ? &m : nullptr;
}

// Without items the grand-total row would be row 0, outside the array, so both averages test this
// first.
bool hascoating(const W& t, int32_t coating) { return t.items() >= 1 && coating >= 1 && coating <= t.coatings(); }

}  // namespace

void negateweighttotals(W& t) {
    eachvalue(t, [&](int32_t i, int cls, int kind, int part, int c) {
        double& v = t(i, cls, kind, part, c);
        // A zero is passed over because its negation would be stored as -0.0.
        if (v != 0) v = -v;
    });
}

void addweighttotals(const W& source, W& target, bool add) {
    // Checked first, so that a target too small is left as it was.
    if (source.items() > target.items() || source.coatings() > target.coatings()) {
        // A larger source is accepted while its surplus cells are all 0: 12 coatings go into 5
        // when positions 6 to 12 hold nothing.
        eachvalue(source, [&](int32_t i, int cls, int kind, int part, int c) {
            if (source(i, cls, kind, part, c) != 0 && (i > target.items() || c > target.coatings()))
                throw platform::Error(platform::errSubscript, "Subscript out of range");
        });
    }
    eachvalue(source, [&](int32_t i, int cls, int kind, int part, int c) {
        const double x = source(i, cls, kind, part, c);
        // Passing over zeros also keeps the surplus cells of a larger source from indexing outside
        // the target.
        if (x == 0) return;
        double& y = target(i, cls, kind, part, c);
        y = add ? y + x : y - x;
    });
}

void addintoweighttotals(const W& source, W& target) { addweighttotals(source, target, true); }

double totalsbysize(const W& t, int32_t c) {
    if (!hascoating(t, c)) return 0;
    double feet = 0;
    for (int32_t item = 1; item < t.grandtotal(); ++item) {
        const double weight = t(item, W::allclasses, W::weight, W::alllines, c);
        const app::Materialrecord* m = rebarat(item);
        // A weight of 200 at 2 per foot adds 100 feet; an item without a weight per foot would
        // divide by zero.
        if (weight != 0 && m && m->lbsperunit > 0) feet += weight / m->lbsperunit;
    }
    if (feet == 0) return 0;
    return t(t.grandtotal(), W::allclasses, W::weight, W::alllines, c) / feet;
}

double totalsbysizeclass(const W& t, int32_t c) {
    if (!hascoating(t, c)) return 0;
    double sum = 0;
    for (int32_t item = 1; item < t.grandtotal(); ++item) {
        const double weight = t(item, W::allclasses, W::weight, W::alllines, c);
        const app::Materialrecord* m = rebarat(item);
        if (weight != 0 && m) sum += weight * app::barsizenumber(m->mat6.raw());
    }
    const double grand = t(t.grandtotal(), W::allclasses, W::weight, W::alllines, c);
    // Weights of 300 in size 5 and 100 in size 8 under a grand total of 400 give 2300 / 400 =
    // 5.75.
    return grand != 0 ? sum / grand : sum;
}

int32_t prodreportcell(int32_t kind, int32_t row, int32_t length, const datafiles::Stocklengthpairs& table) {
    // The row must be checked before it is used as an index; a length of 0 must not match a slot
    // holding 0.
    if (kind != 1 || length < 1 || row < 2 || row > 18) return 0;
    const auto& pairs = table[static_cast<std::size_t>(row)];
    for (std::size_t k = 1; k <= 5; ++k)
        if (pairs[2][k] == length) return pairs[1][k] > 32000 ? 32000 : pairs[1][k];
    return 0;
}

}  // namespace bending
