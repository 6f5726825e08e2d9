#include "bending/lengths/taglength.h"

#include <array>
#include <limits>
#include <string_view>
#include <vector>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/language/trimmedinline.h"
#include "bending/arcs/arctaglengths.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/lengths/cranktaglengths.h"
#include "bending/catalogue/shapeformulas.h"
#include "bending/catalogue/tagruleindex.h"
#include "platform/files/error.h"

namespace bending {

namespace {

// A rule sums dimensions: "C+2A+2B" is C + 2 x A + 2 x B. Codes are
// comma-separated. A padded rule compares the code with its blank padding
// to three characters, as stored ("9F "); the others the trimmed code.
struct Sumrule {
    std::string_view codes;
    std::string_view sum;
    bool padded = false;
};

// Sums of dimensions and the ties with repeated legs (the repeat count is
// fixed per code).
constexpr Sumrule sumrules[] = {
    {"84", "A+B+C"},
    {"10C", "C+2A+2B"},
    {"S4D", "B+C+D+E+F+G+K"},
    {"555,LK9,LKX,LKY,LKZ", "A"},
    {"HJ", "A+B+C+D+E"},
    {"T48", "A+B+C+D+E", true},
    {"T15", "A+G+2O+H", true},
    {"9F ", "A+4B+2C+D+E", true},
    {"T43,T45", "B+E+2A+2C+2D", true},
    {"T53", "B+2C+2D+2E+2G", true},
    {"S24,S25", "B+2C+2D", true},
    {"S23", "2A+2B+2C+D", true},
    {"S32", "2A+2B+2C+2D+E", true},
    {"S9E", "A+B+C+D+E+F+G+J+R"},
    {"T31,T33", "A+B+C+D+2E+F+G"},
    {"T87,T88,T90", "2A+B+C+D+E+F+G"},
    {"T89,T92", "2A+B+C+E+F+G"},
    {"T91", "A+B+C+D+E+F+G+O"},
    {"T20", "A+3B+2C+D+2E+3F+G+J"},
    {"T21,T54", "A+2B+2C+D+4E+G"},
    {"T28", "A+2B+4C+D+E+G"},
    {"T38,T39", "2A+2B+C+D+E+F+G"},
    {"T40", "2A+C+D+E+F+G"},
    {"T62", "A+B+C+D"},
    {"T93", "2A+B+E+G+O+H+K"},
    {"B6,T34,T55", "A+B+C+D+E+F+G+J"},
    {"3E", "2A+B+4C+D+E+F+G"},
    {"UX", "2A+B"},
    {"B1", "A+4B+4C+D+E+F+G+J+H"},
    {"B2", "A+B+2C+3D+E+F+G+J+H"},
    {"B2A", "A+B+2C+3D+E+F+G+J+O+H+K"},
    {"B3", "A+2B+5C+D+E+F+G+J+H+K"},
    {"B4", "A+B+4C+D+E+F+G"},
    {"B5", "A+3B+C+3D+E+G"},
    {"B5A", "A+3B+C+3D+E+F+G+K"},
    {"B7", "2A+B+5C+D+E+F+G"},
    {"B8", "2A+2B+C+6D+2E+2F+G"},
    {"B9", "2A+2B+C+7D+E+3F+2G"},
    {"B10", "2A+8B+C+D+E+F+G+2J+H+K+R"},
    {"B11", "A+B+2C+D+E+2F+G+H"},
    {"B12", "A+B+C+3D+2E+F+G+H+K"},
    {"B13", "A+4B+C+5D+E+F+G+J+H+K"},
    {"B14", "A+B+3C+2D+E+G"},
    {"B15", "A+B+C+D+E+F+G+J+O+H+K"},
    {"B16,B19", "A+2B+C+2D+E+F+G+H"},
    {"B17", "A+B+2C+D+E+F+G+J"},
    {"B18", "A+B+C+D+E+F+G+J+O+H+K+R"},
    {"T3C", "A+5C+G"},
    {"T3D", "A+6C+G"},
    {"T3E", "A+7C+G"},
    {"T3F,T3J", "A+8C+G"},
    {"T3K", "A+4B+4C+G"},
    {"T3L,T3P", "A+4C+2B+2D+G"},
    {"T3M", "A+4C+2B+G"},
    {"T3N", "A+4C+D+G"},
};

// Types whose tag length is the sum of their positive legs A to E.
constexpr std::array<std::string_view, 5> positivelegtypes{"34", "35", "35A", "35B", "19"};

[[noreturn]] void overflow() { throw platform::Error(platform::errOverflow, "Overflow"); }

// 32-bit sums and products, as the stored lengths are: an intermediate
// result outside 32 bits is the runtime's overflow.
int32_t checked(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) overflow();
    return static_cast<int32_t>(value);
}

// A sum's terms, parsed once: "C+2A" is {C, 1}, {A, 2}.
struct Sumterm {
    std::size_t slot;
    int64_t times;
};

std::vector<Sumterm> parsesum(std::string_view sum) {
    std::vector<Sumterm> terms;
    std::size_t i = 0;
    while (i < sum.size()) {
        int64_t times = 1;
        if (sum[i] >= '0' && sum[i] <= '9') times = sum[i++] - '0';
        const auto slot = static_cast<std::size_t>(dimletterindex(std::string(1, sum[i++])));
        terms.push_back({slot, times});
        if (i < sum.size() && sum[i] == '+') ++i;
    }
    return terms;
}

int32_t evalsum(const std::vector<Sumterm>& terms, const Dimvalues& dims) {
    int32_t total = 0;
    for (const Sumterm& term : terms) total = checked(int64_t(total) + checked(term.times * dims[term.slot]));
    return total;
}

// The sum table indexed by code, with each rule's terms, made once a run.
struct Sumtable {
    Tagruleindex index{sumrulecodes()};
    std::vector<std::vector<Sumterm>> terms;
    Sumtable() {
        for (const Sumrule& rule : sumrules) terms.push_back(parsesum(rule.sum));
    }
};

const Sumtable& sumtable() {
    static const Sumtable table;
    return table;
}

// Every code an arc, crank or sum rule names, as its rule compares it: a
// code none names (most types) goes straight to the sum of its legs.
const Tagruleindex& namedcodes() {
    static const Tagruleindex index = [] {
        std::vector<Tagrulecodes> codes = arcrulecodes();
        for (const auto& more : {crankrulecodes(), sumrulecodes()}) codes.insert(codes.end(), more.begin(), more.end());
        return Tagruleindex{codes};
    }();
    return index;
}

// The padded form of a code: blank-padded to the three characters of the
// type field, so that a caller passing a trimmed text gets the same result.
std::string paddedcode(const std::string& code) {
    std::string padded = code;
    if (padded.size() < 3) padded.resize(3, ' ');
    return padded;
}

int32_t sumpositive(const Dimvalues& dims, std::size_t last) {
    int32_t total = 0;
    for (std::size_t i = 1; i <= last; ++i)
        if (dims[i] > 0) total = checked(int64_t(total) + dims[i]);
    return total;
}

// The unrounded tag length; `diameter` gives the bar's diameter, asked for
// only by the arc rules (working it out from a size text costs more than
// the rest of the lookup).
template <class Diameter>
int32_t tagfor(const std::string& code, const Dimvalues& dims, const Diameter& diameter) {
    const Dimvalues d = dims;
    const std::string trimmed(app::trimmedinline(code));

    // A custom shape overrides any built-in rule of the same code.
    const int32_t r = findbendcode(trimmed);
    if (r != 0) {
        const auto& table = app::state().datafiles.shapemaster;
        if (r < static_cast<int32_t>(table.size())) {
            const std::string formula = app::uppercase(table[static_cast<std::size_t>(r)].tagformula());
            return app::clng(app::roundhalfeven(evalshapeformula(formula, d)));
        }
    }

    const std::string padded = paddedcode(code);
    if (namedcodes().find(trimmed, padded) != Tagruleindex::none) {
        if (const auto length = arctaglength(trimmed, padded, d, diameter)) return *length;
        if (const auto length = cranktaglength(trimmed, d)) return *length;
        const Sumtable& sums = sumtable();
        if (const std::size_t rule = sums.index.find(trimmed, padded); rule != Tagruleindex::none)
            return evalsum(sums.terms[rule], d);
    }

    for (std::string_view type : positivelegtypes) {
        if (trimmed != type) continue;
        int32_t total = sumpositive(d, 5);
        // The alternate set of bend definitions leaves J out.
        if (type != "34" && type != "19" && !app::state().settings.opt289) total = checked(int64_t(total) + d[8]);
        return total;
    }

    return sumpositive(d, 7);
}

}  // namespace

std::vector<Tagrulecodes> sumrulecodes() {
    std::vector<Tagrulecodes> codes;
    for (const Sumrule& rule : sumrules) codes.push_back({rule.codes, rule.padded});
    return codes;
}

int32_t taglengthforbendtype(const std::string& code, const Dimvalues& dims, const std::string& szgr) {
    return app::roundlength(tagfor(code, dims, [&szgr] {
        const int16_t size = app::barsizenumber(szgr);
        return app::bardiameter(size);
    }));
}

int32_t taglengthfortype(const std::string& code, const Dimvalues& dims, double diameter) {
    return tagfor(code, dims, [diameter] { return diameter; });
}

}  // namespace bending
