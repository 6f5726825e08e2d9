// The last group of the dimension chain: the overall dimension O of a bent
// bar from its legs. One dispatch, tried in order, picks the single rule a
// type gets: plain sums, sums with the horizontal runs of inclined legs for
// the offset types, and the rules of the two-sided offsets and semicircles.
// A type no row takes ("12A", type 15, and every type the group does not
// know) gets nothing. Nothing here depends on the length mode or says
// anything to the user.
#include <array>
#include <cmath>
#include <initializer_list>
#include <iterator>

#include "bending/dimensions/dimrules.h"
#include "bending/dimensions/overalldimsteps.h"

namespace bending {

namespace {

constexpr int B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;

// The run of C over H (or E over K) as the 16-bit value it was kept in:
// one that does not fit counts 0.
int16_t shortrun(int32_t leg, int32_t rise) {
    if (!(rise > 0 && leg > rise)) return 0;
    try {
        return app::cint(legrun(leg, rise));
    } catch (const platform::Error&) {
        return 0;
    }
}

void fourc(Dimwork& w) {
    auto& d = w.d;
    const int16_t runc = shortrun(d[C], d[H]), rune = shortrun(d[E], d[K]);
    setoverall(w, [&] {
        int32_t o = d[R];
        for (int32_t v : {d[B], d[D], d[F], d[J], int32_t{runc}, int32_t{rune}}) o = dimsum(int64_t{o} + v);
        return static_cast<double>(o);
    });
}

void t50(Dimwork& w) {
    auto& d = w.d;
    if (!(d[D] > 0 && d[E] > 0 && d[J] > 0 && d[O] == 0)) return;
    setoverall(w, [&] { return d[D] / 1.414 + d[E] + 0.5 * d[J]; });
}

void sevenb(Dimwork& w) {
    auto& d = w.d;
    if (d[O] != 0) return;
    setoverall(w, [&] {
        double sum = d[D];
        if (d[C] > 0) sum += d[K];
        if (d[E] > 0 && d[E] == d[C]) sum += d[K];
        return sum;
    });
}

void sevenfamily(Dimwork& w) {
    auto& d = w.d;
    setoverall(w, [&] {
        double sum = d[D];
        if (d[C] > 0) sum += d[K];
        if (d[E] > 0) sum += d[K];
        return sum;
    });
}

// Types 3, 4, 5, 6, 27 and 33. With K given each inclined leg counts K as
// its run (types 3 and 4 have two, C and E; a missing C leaves one);
// without it each counts its own run over the rise H.
void offsettypes(Dimwork& w) {
    auto& d = w.d;
    const bool twolegs = w.typenumber == 3 || w.typenumber == 4;
    if (d[C] < d[H] && !(d[C] == 0 && twolegs && d[E] >= d[H])) return;
    if (d[K] > 0) {
        setoverall(w, [&] {
            double sum = dimsum(dimsum(dimsum(int64_t{d[B]} + d[D]) + int64_t{d[F]}) + int64_t{d[K]});
            if (twolegs && d[E] > 0 && d[E] >= d[H]) {
                sum += d[K];
                if (d[C] == 0) sum -= d[K];
            }
            return sum;
        });
    } else if (d[H] == 0 && (d[C] > 0 || d[E] > 0)) {
        d[O] = 0;
    } else {
        setoverall(w, [&] {
            double sum = dimsum(dimsum(int64_t{d[B]} + d[D]) + int64_t{d[F]});
            if (d[C] > 0) sum += legrun(d[C], d[H]);
            if (d[E] > 0 && d[E] >= d[H]) sum += legrun(d[E], d[H]);
            return sum;
        });
    }
}

// "22A" and types 22 and 23: C rises H, E rises K.
void doubleoffset(Dimwork& w) {
    auto& d = w.d;
    if (d[C] < d[H]) return;
    if ((d[C] > 0 && d[H] == 0) || (d[E] > 0 && d[K] == 0)) {
        d[O] = 0;
        return;
    }
    setoverall(w, [&] {
        double sum = dimsum(dimsum(int64_t{d[B]} + d[D]) + int64_t{d[F]}) + legrun(d[C], d[H]);
        if (d[E] > 0 && d[E] >= d[K]) sum += legrun(d[E], d[K]);
        return sum;
    });
}

void nothing(Dimwork&) {}

// One row of the dispatch: the types it takes, and either a rule or the
// slots whose sum O becomes (0 unused; a slot may count twice).
struct Dispatchrow {
    Ruletypes types;
    void (*rule)(Dimwork&);
    std::array<int8_t, 5> sum;
    bool goeson = false;  // the dispatch goes on with the next row
};

// In order: the first row that matches is the rule the type gets, so "4A"
// and "4C" never get the rule of type number 4, nor "14X" that of 14.
constexpr Dispatchrow dispatchrows[] = {
    {{.codes = "4A"}, type4adims, {}},
    {{.codes = "S9E"}, nullptr, {C, K, E, K, G}},
    {{.codes = "35"}, nullptr, {C, K, F}},
    {{.codes = "35A"}, nullptr, {C, K, F, J}},
    {{.codes = "35B"}, nullptr, {C, K, F}},
    {{.codes = "33A"}, nullptr, {B, D, F, K, R}},
    {{.codes = "33B"}, nullptr, {B, D, K, R}},
    {{.codes = "12C"}, nullptr, {C, K}},
    {{.codes = "14X"}, type14xdims, {}},
    {{.codes = "6A"}, type6adims, {}, true},
    {{.codes = "4C"}, fourc, {}},
    {{.codes = "T50"}, t50, {}},
    {{.codes = "7C"}, nullptr, {D, K, J}},
    {{.codes = "7D"}, nullptr, {D, K, J}},
    {{.codes = "7B"}, sevenb, {}},
    {{.codes = "10C"}, type10cdims, {}},
    {{.numbers = {3, 4, 5, 6}}, offsettypes, {}},
    {{.numbers = {27, 33}}, offsettypes, {}},
    {{.numbers = {7}}, sevenfamily, {}},
    {{.numbers = {10}}, type10dims, {}},
    {{.numbers = {11}}, nullptr, {D, R}},
    {{.numbers = {14, 19}}, type14or19dims, {}},
    {{.codes = "22A", .numbers = {22, 23}}, doubleoffset, {}},
    {{.numbers = {40}}, nothing, {}},
    {{.codes = "12"}, nullptr, {C, K, E}},
};

void slotsum(Dimwork& w, const std::array<int8_t, 5>& slots) {
    setoverall(w, [&] {
        int32_t o = 0;
        for (int8_t slot : slots)
            if (slot != 0) o = dimsum(int64_t{o} + w.d[static_cast<std::size_t>(slot)]);
        return static_cast<double>(o);
    });
}

// The row's rule or sum; the first row that takes a type ends the chain,
// unless it goes on.
Ruleend dispatch(const Dispatchrow& row, Dimwork& w) {
    if (row.rule)
        row.rule(w);
    else
        slotsum(w, row.sum);
    return row.goeson ? Ruleend::next : Ruleend::endchain;
}

// After the rows, for every type: the group ends the chain, whether a row
// took the type or not.
Ruleend nomorerows(Dimwork&) { return Ruleend::endchain; }

constexpr auto rules = joinrules(rowrules<dispatchrows, dispatch, 0, std::size(dispatchrows)>(),
                                 std::array<Dimrule, 1>{nomorerows});

}  // namespace

double legrun(int32_t leg, int32_t rise) {
    const double square = static_cast<double>(leg) * leg - static_cast<double>(rise) * rise;
    if (square < 0) throw platform::Error(platform::errInvalidCall, "Invalid procedure call or argument");
    return std::sqrt(square);
}

std::span<const Dimrule> overalldimensionrules() { return rules; }

}  // namespace bending
