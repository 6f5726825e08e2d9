#include "bending/dimensions/derivemissingdims.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "app/units/barsizes.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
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

// Runs a group's rules in order; anything but next stops the group.
Ruleend rungroup(std::span<const Dimrule> rules, Dimwork& w) {
    for (Dimrule rule : rules) {
        const Ruleend end = rule(w);
        if (end != Ruleend::next) return end;
    }
    return Ruleend::next;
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

Ruleend runchain(Dimwork& w) {
    Ruleend end = rungroup(leadingdirectrules(), w);
    if (end == Ruleend::endchain || end == Ruleend::endall) return end;

    const datafiles::Shapemasterrecord* custom = customrecord(w.typetext);
    if (custom) {
        customtriangles(w, *custom);
        customformulas(w, *custom);
        return Ruleend::endchain;
    }
    for (auto group : {legsumtrianglerules, allowancediagonalrules, halflegtrianglerules, othertrianglerules}) {
        end = rungroup(group(), w);
        if (end == Ruleend::endtriangles) break;
        if (end != Ruleend::next) return end;
    }

    for (auto group : {trailingdirectrules, arcspiralspecialrules, overalldimensionrules}) {
        end = rungroup(group(), w);
        if (end == Ruleend::endchain || end == Ruleend::endall) return end;
    }
    return Ruleend::endchain;
}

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

int16_t dimtypenumber(const std::string& typetext) {
    if (std::string_view(typetext) == "12C" || std::string_view(typetext) == "5B") return 0;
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

void Dimwork::triangle(int h, int l1, int l2) {
    step([&] { righttrianglefill(d, failflag, skipmissingc, h, l1, l2); });
}

void derivemissingdims(int16_t sizeno, std::string& bendtype, Dimvalues& dims, int16_t& failflag,
                       int16_t onedimension, int32_t dimindex, int16_t showwarnings) {
    const std::string typetext = app::trimnulls(bendtype);
    int16_t typenumber = 0;
    Dimwork::step([&] { typenumber = dimtypenumber(typetext); });
    Dimwork w{sizeno, bendtype, typetext, typenumber, dims, failflag, onedimension, dimindex, showwarnings};
    const int32_t oatentry = dims[O];
    if (onedimension && oatentry > 0 && (dimindex == B || dimindex == D) && bdfromotype(typetext))
        bdfromo(w, oatentry);

    if (runchain(w) == Ruleend::endall) return;

    // A typed O that the rules recompute within one per cent stays as typed.
    if (oatentry > 0 && relativedifference(oatentry, dims[O]) <= 0.01f) dims[O] = oatentry;
}

}  // namespace bending
