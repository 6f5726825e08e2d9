/*
 * Adds bar lines up into an array indexed by material item, bend class, kind of figure, part (all
 * or tagged lines) and coating. weighttotalsrange sizes and clears the array, sends each counted
 * line to addline, directly or through the lines a function line generates, and afterwards builds
 * the all-classes figures and the grand-total row. Size lookups go through namedentry, so entries
 * that name the same bar share one row. A memo kept for one pass saves repeated table scans.
 */
#include "bending/weights/weighttotals.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/units/materiallookups.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/language/trimmedinline.h"
#include "bending/marks/linecounts.h"
#include "bending/weights/linetotals.h"
#include "bending/catalogue/meshunits.h"
#include "bending/weights/stocklengths.h"
#include "bending/weights/weights.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"

namespace bending {

namespace {

using W = Weighttotalsarray;

[[noreturn]] void outofrange() { throw platform::Error(platform::errSubscript, "Subscript out of range"); }

// The entry an alias names: the same size mode, grade and weight.
int32_t namedentry(int32_t item) {
    // An alias is a category R entry whose mat6 is digits only. It resolves to the first earlier
    // entry that agrees in ish, mat12 and pounds per unit and has that bar number: mat6 "5" looks
    // for a bar size of 5. When nothing matches, the item stands for itself.
    const auto& table = app::state().core.materialtable;
    if (item < 2 || static_cast<std::size_t>(item) >= table.size()) return item;
    const app::Materialrecord& alias = table[static_cast<std::size_t>(item)];
    const std::string_view name = app::trimmedinline(alias.mat6.view());
    if (!app::samecaseless(app::trimmedinline(alias.category.view()), "R") || name.empty() ||
        name.find_first_not_of("0123456789") != std::string_view::npos)
        return item;
    for (int32_t j = 1; j < item; ++j) {
        const app::Materialrecord& m = table[static_cast<std::size_t>(j)];
        if (app::sametext(m.category.raw(), "R") && app::sametext(m.ish.raw(), alias.ish.raw()) &&
            app::sametext(app::trimnulls(m.mat12.raw()), app::trimnulls(alias.mat12.raw())) &&
            m.lbsperunit == alias.lbsperunit && app::barsizenumber(m.mat6.raw()) == std::stoi(std::string(name)))
            return j;
    }
    return item;
}

const app::Materialrecord* material(int32_t item) {
    const auto& table = app::state().core.materialtable;
    if (item < 1 || item >= static_cast<int32_t>(table.size())) return nullptr;
    return &table[static_cast<std::size_t>(item)];
}

// What the totals ask of the material table and the bend types about a
// line: each answer scans a table, and a list holds few sizes and types.
struct Linefacts {
    bool rebar = false;  // app::hasrebarsize
    int32_t index = 0;   // linematerial: what the line's weight is read by
    int32_t item = 0;    // linetotalsentry
    // Stays -1 until addline needs it, because estimating lines may take their class from another
    // lookup.
    int cls = -1;        // bentclass, once asked
};

Linefacts linefacts(const datafiles::Barline& line) {
    return {app::hasrebarsize(line), linematerial(line), linetotalsentry(line)};
}

// The answers for each size/grade and bend type one pass meets, asked once.
// They are the lookups' own, keyed by the two fields' bytes as stored
// (letter case and padding kept), and live for the one pass: a table
// changed between passes is read as it then is.
class Linefactsmemo {
public:
    // Hands out a changeable reference so that addline can store the bend class for later lines.
    // Lines with the same two fields share one answer, so a fact that depends on another field
    // does not belong in Linefacts.
    Linefacts& of(const datafiles::Barline& line) {
        Key key;
        std::memcpy(key.data(), line.szgr.bytes.data(), sizeof line.szgr.bytes);
        std::memcpy(key.data() + sizeof line.szgr.bytes, line.typ.bytes.data(), sizeof line.typ.bytes);
        // Lines of one size and type mostly come together.
        if (last_ && last_->first == key) return last_->second;
        auto found = facts_.find(key);
        if (found == facts_.end()) found = facts_.emplace(key, linefacts(line)).first;
        // An unordered_map keeps its elements in place when it grows, so this pointer and the
        // references handed out stay valid while generated lines add new keys.
        last_ = &*found;
        return found->second;
    }

private:
    using Key = std::array<char, datafiles::FixedText<12>::width + datafiles::FixedText<3>::width>;
    struct Hash {
        std::size_t operator()(const Key& k) const { return std::hash<std::string_view>{}({k.data(), k.size()}); }
    };
    std::unordered_map<Key, Linefacts, Hash> facts_;
    std::pair<const Key, Linefacts>* last_ = nullptr;
};

void addline(const datafiles::Barline& line, W& t, bool generated, bool labor, Linefacts& facts);

// The lines a function line stands for while estimating; the list keeps
// the line as it was.
void addgeneratedlines(const datafiles::Barline& line, W& totals, bool labor, Linefactsmemo& memo) {
    datafiles::Barline fcnline = line;
    std::vector<datafiles::Barline> generated;
    app::redim(generated, 1);
    double weight = 0;
    functioncodes::fcncompute(fcnline, generated, weight);
    // Generated lines count from element 1. Passing true for generated makes addline class them by
    // bentclass instead of the estimating lookup.
    for (std::size_t k = 1; k < generated.size(); ++k)
        addline(generated[k], totals, true, labor, memo.of(generated[k]));
}

// Class 5 of each item, then the grand-total row.
void addclassandgrandtotals(W& t) {
    const auto& s = app::state();
    const int32_t grand = t.grandtotal();
    const bool rebaronly =
        s.core.modeestimating && s.settings.opt398 && s.printing.reportmodeflag1 == 0;
    for (int32_t item = 1; item < grand; ++item) {
        for (int part = 1; part <= W::parts; ++part)
            for (int c = 1; c <= t.coatings(); ++c)
                for (int cls = W::straight; cls <= W::stockmill; ++cls) {
                    // A class with neither pieces nor weight is passed over, along with its feet
                    // and line count.
                    if (t(item, cls, W::pieces, part, c) == 0 && t(item, cls, W::weight, part, c) == 0) continue;
                    for (int kind : {W::pieces, W::weight, W::feet, W::linecount})
                        t(item, W::allclasses, kind, part, c) += t(item, cls, kind, part, c);
                }
        const app::Materialrecord* m = material(item);
        // With the rebar-only setting, other materials still add their pieces and line counts to
        // the grand row but not their weight.
        const bool keepweight = !rebaronly || (m && app::sametext(m->category.raw(), "R"));
        // Comes after the loop above because it also carries class 5. An item with 100 straight
        // and 50 light bent gives 150 in class 5, and the grand row gets 100, 50 and 150. Feet are
        // not carried to the grand row.
        for (int cls = W::straight; cls <= W::allclasses; ++cls)
            for (int part = 1; part <= W::parts; ++part)
                for (int c = 1; c <= t.coatings(); ++c) {
                    const double pieces = t(item, cls, W::pieces, part, c);
                    const double weight = t(item, cls, W::weight, part, c);
                    if (pieces == 0 && weight == 0) continue;
                    t(grand, cls, W::linecount, part, c) += t(item, cls, W::linecount, part, c);
                    t(grand, cls, W::pieces, part, c) += pieces;
                    if (keepweight) t(grand, cls, W::weight, part, c) += weight;
                }
    }
}

}  // namespace

// Looked up afresh each time: the table may have changed in place.
int32_t totalsentry(std::string_view szgr) { return namedentry(app::findsize(app::trimmedview(szgr))); }

int32_t linetotalsentry(const datafiles::Barline& line) { return totalsentry(line.szgr.view()); }

std::string totalsentrysize(std::string_view szgr) {
    const int32_t own = app::findsize(app::trimmedview(szgr));
    const int32_t entry = namedentry(own);
    // Also covers a size that is not in the table: the text comes back just as it was passed in,
    // padding included.
    if (entry == own) return std::string(szgr);
    return app::trimnulls(app::state().core.materialtable[static_cast<std::size_t>(entry)].mat6.raw());
}

bool samesizeentry(std::string_view a, std::string_view b) {
    if (app::sametext(std::string(a), std::string(b))) return true;
    // Two unknown sizes both give 0, which does not count as a match; they are the same only when
    // their texts are.
    const int32_t entry = totalsentry(a);
    return entry != 0 && entry == totalsentry(b);
}

void Weighttotalsarray::redim(int32_t items, int coatings) {
    items_ = items < 0 ? 0 : items;
    coatings_ = coatings;
    cells_.assign(static_cast<std::size_t>(items_) * classes * kinds * parts * static_cast<std::size_t>(coatings_),
                  0.0);
}

// The kind counts from 0 while the other indexes count from 1. The coating varies fastest and the
// item slowest, and an index outside its range raises errSubscript instead of reaching a
// neighbouring cell.
std::size_t Weighttotalsarray::offset(int32_t item, int cls, int kind, int part, int coating) const {
    if (item < 1 || item > items_ || cls < 1 || cls > classes || kind < 0 || kind >= kinds || part < 1 ||
        part > parts || coating < 1 || coating > coatings_)
        outofrange();
    return ((((static_cast<std::size_t>(item) - 1) * classes + (cls - 1)) * kinds + kind) * parts + (part - 1)) *
               static_cast<std::size_t>(coatings_) +
           (coating - 1);
}

// Adds to the line's own class only. Class 5 and the grand-total row are built by
// weighttotalsrange, so they do not include a line added here afterwards.
void addlinetototals(const datafiles::Barline& line, W& t, bool generated, bool labor) {
    Linefacts facts = linefacts(line);
    addline(line, t, generated, labor, facts);
}

namespace {

void addline(const datafiles::Barline& line, W& t, bool generated, bool labor, Linefacts& facts) {
    const auto& s = app::state();
    const bool estimating = s.core.modeestimating;
    const bool metric = s.core.lengthmetric;
    int cls = 0;
    if (!generated && estimating && s.printing.reportmodeflag1 == 0) {
        cls = app::estimatingbentclass(line.typ.raw()) + 1;
    } else {
        if (facts.cls < 0) facts.cls = bentclass(line);
        // bentclass gives 0 to 2 and the array's classes start at 1.
        cls = facts.cls + 1;
    }
    // Replaces the bend class found above, so a stock-length bar counts as stock/mill whatever its
    // type.
    if (s.printing.reportmodeflag2 == 0 && s.settings.opt397 && estimating && isstocklengthbar("", line) != 0)
        cls = W::stockmill;
    const int32_t item = facts.item;
    // The grand-total row takes no line; nor does an array made for a
    // smaller table.
    if (item < 1 || item >= s.core.materialcount || item >= t.grandtotal() || cls < 1 || cls > W::stockmill) return;

    const bool tagged = app::islinetagged(line);
    // When estimating, amounts are booked twice: in the all-coatings column and in the line's own
    // coating. Otherwise the column is the all-coatings one.
    const int c = estimating ? app::coatingindex(line) : W::allcoatings;
    t(item, cls, W::linecount, W::alllines, W::allcoatings) += 1;

    if (app::materialtype(item) == 2) {
        const double sheets = linemeshsheets(line, facts.index);
        if (estimating) {
            t(item, cls, W::pieces, W::alllines, W::allcoatings) += sheets;
            t(item, cls, W::pieces, W::alllines, c) += sheets;
            if (tagged) t(item, cls, W::pieces, W::taggedlines, W::allcoatings) += sheets;
        } else {
            // Outside estimating, sheets go into coating columns 1 and 2 alike, so the array needs
            // at least two coatings.
            for (int p = 1; p <= 2; ++p) {
                t(item, cls, W::pieces, W::alllines, p) += sheets;
                if (tagged) t(item, cls, W::pieces, W::taggedlines, p) += sheets;
            }
        }
    } else {
        const double n = linepiececount(line);
        t(item, cls, W::pieces, W::alllines, W::allcoatings) += n;
        if (estimating) {
            t(item, cls, W::pieces, W::alllines, c) += n;
            t(item, cls, W::linecount, W::alllines, c) += 1;
        }
        if (tagged) t(item, cls, W::pieces, W::taggedlines, W::allcoatings) += n;
    }

    // The lab field names a second material, which receives this line's piece count as straight
    // pieces but no weight. It passes the same bounds as the line's own item, so the grand-total
    // row is not hit.
    if (labor && !line.lab.isblank()) {
        const int32_t l = app::findsize(line.lab.text());
        if (l >= 1 && l < s.core.materialcount && l < t.grandtotal())
            t(l, W::straight, W::pieces, W::alllines, W::allcoatings) += linepiececount(line);
    }

    // Metric-length arrays hold kilograms (lineweightplain's pounds).
    const double pounds = linetotals(line, !metric, facts.index);
    // 1000 lb is stored as 453.6, so readers of a metric-length array must convert before
    // comparing with pounds.
    const double w = metric ? pounds * 0.4536 : pounds;
    t(item, cls, W::weight, W::alllines, W::allcoatings) += w;
    if (estimating) {
        t(item, cls, W::weight, W::alllines, c) += w;
        if (tagged) t(item, cls, W::weight, W::taggedlines, c) += w;
    }
    if (tagged) t(item, cls, W::weight, W::taggedlines, W::allcoatings) += w;

    const app::Materialrecord* m = material(item);
    // Feet are kept only for materials whose weight factor is "F"; for others the feet cells stay
    // 0.
    if (m && app::samecaseless(app::trimmedinline(m->wtfactor.view()), "F")) {
        const double f = linetotalfeet(line, !metric, facts.index);
        t(item, cls, W::feet, W::alllines, W::allcoatings) += f;
        if (estimating) t(item, cls, W::feet, W::alllines, c) += f;
        if (tagged) t(item, cls, W::feet, W::taggedlines, W::allcoatings) += f;
    }
}

}  // namespace

void weighttotalsrange(int32_t first, int32_t last, const std::vector<datafiles::Barline>& lines, W& totals,
                       bool labor) {
    const auto& s = app::state();
    // Discards whatever the array held, so totals of several ranges cannot be gathered by repeated
    // calls.
    totals.redim(s.core.materialcount, s.printing.reportmodeflag3 ? W::manycoatings : W::fewcoatings);
    const bool estimating = s.core.modeestimating;
    const bool flag1 = s.printing.reportmodeflag1 != 0;
    const Stocklengthtablehold hold;
    Linefactsmemo memo;
    const int32_t top = static_cast<int32_t>(lines.size()) - 1;
    // Element 0 of the list is not a line. With an empty list top is -1 and the loop does not run,
    // but the array is still sized and zero.
    if (first < 1) first = 1;
    if (last > top) last = top;
    for (int32_t i = first; i <= last; ++i) {
        const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
        Linefacts& facts = memo.of(line);
        if (!countsinweighttotals(line, facts.rebar)) continue;
        try {
            // While estimating, flag1 decides how function lines count. With it off, mesh function
            // lines are added as they stand and the others are replaced by their generated lines;
            // with it on, mesh ones are left out and the others are added as they stand.
            const bool function = functioncodes::isfunctionline(line);
            if (function && estimating && !flag1 && !app::ismeshline(line))
                addgeneratedlines(line, totals, labor, memo);
            else if (!(function && estimating && flag1 && app::ismeshline(line)))
                addline(line, totals, false, labor, facts);
        } catch (const platform::Error&) {
            // A line that cannot be weighed is left out; the rest still count.
        }
    }
    // An array without items has no grand-total row to fill.
    if (totals.grandtotal() >= 1) addclassandgrandtotals(totals);
}

void weighttotalsall(const std::vector<datafiles::Barline>& lines, W& totals, bool labor) {
    weighttotalsrange(1, static_cast<int32_t>(lines.size()) - 1, lines, totals, labor);
}

}  // namespace bending
