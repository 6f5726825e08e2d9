/*
 * Computes the tag length of bend types whose shape includes an arc, circle, slant or spiral.
 * arctaglength looks the type code up in an index built once from arcrules, then runs the rule
 * found on the dimensions and the bar diameter. Whole-number sums and squares are checked against
 * 32 bits and throw the overflow error. Each rule has its own rounding, so the roundings are not
 * interchangeable.
 */
#include "bending/arcs/arctaglengths.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "bending/catalogue/tagruleindex.h"
#include "platform/files/error.h"

namespace bending {

namespace {

constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;

constexpr double pi = 3.14159;
constexpr double halfpi = 0.5 * pi;

[[noreturn]] void overflow() { throw platform::Error(platform::errOverflow, "Overflow"); }

// 32-bit sums and products of dimensions, as the stored lengths are.
int32_t checked(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) overflow();
    return static_cast<int32_t>(value);
}

int32_t sum(const Dimvalues& d, std::initializer_list<int> slots) {
    int32_t total = 0;
    // Each partial sum is checked, so an overflow on the way throws even if a later negative slot
    // would bring the total back into range.
    for (int slot : slots) total = checked(int64_t{total} + d[static_cast<std::size_t>(slot)]);
    return total;
}

int32_t square(int32_t x) { return checked(int64_t{x} * x); }

// The three roundings of these rules; a result outside 32 bits overflows.
int32_t nearest(double x) { return app::clng(x); }
int32_t floored(double x) { return app::clng(std::floor(x)); }
// Lengths are in quarter inches here, so this rounds to a multiple of 4 with halves going up: 753
// becomes 752 and 754 becomes 756.
int32_t wholeinch(double x) { return app::clng(std::floor(x / 4 + 0.5) * 4); }

// Turns and repeats are held as feet with imperial lengths.
double countunit() { return app::state().core.lengthimperial ? 48.0 : 1.0; }

struct Arcinputs {
    const Dimvalues& d;
    double diameter;
};

using Arclength = std::optional<int32_t> (*)(const Arcinputs&);

// A rule's codes are comma-separated; a padded rule compares the code
// blank-padded to three characters, as the type field holds it.
struct Arcrule {
    std::string_view codes;
    Arclength length;
    bool padded = false;
};

std::optional<int32_t> cx(const Arcinputs& in) {
    // No value, unlike a length of 0, tells the caller that no rule applied.
    if (!app::state().settings.opt302) return std::nullopt;
    return wholeinch(pi * in.d[B] + in.d[A]);
}

// The circumference of a circle tie: on the bar's centre line (one bar
// diameter off O) when settings line 500 is on.
double tiecircle(const Arcinputs& in) {
    return app::state().settings.opt500 ? pi * (in.d[O] - in.diameter) : pi * in.d[O];
}

std::optional<int32_t> s11(const Arcinputs& in) {
    const auto& d = in.d;
    // With H under half of O the straight legs would be negative, so the length is 0. O = 20, H =
    // 50, A = G = 10 and a diameter of 2 give 80 + 20 + 28.27, floored to 128.
    if (d[O] <= 0 || checked(2 * int64_t{d[H]}) < d[O]) return 0;
    return floored(2 * (d[H] - 0.5 * d[O]) + sum(d, {A, G}) + halfpi * (d[O] - in.diameter));
}

std::optional<int32_t> s12(const Arcinputs& in) {
    const auto& d = in.d;
    if (d[O] <= 0 || checked(2 * int64_t{d[H]}) < d[O] || checked(2 * int64_t{d[K]}) < d[O]) return 0;
    return floored((d[H] - 0.5 * d[O]) + sum(d, {A, G}) + (d[K] - 0.5 * d[O]) + halfpi * (d[O] - in.diameter));
}

std::optional<int32_t> t50(const Arcinputs& in) {
    const auto& d = in.d;
    // The straight part is rounded before the arc is added, and this can change the result: 100.4
    // with J = 1 gives 100 + 3.14 = 103, where a single rounding would give 104.
    const int32_t s = nearest(sum(d, {A, B, C, D, E}) + std::sqrt(double(checked(int64_t{square(d[F])} + square(d[R])))));
    return nearest(pi * d[J] + s);
}

std::optional<int32_t> f9x(const Arcinputs& in) {
    const auto& d = in.d;
    // Each repeat counts D once, and the last D is taken off again. An imperial J of 144 is 3
    // repeats; with B = 10, C = 8, D = 6 and A = E = 12 the length is 3 * 34 + 18 = 120.
    const double repeats = d[J] / countunit();
    const int32_t legs = checked(int64_t{2} * d[B] + d[C] + d[D]);
    return nearest(repeats * legs + checked(int64_t{d[A]} - d[D] + d[E]));
}

// Sorted as the type families are; every code occurs once.
constexpr Arcrule arcrules[] = {
    {"CX", cx},
    {"S19,DTS", [](const Arcinputs& in) -> std::optional<int32_t> {
         return nearest(halfpi * in.d[A] + sum(in.d, {B, C}));
     }},
    {"S20,S21", [](const Arcinputs& in) -> std::optional<int32_t> {
         return nearest(halfpi * in.d[C] + sum(in.d, {A, B, D, G}));
     }},
    {"T56,T66", [](const Arcinputs& in) -> std::optional<int32_t> {
         return nearest(halfpi * in.d[J] + sum(in.d, {A, B, C, D, G}));
     }},
    {"T61", [](const Arcinputs& in) -> std::optional<int32_t> {
         return nearest(halfpi * in.d[J] + sum(in.d, {B, C, D, E}));
     }},
    {"T57,T67", [](const Arcinputs& in) -> std::optional<int32_t> {
         return nearest(halfpi * in.d[J] + sum(in.d, {A, B, C, D, E, G}));
     }},
    {"T44", [](const Arcinputs& in) -> std::optional<int32_t> {
         return nearest(halfpi * in.d[O] + checked(2 * int64_t{sum(in.d, {A, B, C})}));
     }, true},
    {"T42", [](const Arcinputs& in) -> std::optional<int32_t> {
         const auto& d = in.d;
         // Two straight sides of O - H joined by two half circles of diameter H, plus K.
         return nearest(checked(2 * (int64_t{d[O]} - d[H])) + pi * d[H] + d[K]);
     }, true},
    {"T46", [](const Arcinputs& in) -> std::optional<int32_t> {
         const auto& d = in.d;
         return nearest(sum(d, {A, B, C, D}) + std::sqrt(double(checked(int64_t{square(d[F])} + square(d[R])))));
     }, true},
    {"T52", [](const Arcinputs& in) -> std::optional<int32_t> {
         const auto& d = in.d;
         return nearest(sum(d, {A, B, C, D}) + std::sqrt(double(checked(int64_t{square(d[F])} + square(d[J])))));
     }, true},
    {"T50", t50, true},
    {"9FX", f9x, true},
    {"S11", s11},
    {"S12,S16", s12},
    {"T3", [](const Arcinputs& in) -> std::optional<int32_t> {
         return wholeinch(tiecircle(in) + sum(in.d, {G, K}));
     }},
    {"T3A,T3B,T3G,T3H", [](const Arcinputs& in) -> std::optional<int32_t> {
         return wholeinch(tiecircle(in) + sum(in.d, {K, A, G}));
     }},
    {"T99,SP", [](const Arcinputs& in) -> std::optional<int32_t> {
         const auto& d = in.d;
         return floored(spirallength(d[A], d[B], d[C], d[D]));
     }},
    {"SPS", [](const Arcinputs& in) -> std::optional<int32_t> {
         const auto& d = in.d;
         return floored(spirallength(d[A], d[B], d[C], d[D]) + d[E] + d[F]);
     }},
    {"SPR", [](const Arcinputs& in) -> std::optional<int32_t> { return floored(rectspirallength(in.d)); }},
};

}  // namespace

std::vector<Tagrulecodes> arcrulecodes() {
    std::vector<Tagrulecodes> codes;
    // The table's order must be kept, since arctaglength uses the position the index returns as
    // the subscript into arcrules.
    for (const Arcrule& rule : arcrules) codes.push_back({rule.codes, rule.padded});
    return codes;
}

namespace {

const Tagruleindex& arcindex() {
    static const Tagruleindex index{arcrulecodes()};
    return index;
}

}  // namespace

std::optional<int32_t> arctaglength(const std::string& trimmed, const std::string& padded, const Dimvalues& dims,
                                    const std::function<double()>& diameter) {
    const std::size_t rule = arcindex().find(trimmed, padded);
    if (rule == Tagruleindex::none) return std::nullopt;
    // The diameter is asked for only once a rule has matched.
    return arcrules[rule].length(Arcinputs{dims, diameter()});
}

double spirallength(int32_t a, int32_t b, int32_t c, int32_t d) {
    (void)a;
    const bool imperial = app::state().core.lengthimperial;
    // Imperial turns are rounded to a whole number. Up to two turns count as flat circles; beyond
    // that, two stay flat and the rest climb by the pitch c.
    const double turns = imperial ? app::roundhalfeven(d / 48.0) : double(d);
    if (turns <= 2) return turns * pi * b;

    // One pitched turn as 360 chords, one a degree.
    const double r = b / 2.0;
    // With b = 100 and c = 36 each chord is 0.873 across and 0.1 up, so a pitched turn is 316.2
    // long and ten turns come to 628.3 + 8 * 316.2, about 3158.
    const double rise = c / 360.0;
    double x0 = r * std::sin(0.0), y0 = r * std::cos(0.0);
    double turn = 0;
    for (int m = 1; m <= 360; ++m) {
        const double x = r * std::sin(m * pi / 180), y = r * std::cos(m * pi / 180);
        turn += std::sqrt((x - x0) * (x - x0) + (y - y0) * (y - y0) + rise * rise);
        x0 = x, y0 = y;
    }
    return 2 * pi * b + (turns - 2) * turn;
}

double rectspirallength(const Dimvalues& d) {
    const double u = countunit();
    const double h = d[H];
    double extra = 0;
    // Pairs a count of turns with its pitch. The pitch lengthens one side H per turn: H = 40 and a
    // pitch of 30 make it 50, so 10 is added. A and J are turns without pitch and count only in
    // the base.
    for (const auto& [turns, pitch] : {std::pair{B, C}, std::pair{D, E}, std::pair{F, G}}) {
        const double p = d[static_cast<std::size_t>(pitch)];
        extra += d[static_cast<std::size_t>(turns)] / u * (std::sqrt(h * h + p * p) - h);
    }
    const double base = double(sum(d, {H, K})) * 2 * sum(d, {A, B, D, F, J}) / u;
    return extra + base;
}

}  // namespace bending
