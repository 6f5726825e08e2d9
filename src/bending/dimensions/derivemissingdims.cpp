#include "bending/dimensions/derivemissingdims.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/units/barsizes.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/language/trimmedinline.h"
#include "bending/catalogue/bendroutines.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimrules.h"
#include "bending/catalogue/shapeformulas.h"

namespace bending {

namespace {

constexpr int B = 2, D = 4, O = 9, K = 11;

// The types whose B or D a single-dimension recompute takes from O.
bool bdfromotype(const std::string& typetext) {
    const std::string t = app::uppercase(typetext);
    return t == "27" || t == "33" || t == "5" || t == "5A" || t == "6" || t == "6A" || t == "6F";
}

void bdfromo(Dimwork& w, int32_t oatentry) {
    auto& d = w.d;
    Dimwork::step([&] {
        if (w.dimindex == B && d[D] > 0 && d[K] > 0 && oatentry > dimsum(int64_t{d[D]} + d[K]))
            d[B] = dimsum(int64_t{oatentry} - d[D] - d[K]);
    });
    Dimwork::step([&] {
        if (w.dimindex == D && d[B] > 0 && d[K] > 0 && oatentry > dimsum(int64_t{d[B]} + d[K]))
            d[D] = dimsum(int64_t{oatentry} - d[B] - d[K]);
    });
}

// A custom type's record texts, trimmed and upper-cased.
std::string customtext(const std::string& raw) { return app::uppercase(app::trimnulls(raw)); }

// A custom type's right triangles, each named by three letters (hypotenuse
// first); twice over, so that a triangle whose inputs a later one filled is
// filled too.
void customtriangles(Dimwork& w, const datafiles::Shapemasterrecord& record) {
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t item = 1; item <= 5; ++item) {
            const std::string letters = customtext(record.itemcodes[item].raw());
            if (letters.size() != 3) continue;
            // A character that is no dimension letter names the scratch slot 0.
            w.triangle(dimletterindex(letters.substr(0, 1)), dimletterindex(letters.substr(1, 1)),
                       dimletterindex(letters.substr(2, 1)));
        }
    }
}

// A custom type's dimension formulas ("E=B+C-2"): a non-zero value
// overwrites the dimension, given or not. Twice over, like the triangles.
void customformulas(Dimwork& w, const datafiles::Shapemasterrecord& record) {
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t item = 1; item <= 5; ++item) {
            const std::string text = customtext(record.itemtexts[item].raw());
            if (text.size() < 3 || text[1] != '=') continue;
            const int16_t slot = dimletterindex(text.substr(0, 1));
            if (slot == 0) continue;
            Dimwork::step([&] {
                const int32_t value = app::clng(evalshapeformula(text.substr(2), w.d));
                if (value != 0) w.d[static_cast<std::size_t>(slot)] = value;
            });
        }
    }
}

const datafiles::Shapemasterrecord* customrecord(const std::string& typetext) {
    const auto& table = app::state().datafiles.shapemaster;
    if (table.size() < 2) return nullptr;  // no custom type (slot 0 is unused)
    const int32_t r = findbendcode(typetext);
    if (r <= 0 || r >= static_cast<int32_t>(table.size())) return nullptr;
    return &table[static_cast<std::size_t>(r)];
}

// The groups in chain order: the leading group, the four triangle groups,
// then the trailing groups.
constexpr std::span<const Dimrule> (*const groups[])() = {
    leadingdirectrules,  legsumtrianglerules,   allowancediagonalrules, halflegtrianglerules,
    othertrianglerules,  trailingdirectrules,   arcspiralspecialrules,  overalldimensionrules,
};
constexpr std::size_t groupcount = std::size(groups), firsttriangles = 1, firsttrailing = 5;

// The chain's order and ends, running each group with rungroup(g, w), which
// runs the group's rules for the type in order until one ends something.
template <class Rungroup>
Ruleend runchainwith(Dimwork& w, Rungroup&& rungroup) {
    Ruleend end = rungroup(0, w);
    if (end == Ruleend::endchain || end == Ruleend::endall) return end;

    const datafiles::Shapemasterrecord* custom = customrecord(w.typetext);
    if (custom) {
        customtriangles(w, *custom);
        customformulas(w, *custom);
        return Ruleend::endchain;
    }
    for (std::size_t g = firsttriangles; g < firsttrailing; ++g) {
        end = rungroup(g, w);
        if (end == Ruleend::endtriangles) break;
        if (end != Ruleend::next) return end;
    }

    for (std::size_t g = firsttrailing; g < groupcount; ++g) {
        end = rungroup(g, w);
        if (end == Ruleend::endchain || end == Ruleend::endall) return end;
    }
    return Ruleend::endchain;
}

// A code as the index keys it: alphanumeric capitals and up to seven
// characters, which are their own trimmed capitals.
bool plaincode(std::string_view code) { return packplaincode(code) != 0; }

// One bit a rule of the chain, in chain order.
class Rulemask {
public:
    static constexpr std::size_t capacity = 256;
    void set(std::size_t rule) { words[rule / 64] |= uint64_t{1} << (rule % 64); }
    bool has(std::size_t rule) const { return (words[rule / 64] >> (rule % 64)) & 1; }
    Rulemask& operator|=(const Rulemask& other) {
        for (std::size_t i = 0; i < words.size(); ++i) words[i] |= other.words[i];
        return *this;
    }

private:
    std::array<uint64_t, capacity / 64> words{};
};

// The rules that take one type, group by group in chain order (places in
// the chain's list of rules).
struct Plan {
    std::vector<uint16_t> rules;
    std::array<std::size_t, groupcount + 1> groupstart{};  // each group's first, then the end
};

// The rules of the whole chain and, built once from their declarations,
// which of them take a type: by its exact text, by its trimmed capitals,
// by its number and by its families. For every code it knows the index
// holds the plan of that code (with the type number the code has); any
// other text, or a code given another number, has its plan made from the
// parts. Everything here comes from the constant rule tables, so nothing
// can go stale.
class Chainindex {
public:
    static const Chainindex& get() {
        static const Chainindex index;
        return index;
    }

    std::span<const Dimrule> all() const { return rules; }

    // The plan the index holds for the type, or null.
    const Plan* knownplan(const std::string& typetext, int16_t typenumber) const {
        const Known* known = find(typetext);
        return known && known->hasplan && known->typenumber == typenumber ? &known->plan : nullptr;
    }

    Plan planfor(const std::string& typetext, int16_t typenumber) const {
        Rulemask mask = everytype;
        const Known* exact = find(typetext);
        if (exact) mask |= exact->exact;
        // The trimmed capitals of a plain text are the text itself.
        const Known* key = plaincode(typetext) ? exact : find(app::uppercase(app::trimnulls(typetext)));
        if (key) {
            mask |= key->anycase;
            mask |= key->families;
        } else {
            for (const auto& [family, takers] : families)
                if (family(typetext)) mask |= takers;
        }
        if (typenumber > 0 && static_cast<std::size_t>(typenumber) < bynumber.size())
            mask |= bynumber[static_cast<std::size_t>(typenumber)];
        Plan plan;
        for (std::size_t g = 0; g < groupcount; ++g) {
            plan.groupstart[g] = plan.rules.size();
            for (std::size_t r = groupstart[g]; r < groupstart[g + 1]; ++r)
                if (mask.has(r)) plan.rules.push_back(static_cast<uint16_t>(r));
        }
        plan.groupstart[groupcount] = plan.rules.size();
        return plan;
    }

    // The plan's rules of group g in order, until one ends something.
    Ruleend rungroup(const Plan& plan, std::size_t g, Dimwork& w) const {
        for (std::size_t i = plan.groupstart[g]; i < plan.groupstart[g + 1]; ++i)
            if (const Ruleend end = rules[plan.rules[i]].run(w); end != Ruleend::next) return end;
        return Ruleend::next;
    }

private:
    struct Known {
        std::string code;
        Rulemask exact, anycase, families;
        bool hasplan = false;
        int16_t typenumber = 0;
        Plan plan;
    };

    Chainindex() {
        for (std::size_t g = 0; g < groupcount; ++g) {
            groupstart[g] = rules.size();
            for (const Dimrule& rule : groups[g]()) rules.push_back(rule);
        }
        groupstart[groupcount] = rules.size();
        if (rules.size() > Rulemask::capacity) throw std::logic_error("dimension chain: too many rules");
        for (std::size_t r = 0; r < rules.size(); ++r) declare(r, rules[r]);
        // The index knows the declared codes, every listed code, every code
        // with dimension letters of its own (the 3 and 37 families among
        // them) and the numbers. A family's takers are found for every code
        // it knows (its answer for such a text is that for the code); a text
        // it does not know asks the families themselves.
        for (std::string_view code : listedbendcodes()) entry(code);
        for (const Listedletters& row : listeddimletters())
            eachcode(row.codes, [&](std::string_view code) { return entry(code), false; });
        for (int n = 1; n <= 99; ++n) entry(std::to_string(n));
        for (auto& [packed, known] : bytext)
            for (const auto& [family, takers] : families)
                if (family(known.code)) known.families |= takers;
        for (auto& [packed, known] : bytext) {
            known.hasplan = platform::skipfailure([&] { known.typenumber = dimtypenumber(known.code); });
            if (known.hasplan) known.plan = planfor(known.code, known.typenumber);
        }
    }

    void declare(std::size_t r, const Dimrule& rule) {
        if (!rule.declared) return everytype.set(r);
        eachcode(rule.types.codes, [&](std::string_view code) { return entry(code).exact.set(r), false; });
        eachcode(rule.types.anycase, [&](std::string_view code) { return entry(code).anycase.set(r), false; });
        for (int16_t n : rule.types.numbers) {
            if (n <= 0) continue;
            if (bynumber.size() <= static_cast<std::size_t>(n)) bynumber.resize(static_cast<std::size_t>(n) + 1);
            bynumber[static_cast<std::size_t>(n)].set(r);
        }
        if (rule.types.family) {
            auto found = std::find_if(families.begin(), families.end(),
                                      [&](const auto& f) { return f.first == rule.types.family; });
            if (found == families.end()) found = families.insert(families.end(), {rule.types.family, {}});
            found->second.set(r);
        }
    }

    Known& entry(std::string_view code) {
        if (!plaincode(code)) throw std::logic_error("dimension chain: declared code " + std::string(code));
        Known& known = bytext[packcode(code)];
        known.code = std::string(code);
        return known;
    }

    // The code the text is, if the index knows it: only a plain code can be.
    const Known* find(const std::string& text) const {
        if (text.size() > 7) return nullptr;
        const auto found = bytext.find(packcode(text));
        return found == bytext.end() ? nullptr : &found->second;
    }

    std::vector<Dimrule> rules;
    std::array<std::size_t, groupcount + 1> groupstart{};  // each group's first rule, then the end
    Rulemask everytype;
    std::unordered_map<uint64_t, Known> bytext;
    std::vector<Rulemask> bynumber;
    std::vector<std::pair<bool (*)(const std::string&), Rulemask>> families;
};

// The root of a sum of squares plus a half, floored after rounding to
// single precision: a leg or hypotenuse rounded half up.
int32_t roothalfup(double square) {
    const float root = static_cast<float>(std::sqrt(square) + 0.5);
    return app::clng(std::floor(root));
}

}  // namespace

int32_t dimsum(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw platform::Error(platform::errOverflow, "Overflow");
    return static_cast<int32_t>(value);
}

int16_t dimtypenumber(std::string_view typetext) {
    if (typetext == "12C" || typetext == "5B") return 0;
    int32_t number = 0;
    for (char c : typetext) {
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
        if (number > std::numeric_limits<int16_t>::max()) throw platform::Error(platform::errOverflow, "Overflow");
    }
    return static_cast<int16_t>(number);
}

double dimbardiameter(int16_t sizeno) {
    if (!app::state().core.lengthmetric) return sizeno * 4 / 8.0;
    // A size outside the soft-metric series: its own millimetres.
    const int16_t soft = app::sizeassoftmetric(sizeno);
    return soft > 0 ? soft : sizeno * 25.4 / 8.0;
}

void righttrianglefill(Dimvalues& dims, int16_t& failflag, int16_t& skipmissingc, int h, int l1, int l2) {
    auto slot = [](int k) { return static_cast<std::size_t>(k); };
    if (h < 0 || h > 12 || l1 < 0 || l1 > 12 || l2 < 0 || l2 > 12)
        throw platform::Error(platform::errSubscript, "Subscript out of range");
    int32_t hv = dims[slot(h)], l1v = dims[slot(l1)], l2v = dims[slot(l2)];
    int missing = (hv == 0) + (l1v == 0) + (l2v == 0);
    if (skipmissingc && hv == 0 && h == 3) return;
    skipmissingc = 0;
    // A leg equal to its hypotenuse is taken as not given.
    if (missing == 0) {
        if (l1v == hv) {
            l1v = 0;
            missing = 1;
        } else if (l2v == hv) {
            l2v = 0;
            missing = 1;
        }
    }
    if (missing != 1) return;
    const double hs = static_cast<float>(hv), l1s = static_cast<float>(l1v), l2s = static_cast<float>(l2v);
    if (hv == 0) {
        int32_t value = roothalfup(l1s * l1s + l2s * l2s);
        if (value > 0 && (value == l1v || value == l2v)) value = dimsum(int64_t{value} + 1);
        dims[slot(h)] = value;
        return;
    }
    // One leg from the hypotenuse and the other: the known leg must be shorter.
    auto leg = [&](double other, std::size_t target) {
        if (!(other < hs)) {
            failflag = -1;
            return;
        }
        int32_t value = roothalfup(hs * hs - other * other);
        if (value > 0 && value >= hv) value = hv - 1;
        dims[target] = value;
    };
    if (l1v == 0)
        leg(l2s, slot(l1));
    else
        leg(l1s, slot(l2));
}

bool Dimrule::takes(const Dimwork& w) const {
    if (!declared) return true;
    if (eachcode(types.codes, [&](std::string_view code) { return code == w.typetext; })) return true;
    if (eachcode(types.anycase, [&](std::string_view code) { return w.typesameas(code); })) return true;
    for (int16_t n : types.numbers)
        if (n != 0 && n == w.typenumber) return true;
    return types.family && types.family(w.typetext);
}

Ruleend runchain(Dimwork& w) {
    const Chainindex& index = Chainindex::get();
    const Plan* known = index.knownplan(w.typetext, w.typenumber);
    std::optional<Plan> made;
    if (!known) made = index.planfor(w.typetext, w.typenumber);
    const Plan& plan = known ? *known : *made;
    return runchainwith(w, [&](std::size_t g, Dimwork& work) { return index.rungroup(plan, g, work); });
}

Ruleend runchaininorder(Dimwork& w) {
    return runchainwith(w, [](std::size_t g, Dimwork& work) {
        for (const Dimrule& rule : groups[g]())
            if (const Ruleend end = rule(work); end != Ruleend::next) return end;
        return Ruleend::next;
    });
}

std::span<const Dimrule> chainrules() { return Chainindex::get().all(); }

std::vector<std::size_t> chainrulesfor(const Dimwork& w) {
    const Chainindex& index = Chainindex::get();
    const Plan* known = index.knownplan(w.typetext, w.typenumber);
    const Plan plan = known ? *known : index.planfor(w.typetext, w.typenumber);
    return {plan.rules.begin(), plan.rules.end()};
}

void Dimwork::triangle(int h, int l1, int l2) {
    step([&] { righttrianglefill(d, failflag, skipmissingc, h, l1, l2); });
}

void derivemissingdims(int16_t sizeno, std::string& bendtype, Dimvalues& dims, int16_t& failflag,
                       int16_t onedimension, int32_t dimindex, int16_t showwarnings) {
    const std::string_view typetext = app::trimmedinline(bendtype);
    int16_t typenumber = 0;
    Dimwork::step([&] { typenumber = dimtypenumber(typetext); });
    Dimwork w{sizeno,       bendtype, std::string(typetext), typenumber, dims, failflag,
              onedimension, dimindex, showwarnings};
    const int32_t oatentry = dims[O];
    if (onedimension && oatentry > 0 && (dimindex == B || dimindex == D) && bdfromotype(w.typetext))
        bdfromo(w, oatentry);

    if (runchain(w) == Ruleend::endall) return;

    // A typed O that the rules recompute within one per cent stays as typed.
    if (oatentry > 0 && relativedifference(oatentry, dims[O]) <= 0.01f) dims[O] = oatentry;
}

}  // namespace bending
