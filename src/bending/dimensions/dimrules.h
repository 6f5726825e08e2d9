#pragma once
// The rule chain that completes a bent bar's dimensions, as rule writers
// see it. derivemissingdims runs groups of per-type rules in a fixed order
// over one working state (Dimwork); each rule tells the chain whether to go
// on. A group is a constant list of rules in their order, defined in the
// file of its rules; each rule may declare there, beside it, the types it
// takes (Ruletypes). The chain finds a line's rules through an index built
// once from those declarations and runs only them, in the same order; a
// rule declared for no types runs for every type and tests the type itself.
// What is not the type alone (a setting, a dimension, a recompute request)
// each rule tests itself.
//
// Chain order: the leading direct rules (CX; T1, T1A, T2), then the
// triangle stretch (a custom type's own right triangles, or the four
// groups of built-in triangle rules), then a custom type's dimension
// formulas (ending the chain), then the trailing direct rules (S34; T60,
// T59, T36), the arc, spiral and special rules, and last the rules of the
// overall dimension O.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/language/text.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/catalogue/codelists.h"
#include "bending/dimensions/dimletters.h"
#include "platform/files/error.h"

namespace bending {

// What a rule tells the chain.
enum class Ruleend {
    next,          // not its type, or a rule after which the chain goes on
    endtriangles,  // the triangle stretch ends; the chain goes on after it
    endchain,      // the chain ends; a typed O is still kept
    endall,        // the whole completion ends at once; O is not restored
};

// The state of one completion.
struct Dimwork {
    int16_t sizeno;            // imperial bar size number
    std::string& bendtype;     // the line's type field: arc rules write a new code here
    const std::string typetext;  // the type at entry, trimmed: what the rules test
    const int16_t typenumber;  // its leading digits ("12A" 12, "T7" 0; "12C" and "5B" 0)
    Dimvalues& d;              // slots 1-12 = A B C D E F G J O H K R; slot 0 scratch
    int16_t& failflag;         // set -1 when a triangle leg cannot be computed
    const int16_t onedimension;
    const int32_t dimindex;
    const int16_t showwarnings;
    int16_t skipmissingc = 0;  // the next triangle with C as hypotenuse leaves a missing C
    double sum = 0;            // the working sum of the O rules

    // The type text is exactly one of the codes.
    bool typeis(std::initializer_list<std::string_view> codes) const {
        for (std::string_view code : codes)
            if (std::string_view(typetext) == code) return true;
        return false;
    }

    // The type text is the code but for blanks around it and the case of
    // letters (as app::sametext), without making a text of the code.
    bool typesameas(std::string_view code) const { return app::samecaseless(app::trimmedview(typetext), code); }

    // The shared right-triangle fill: hypotenuse slot h, leg slots l1, l2.
    void triangle(int h, int l1, int l2);

    // Runs one statement of a rule: a run-time error (an overflow, a value
    // out of range) abandons it, and the rule goes on with the next one.
    template <class Statement>
    static void step(Statement&& statement) {
        platform::skipfailure(statement);
    }
};

// The types a rule takes: any type that one of its parts names. Codes are
// alphanumeric, of up to seven characters.
struct Ruletypes {
    std::string_view codes{};           // exact type texts, blank-separated ("T1 T1A T2")
    std::string_view anycase{};         // type texts as typesameas compares them: trimmed, any case
    std::array<int16_t, 6> numbers{};   // type numbers (0 unused)
    bool (*family)(const std::string&) = nullptr;  // a family that ignores case and blanks around (is3family)
};

// A rule and the types it takes. A rule given alone takes every type.
struct Dimrule {
    constexpr Dimrule() = default;
    constexpr Dimrule(Ruleend (*rule)(Dimwork&)) : run(rule) {}
    constexpr Dimrule(Ruleend (*rule)(Dimwork&), const Ruletypes& takes) : run(rule), types(takes), declared(true) {}

    // The rule as the chain runs it: for a type it does not take, next.
    Ruleend operator()(Dimwork& w) const { return takes(w) ? run(w) : Ruleend::next; }
    // The type of the working state is one the rule takes, tested part by part.
    bool takes(const Dimwork& w) const;

    Ruleend (*run)(Dimwork&) = nullptr;
    Ruletypes types{};
    bool declared = false;
};

// The rows [first, last) of a constant table as rules, one a row: each runs
// run(row, w) and takes the types of the row's own `types`.
template <const auto& rows, auto run, std::size_t first, std::size_t last>
constexpr auto rowrules() {
    return []<std::size_t... n>(std::index_sequence<n...>) {
        return std::array<Dimrule, last - first>{
            Dimrule{[](Dimwork& w) { return run(rows[first + n], w); }, rows[first + n].types}...};
    }(std::make_index_sequence<last - first>{});
}

// Lists of rules joined into one, in order.
template <std::size_t... n>
constexpr auto joinrules(const std::array<Dimrule, n>&... lists) {
    std::array<Dimrule, (n + ...)> all{};
    std::size_t at = 0;
    ((std::copy(lists.begin(), lists.end(), all.begin() + static_cast<std::ptrdiff_t>(at)), at += lists.size()), ...);
    return all;
}

// A sum or difference of dimensions as the 32-bit value it is stored in:
// outside 32 bits it is the overflow error (the statement is abandoned).
int32_t dimsum(int64_t value);

// The whole chain over the working state, running each group's rules that
// take its type as the line's index finds them; its end (never next).
Ruleend runchain(Dimwork& w);
// The same chain trying every rule of every group in turn, each testing its
// own declaration: what the index must always answer as.
Ruleend runchaininorder(Dimwork& w);
// The rules of the chain, all groups in chain order, and those the index
// finds for the working state's type (by their places in that list).
std::span<const Dimrule> chainrules();
std::vector<std::size_t> chainrulesfor(const Dimwork& w);

// The groups, in chain order.
std::span<const Dimrule> leadingdirectrules();      // CX; T1, T1A, T2
std::span<const Dimrule> legsumtrianglerules();     // leg sums and the first triangles
std::span<const Dimrule> allowancediagonalrules();  // diagonals with bend allowances
std::span<const Dimrule> halflegtrianglerules();    // half-leg triangles, 3, 4 and 7 offsets
std::span<const Dimrule> othertrianglerules();      // the remaining triangles
std::span<const Dimrule> trailingdirectrules();     // S34; T60, T59, T36
std::span<const Dimrule> arcspiralspecialrules();   // arcs, spirals and special types
std::span<const Dimrule> overalldimensionrules();   // O from the legs, and its own dispatch

// The type number of a type text: its leading digits, 0 when it starts
// with none; "12C" and "5B" give 0.
int16_t dimtypenumber(std::string_view typetext);

// The bar diameter of the rules' imperial size number in the job's length
// unit: quarter inches, or in metric length mode the millimetres of its
// soft-metric size (the diameter the tag lengths use).
double dimbardiameter(int16_t sizeno);

}  // namespace bending
