// The bend geometry of a custom shape of the shape master: legs from the
// letters at the head of its bend formulas, angles from the formulas, and
// leg vectors when a bend leaves the plane (record flags 3 and 4).
//
// The record's flags 1 and 2 turn the other way from the geometry string's:
// a record flag 1 is written "2" and 2 is written "1".
#include <array>
#include <cmath>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendangles.h"
#include "bending/dimensions/dimletters.h"
#include "bending/catalogue/shapeformulas.h"
#include "geometry/geometryrules.h"

namespace geometry {

namespace {

std::string mid(const std::string& text, std::size_t first, std::size_t count = std::string::npos) {
    if (first < 1 || first > text.size()) return std::string();
    return text.substr(first - 1, count);
}

std::string exchangedflag(int16_t flag) {
    if (flag == 1) return "2";
    if (flag == 2) return "1";
    return std::to_string(flag);
}

// The twelve dimension values in slot order, as the legs show them.
bending::Dimvalues dimensionvalues(const Geometrystate& state) {
    bending::Dimvalues values{};
    for (int32_t j = 1; j <= 12; ++j) {
        platform::skipfailure([&] {
            const std::string& text = state.fields.field(bending::dimletterfield(bending::dimletter(j)));
            std::string digits = legdimtodigits(text, state.form, state.settings.opt327);
            // Digits of a metric job are millimetres with or without line 327.
            const bool millimetres = state.settings.opt327 || state.form == Dimtextform::metric;
            if (!millimetres) digits = digits.substr(0, 2) + "-" + digits.substr(2);
            values[static_cast<std::size_t>(j)] = app::texttolengthmode(digits, !millimetres);
        });
    }
    return values;
}

// Both legs of a bend formula have a length.
bool bothlegsset(const std::string& formula, const bending::Dimvalues& values) {
    const int16_t first = bending::dimletterindex(mid(formula, 1, 1));
    const int16_t second = bending::dimletterindex(mid(formula, 2, 1));
    return values[static_cast<std::size_t>(first)] > 0 && values[static_cast<std::size_t>(second)] > 0;
}

}  // namespace

bool customshapegeometry(Geometrystate& state, int32_t index, std::string& result) {
    result.clear();
    const datafiles::Shapemasterrecord& record = app::state().datafiles.shapemaster.at(static_cast<std::size_t>(index));
    const Geometryoptions& options = state.settings;

    // Formulas joined where one ends in "++"; the flag list runs by record
    // slot, so a join gives its flag to the slot it swallowed as well.
    std::array<std::string, 11> formulas{};
    std::array<std::string, 11> flags{};
    int count = 0;
    for (std::size_t k = 1; k <= 9; ++k) {
        std::string f = app::trimnulls(record.formulas[k].raw());
        const std::string flag = exchangedflag(record.shapenumbers[k]);
        flags[k] = flag;
        if (k < 9 && f.size() > 2 && f.ends_with("++")) {
            f = f.substr(0, f.size() - 2) + app::trimnulls(record.formulas[k + 1].raw());
            ++k;
            flags[k] = flag;
        }
        formulas[static_cast<std::size_t>(++count)] = f;
    }
    formulas[10] = app::trimnulls(record.formulas[10].raw());

    std::string legs;
    for (std::size_t k = 1; k <= 9; ++k) {
        const std::string pair = formulas[k].substr(0, 2);
        if (app::isblank(pair)) continue;
        legs = legs.empty() ? pair : legs.substr(0, legs.size() - 1) + pair;
    }

    int bends = static_cast<int>(legs.size()) - 1;
    const bool straight = app::trimnulls(record.dimletters.raw()).size() == 1 && options.opt328;
    if (straight) {
        state.fields.field(Shapefields::typefield) = "STR";
        state.code = "STR";
        bends = 1;
    } else if (bends < 1) {
        return true;
    }

    bool threedimensional = false;
    std::vector<std::string> bendflags(static_cast<std::size_t>(bends) + 1);
    for (int k = 1; k <= bends; ++k) {
        const std::string flag = app::trimnulls(flags[static_cast<std::size_t>(k)]);
        if (flag != "1" && flag != "2" && flag != "3" && flag != "4") return true;
        if (flag == "3" || flag == "4") {
            if (options.opt439) {
                bendflags[static_cast<std::size_t>(k)] = flag == "3" ? "1" : "2";
                continue;
            }
            threedimensional = true;
        }
        bendflags[static_cast<std::size_t>(k)] = flag;
    }
    if (straight) return false;

    state.legs = legs;
    state.bendcount = static_cast<int16_t>(bends);
    state.flags = bendflags;
    state.angles.assign(static_cast<std::size_t>(bends) + 1, "000");

    const bending::Dimvalues values = dimensionvalues(state);
    for (int k = 1; k <= bends && k <= 9; ++k) {
        const std::string& f = formulas[static_cast<std::size_t>(k)];
        if (app::isblank(f)) continue;
        platform::skipfailure([&] {
            const double radians = bending::evalshapeformula(mid(f, 4), values);
            if (!bothlegsset(f, values)) return;
            const std::string text = "000" + std::to_string(static_cast<int64_t>(std::floor(radians * 180 / 3.14159 + 0.1)));
            state.angles[static_cast<std::size_t>(k)] = text.substr(text.size() - 3);
        });
    }

    if (!threedimensional) {
        result = buildlegrecords(state);
        return true;
    }

    // Each leg with a length is a vector: the first along x, the others
    // turned by their bend in the plane or stood up out of it.
    const std::string letters = app::trimnulls(record.dimletters.raw());
    for (std::size_t j = 1; j <= letters.size(); ++j) {
        platform::skipfailure([&] {
            const int32_t length = bending::bendtableentryvalue(letters.substr(j - 1, 1), state.fields, state.form);
            if (length <= 0) return;
            // Letters beyond the last formula have no bend to follow.
            const std::string f = j > 1 && j - 1 <= 10 ? formulas[j - 1] : std::string();
            if (j > 1 && app::isblank(f)) return;
            const bool first = state.points.empty();
            Legvector& leg = state.appendpoint();
            if (first) {
                leg.x = length;
                return;
            }
            const double a = bending::evalshapeformula(mid(f, 4), values);
            if (!bothlegsset(f, values)) return;
            const int t = static_cast<int>(app::val(flags[j - 1]));
            if (t >= 3) {
                leg.z = t == 3 ? length : -length;
                return;
            }
            const double sign = t == 1 ? 1 : -1;
            if (std::abs(1.570795 - a) < 0.1) {
                leg.y = length * sign;
            } else {
                leg.x = length * std::cos(a) * sign;
                leg.y = length * std::sin(a) * sign;
            }
        });
    }
    writepoints(state);
    result = state.pointtext;
    return true;
}

}  // namespace geometry
