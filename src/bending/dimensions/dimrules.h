#pragma once
// The rule chain that completes a bent bar's dimensions, as rule writers
// see it. derivemissingdims runs groups of per-type rules in a fixed order
// over one working state (Dimwork); each rule tests the type itself and
// tells the chain whether to go on. A group is a constant list of rules in
// their order, defined in the file of its rules; a type that no rule of a
// group matches simply passes it.
//
// Chain order: the leading direct rules (CX; T1, T1A, T2), then the
// triangle stretch (a custom type's own right triangles, or the four
// groups of built-in triangle rules), then a custom type's dimension
// formulas (ending the chain), then the trailing direct rules (S34; T60,
// T59, T36), the arc, spiral and special rules, and last the rules of the
// overall dimension O.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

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
    // Facts of the type that several rules test, found once.
    const bool threefamily = is3family(typetext);
    // The remaining triangle rows that take in the type, found by the
    // first of their rules to run (it depends on the type alone).
    std::optional<uint32_t> trianglerows{};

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

using Dimrule = Ruleend (*)(Dimwork&);

// The rows of a constant table of per-type rules that take in a type, one
// bit a row (up to 32), by its exact text or its type number: built once
// from the table, so that a line looks its type up once instead of
// comparing it with every row. The tables' codes are all short (packcode).
class Typerows {
public:
    void addcode(std::string_view code, std::size_t row) {
        if (!code.empty()) bytext[packcode(code)] |= uint32_t{1} << row;
    }
    void addnumber(int16_t number, std::size_t row) {
        if (number != 0) bynumber[number] |= uint32_t{1} << row;
    }
    uint32_t find(const std::string& typetext, int16_t typenumber) const {
        uint32_t hits = 0;
        if (typetext.size() <= 7)
            if (const auto found = bytext.find(packcode(typetext)); found != bytext.end()) hits |= found->second;
        if (const auto found = bynumber.find(typenumber); found != bynumber.end()) hits |= found->second;
        return hits;
    }

private:
    std::unordered_map<uint64_t, uint32_t> bytext;
    std::unordered_map<int16_t, uint32_t> bynumber;
};

// A sum or difference of dimensions as the 32-bit value it is stored in:
// outside 32 bits it is the overflow error (the statement is abandoned).
int32_t dimsum(int64_t value);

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
int16_t dimtypenumber(const std::string& typetext);

// The bar diameter of the rules' imperial size number in the job's length
// unit: quarter inches, or in metric length mode the millimetres of its
// soft-metric size (the diameter the tag lengths use).
double dimbardiameter(int16_t sizeno);

}  // namespace bending
