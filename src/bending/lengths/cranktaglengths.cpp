#include "bending/lengths/cranktaglengths.h"

#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

#include "bending/lengths/partialcrank.h"
#include "bending/catalogue/tagruleindex.h"
#include "platform/files/error.h"

namespace bending {

namespace {

constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, K = 11;

int32_t checked(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw platform::Error(platform::errOverflow, "Overflow");
    return static_cast<int32_t>(value);
}

// A signed sum of dimensions, each step 32-bit: {A, B, -K} is A + B - K.
// A slot may repeat ({C, C} is 2 x C).
int32_t legs(const Dimvalues& d, std::initializer_list<int> slots) {
    int32_t total = 0;
    for (int s : slots) {
        const int32_t v = d[static_cast<std::size_t>(s < 0 ? -s : s)];
        total = checked(s < 0 ? int64_t{total} - v : int64_t{total} + v);
    }
    return total;
}

struct Crankinputs {
    const Dimvalues& d;
    int32_t partial;  // the leg of a partial last crank, 0 when there is none
};

// One row of the cranked types: what the full cranks must cover, when a
// crank is too short to bend (nullptr: never), and the bar's legs beside
// the cranks, before the partial crank's deduction.
struct Crankrule {
    std::string_view codes;
    int32_t (*remaining)(const Crankinputs&);
    bool (*shortcrank)(const Crankinputs&);
    int32_t (*endlegs)(const Crankinputs&);
    bool deducts = true;  // takes off the partial last crank
};

bool shortthreecrank(const Crankinputs& in) {
    const auto& d = in.d;
    return d[E] != 0 || d[C] <= 0 || d[D] <= 0 || d[K] <= 0;
}

constexpr Crankrule crankrules[] = {
    {"3D", [](const Crankinputs& in) { return legs(in.d, {O, -B, -K, -F}); }, shortthreecrank,
     [](const Crankinputs& in) { return legs(in.d, {A, B, C, F, G}); }, false},
    {"3A,3B,3C,3F,15",
     [](const Crankinputs& in) {
         // A partial last crank ends with its own leg K instead of K and F.
         return in.partial >= 1 ? legs(in.d, {O, -B, -K, -D}) : legs(in.d, {O, -B, -K, -D, -K, -F});
     },
     shortthreecrank, [](const Crankinputs& in) { return legs(in.d, {A, B, C, C, D, F, G}); }},
    {"S4A", [](const Crankinputs& in) { return legs(in.d, {O, -B, -D, -F}); },
     [](const Crankinputs& in) { return in.d[E] != 0 || in.d[C] <= 0 || in.d[D] <= 0; },
     [](const Crankinputs& in) { return legs(in.d, {A, B, C, C, D, F, G}); }},
    {"S4B", [](const Crankinputs& in) { return checked(int64_t{legs(in.d, {O, -D, -E})} + in.partial); }, nullptr,
     [](const Crankinputs& in) { return legs(in.d, {A, B, C, D, E, F, G}); }},
    {"S4C", [](const Crankinputs& in) { return checked(int64_t{legs(in.d, {O, -D})} + in.partial); }, nullptr,
     [](const Crankinputs& in) { return legs(in.d, {A, B, D, F, G}); }},
};

}  // namespace

std::vector<Tagrulecodes> crankrulecodes() {
    std::vector<Tagrulecodes> codes;
    for (const Crankrule& rule : crankrules) codes.push_back({rule.codes});
    return codes;
}

std::optional<int32_t> cranktaglength(const std::string& trimmed, const Dimvalues& d) {
    static const Tagruleindex index{crankrulecodes()};
    const std::size_t at = index.find(trimmed);
    if (at == Tagruleindex::none) return std::nullopt;
    const Crankrule& rule = crankrules[at];
    const Crankinputs in{d, partiallastcranklength(trimmed, d)};
    const int32_t remaining = rule.remaining(in);
    if (remaining < std::numeric_limits<int16_t>::min() || remaining > std::numeric_limits<int16_t>::max())
        throw platform::Error(platform::errOverflow, "Overflow");
    if (d[J] == 0) return 0;
    if (rule.shortcrank && remaining < d[J] && rule.shortcrank(in)) return 0;
    int16_t n = 0;
    if (!wholecrankcount(remaining, d[J], n)) return 0;
    const int32_t crank = legs(d, {C, C, D, E});
    int32_t total = checked(int64_t{rule.endlegs(in)} + checked(int64_t{n} * crank));
    if (rule.deducts) total = checked(int64_t{total} - partialcrankdeduction(trimmed, d));
    return total;
}

}  // namespace bending
