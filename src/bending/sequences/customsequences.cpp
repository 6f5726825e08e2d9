// Sequences of custom shapes. A shape-master record describes its bends in
// formulas 1 to 9 ("AB 1.5708": the legs the bend joins, then the angle in
// radians) and its length value in formula 10, either an expression in
// quarter inches or a bracketed length text, optionally with a second text
// for bars of at least a given size ("[<5,2-06][3-00]").
//
// Every bend of a custom shape has flag "1". The dimension values are read
// as feet and inches whatever the job's unit, since the shape master's
// formulas are written for quarter inches.
#include <array>
#include <cmath>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/language/numerictexts.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/sequences/bendsequence.h"
#include "bending/dimensions/dimletters.h"
#include "bending/sequences/sequencerules.h"
#include "bending/catalogue/shapeformulas.h"

namespace bending {

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// 1-based position of part in text from position start, 0 when absent.
std::size_t instr(const std::string& text, const std::string& part, std::size_t start = 1) {
    if (start < 1 || start > text.size() + 1) return 0;
    const std::size_t at = text.find(part, start - 1);
    return at == std::string::npos ? 0 : at + 1;
}

std::string mid(const std::string& text, std::size_t first, std::size_t count = std::string::npos) {
    if (first < 1 || first > text.size()) return std::string();
    return text.substr(first - 1, count);
}

// Formulas 1 to 9 joined where one ends in "++" (positions 1 to 9), and
// formula 10 (position 10).
std::array<std::string, 11> formulalist(const datafiles::Shapemasterrecord& record) {
    std::array<std::string, 11> list{};
    int n = 0;
    for (std::size_t k = 1; k <= 9;) {
        std::string f = app::trimnulls(record.formulas[k].raw());
        if (k < 9 && f.size() >= 3 && f.ends_with("++")) {
            f = f.substr(0, f.size() - 2) + app::trimnulls(record.formulas[k + 1].raw());
            k += 2;
        } else {
            k += 1;
        }
        list[static_cast<std::size_t>(++n)] = f;
    }
    list[10] = app::trimnulls(record.formulas[10].raw());
    return list;
}

// The twelve dimensions in quarter inches, from each text's feet, inches
// and quarter digits.
Dimvalues customdimensionvalues(const geometry::Shapefields& fields) {
    Dimvalues values{};
    for (int32_t j = 1; j <= 12; ++j) {
        trystep([&] {
            std::string text = fields.field(dimletterfield(dimletter(j)));
            text = app::replacetext(app::replacetext(text, "FB", ""), "CR", "");
            std::string digits = app::zeropad5(text);
            digits.insert(2, "-");
            values[static_cast<std::size_t>(j)] = app::texttolengthmode(digits, true);
        });
    }
    return values;
}

// The angle of a bend formula: whole degrees rounded down after adding a
// tenth, as three characters. Blank dimensions on either leg leave "000".
void setcustomangle(Sequencestate& state, int k, const std::string& f, const Dimvalues& values) {
    const double radians = evalshapeformula(mid(f, 4), values);
    const int16_t first = dimletterindex(mid(f, 1, 1));
    const int16_t second = dimletterindex(mid(f, 2, 1));
    // A leg that is not a dimension letter has no value to test; the angle
    // is set all the same.
    const bool unknownleg = first == 0 || second == 0;
    if (unknownleg || (values[static_cast<std::size_t>(first)] > 0 && values[static_cast<std::size_t>(second)] > 0)) {
        const std::string text = "000" + app::numbertext(app::vbint(radians * 180 / 3.14159 + 0.1));
        state.angle(k) = text.substr(text.size() - 3);
    }
}

double customlengthvalue(const std::string& f, int32_t size, const Dimvalues& values) {
    std::string g = app::replacetext(f, " ", "");
    double sign = 1;
    if (contains(g, "-]")) {
        sign = -1;
        g = app::replacetext(g, "-]", "]");
    }
    const std::size_t p1 = instr(g, "[");
    const std::size_t p2 = instr(g, "]");
    std::string second;
    int32_t limit = 0;
    if (p2 != g.size()) {
        const std::size_t p3 = instr(g, "[", p2 + 1);
        const std::size_t p4 = instr(g, "]", p2 + 1);
        if (p3 > 0 && p4 > p3) {
            second = mid(g, p3, p4 - p3 + 1);
            if (p1 > 0 && p2 >= p1) g = mid(g, p1, p2 - p1 + 1);
            const std::size_t q = instr(g, "<");
            const std::size_t comma = q > 0 ? instr(g, ",", q + 1) : 0;
            if (q > 0 && comma > 0) {
                limit = app::clng(app::val(mid(g, q + 1, comma - q - 1)));
                g = "[" + mid(g, comma + 1);
            }
        }
    }
    if (g.size() >= 3 && p1 > 0 && p2 > p1) {
        if (!(limit > 0 && size < limit) && !app::isblank(second)) g = second;
        g = app::replacetext(app::replacetext(g, "[", ""), "]", "");
        const double value = contains(g, "-") ? app::texttolengthmode(g, true) / 4.0
                                              : app::texttolengthmode(g, false) * 0.03937;
        return sign * value;
    }
    return sign * evalshapeformula(f, values) / 4;
}

}  // namespace

bool customshapesequence(int32_t index, Sequencestate& state, int32_t size, double& lengthvalue) {
    const auto& table = app::state().datafiles.shapemaster;
    if (index < 1 || static_cast<std::size_t>(index) >= table.size()) return false;
    const std::array<std::string, 11> list = formulalist(table[static_cast<std::size_t>(index)]);

    std::string legs;
    for (std::size_t k = 1; k <= 9; ++k) {
        const std::string pair = app::leftchars(list[k], 2);
        if (app::isblank(pair)) continue;
        legs = app::isblank(legs) ? pair : app::leftchars(legs, static_cast<int32_t>(legs.size()) - 1) + pair;
    }
    const int bends = static_cast<int>(legs.size()) - 1;
    if (bends < 1 && app::isblank(list[10])) return false;
    state.legs = legs;
    state.redim(bends < 1 ? 0 : bends);
    for (int k = 1; k <= bends; ++k) {
        state.flags[static_cast<std::size_t>(k)] = "1";
        state.angles[static_cast<std::size_t>(k)] = "000";
    }

    bool valuesread = false;
    Dimvalues values{};
    for (int k = 1; k <= 10; ++k) {
        const std::string f = app::trimnulls(list[static_cast<std::size_t>(k)]);
        if (app::isblank(f)) continue;
        if (!valuesread) {
            values = customdimensionvalues(state.fields);
            valuesread = true;
        }
        if (k <= 9) {
            // An angle beyond the bend count has nowhere to go.
            trystep([&] { setcustomangle(state, k, f, values); });
        } else {
            trystep([&] { lengthvalue = customlengthvalue(f, size, values); });
        }
    }
    return true;
}

}  // namespace bending
