// The remaining right-triangle rules of the triangle stretch: the offset,
// stirrup, tie and hook types whose inclined leg is the hypotenuse of two
// other dimensions, each keyed by its type text, type number or family.
// Every row is tried on its own and a type may match several; the 3 family
// ends the stretch after its first triangle. The few rows that also take a
// leg or O from a sum (T18, type 35, T44) or read a setting are named rules
// between the table rows, in their place.
#include <array>
#include <bit>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/codelists.h"
#include "bending/dimensions/dimrules.h"

namespace bending {

namespace {

constexpr int B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;

struct Triangle {
    int h = 0, l1 = 0, l2 = 0;  // hypotenuse slot, leg slots; 0 0 0 ends the list
};

// One row: the types it applies to, an extra condition, its triangles in
// order, and what follows them.
struct Trianglerow {
    std::string_view types;              // exact type texts, blank-separated
    std::array<int16_t, 5> numbers{};    // type numbers (0 unused)
    bool threefamily = false;            // the 3 family (3A 3B 3C 3F 15 3D)
    bool (*when)(const Dimwork&) = nullptr;
    Triangle triangles[3]{};
    void (*after)(Dimwork&) = nullptr;
    Ruleend end = Ruleend::next;
};

bool eandggiven(const Dimwork& w) { return w.d[E] > 0 && w.d[G] > 0; }
bool fgiven(const Dimwork& w) { return w.d[F] > 0; }

// T44: the overall G from O and the two offsets, whether or not the
// triangles changed anything.
void t44overall(Dimwork& w) {
    auto& d = w.d;
    Dimwork::step([&] { d[G] = dimsum(int64_t{d[O]} + int64_t{dimsum(int64_t{d[J]} + d[K])} * 2); });
}

constexpr Triangle CHK{C, H, K}, FHK{F, H, K}, EHK{E, H, K}, FJR{F, J, R}, BJR{B, J, R}, DHK{D, H, K},
    BHK{B, H, K}, DJR{D, J, R}, EJR{E, J, R};

// The plain rows in the order they are tried; the named rules of dimrules
// below sit between them.
constexpr Trianglerow rows[] = {
    // 0: the 3 family, types 5, 6, 27, 33 and 36, and the listed offsets
    {"T18 S9A S9N S9D S9F T26 T29 S9B S9G S9J TR1 TR2 RLY", {5, 6, 27, 33, 36}, true, nullptr, {CHK}},
    // 1: S9E only with both of its end legs
    {"S9E", {}, false, eandggiven, {FHK}},
    // 2
    {"T88 T87 T89 72A T38 S5C", {}, false, nullptr, {FHK}},
    // 3
    {"S22 S30 T39 T40 T92", {}, false, nullptr, {EHK}},
    // 4
    {"T39 T40 S9H", {}, false, nullptr, {FJR}},
    // 5
    {"S22 S30", {}, false, nullptr, {BJR}},
    // 6
    {"T3C T3D T3M T3N T3E T3F T3K T3L T3P T3J", {}, false, nullptr, {CHK}},
    // 7: the 3 family has had its triangle
    {"", {}, true, nullptr, {}, nullptr, Ruleend::endtriangles},
    // 8: types 3 and 4 with an F leg: the second offset
    {"", {3, 4}, false, fgiven, {EHK}},
    // 9
    {"T7 T8 T12 T13 12A T7A T14 T7B T7G T7C RR RL RLX RT P T88 T87 T35 T37 T25 S9E S9H T41 T64",
     {12, 16, 21}, false, nullptr, {DHK}},
    // 10
    {"S27", {}, false, nullptr, {BHK, FJR}},
    // 11
    {"T7D S28 S29", {}, false, nullptr, {CHK, DJR}},
    // 12
    {"T7F S9T S9U", {}, false, nullptr, {BHK, DJR}},
    // 13
    {"T7E", {}, false, nullptr, {DHK, EJR}},
    // 14
    {"S9P", {}, false, nullptr, {BHK, EJR}},
    // 15
    {"12C H12 H16 H13 H14 H15 S9S", {}, false, nullptr, {BHK}},
    // 16
    {"T37", {}, false, nullptr, {CHK, DHK}},
    // 17
    {"T90", {}, false, nullptr, {CHK, FJR}},
    // 18
    {"T91", {}, false, nullptr, {DHK, FJR}},
    // 19
    {"T43 T53 T45 S24 S26 S25", {}, false, nullptr, {CHK, DJR}},
    // 20
    {"T44", {}, false, nullptr, {CHK, BJR}, t44overall},
    // 21
    {"T46 T52 T50", {}, false, nullptr, {BHK}},
    // 22
    {"T47 T58", {}, false, nullptr, {BHK, {C, J, R}}},
    // 23
    {"T51 T63", {}, false, nullptr, {CHK, DHK}},
    // 24
    {"S23", {}, false, nullptr, {BHK}},
    // 25
    {"S32 T57 T61 T56 T66 T67 T9B 36B", {}, false, nullptr, {CHK}},
    // 26
    {"T62", {}, false, nullptr, {{B, O, E}, CHK, {D, R, J}}},
    // 27
    {"T93", {}, false, nullptr, {{B, C, R}, {E, F, D}}},
    // 28
    {"T7A T14", {}, false, nullptr, {{B, H, J}}},
};

constexpr std::size_t rowcount = std::size(rows);
static_assert(rowcount <= 32, "a row set is 32 bits");

constexpr uint32_t bit(std::size_t row) { return uint32_t{1} << row; }

// The rows that take in the line's type by its text, its type number or
// the 3 family, one bit a row, through indexes built once from the rows.
uint32_t rowsfor(const Dimwork& w) {
    struct Index {
        Typerows bytype;
        uint32_t threefamily = 0;
    };
    static const Index index = [] {
        Index index;
        for (std::size_t r = 0; r < rowcount; ++r) {
            eachcode(rows[r].types, [&](std::string_view code) {
                index.bytype.addcode(code, r);
                return false;
            });
            for (int16_t n : rows[r].numbers) index.bytype.addnumber(n, r);
            if (rows[r].threefamily) index.threefamily |= bit(r);
        }
        return index;
    }();
    return (w.threefamily ? index.threefamily : 0) | index.bytype.find(w.typetext, w.typenumber);
}

// Rows First to Last tried in order, as one rule each would be: a row that
// ends something ends the run.
template <std::size_t First, std::size_t Last>
Ruleend tablerows(Dimwork& w) {
    constexpr uint32_t span = static_cast<uint32_t>(((uint64_t{1} << (Last + 1)) - 1) >> First << First);
    if (!w.trianglerows) w.trianglerows = rowsfor(w);
    for (uint32_t hits = *w.trianglerows & span; hits != 0; hits &= hits - 1) {
        const Trianglerow& row = rows[std::countr_zero(hits)];
        if (row.when && !row.when(w)) continue;
        for (const Triangle& t : row.triangles)
            if (t.h != 0) w.triangle(t.h, t.l1, t.l2);
        if (row.after) row.after(w);
        if (row.end != Ruleend::next) return row.end;
    }
    return Ruleend::next;
}

// T18: R borrowed for the run O - H of the offset, so that triangle D J R
// gives the inclined leg D; or, with O missing, O from the run the
// triangle fills. R ends cleared.
Ruleend t18(Dimwork& w) {
    if (!w.typeis({"T18"})) return Ruleend::next;
    auto& d = w.d;
    bool borrowed = false;
    Dimwork::step([&] {
        if (d[O] > d[H] && d[H] > 0) {
            borrowed = true;
            d[R] = dimsum(int64_t{d[O]} - d[H]);
        } else {
            d[R] = 0;
        }
    });
    w.triangle(D, J, R);
    if (!borrowed && d[H] > 0 && d[R] > 0) Dimwork::step([&] { d[O] = dimsum(int64_t{d[R]} + d[H]); });
    d[R] = 0;
    return Ruleend::next;
}

// Type 35, first form: F from O and the other legs for a plain "35", then
// the offset triangle. The alternate bend set has only the D J O triangle.
Ruleend type35first(Dimwork& w) {
    if (w.typenumber != 35) return Ruleend::next;
    auto& d = w.d;
    if (app::state().settings.opt289) {
        w.triangle(D, J, O);
        return Ruleend::next;
    }
    if (w.typeis({"35"}) && d[F] == 0 && (d[E] > 0 || d[R] > 0)) {
        Dimwork::step([&] {
            const int32_t f = dimsum(int64_t{d[O]} - dimsum(int64_t{d[C]} + d[K]));
            d[F] = f < 0 ? 0 : f;
        });
    }
    w.triangle(D, H, K);
    return Ruleend::next;
}

// Type 35, second form.
Ruleend type35second(Dimwork& w) {
    if (w.typenumber != 35) return Ruleend::next;
    if (app::state().settings.opt289)
        w.triangle(E, R, K);
    else
        w.triangle(E, F, R);
    return Ruleend::next;
}

// T11 and type 46 (46B and 46C have their own rows earlier).
Ruleend t11type46(Dimwork& w) {
    const bool t11 = w.typeis({"T11"}), type46 = w.typenumber == 46;
    if (!t11 && !type46) return Ruleend::next;
    if (w.typesameas("46B") || w.typesameas("46C")) return Ruleend::next;
    if (app::state().settings.opt289) {
        if (t11) w.triangle(C, H, K);
        if (type46) w.triangle(D, H, K);
    } else if (t11 || type46) {
        w.triangle(E, H, K);
    }
    return Ruleend::next;
}

Ruleend type19(Dimwork& w) {
    if (w.typenumber != 19) return Ruleend::next;
    if (app::state().settings.variant101) {
        w.triangle(D, H, K);
        w.triangle(B, H, K);
    } else {
        w.triangle(D, J, K);
        w.triangle(B, F, H);
    }
    return Ruleend::next;
}

constexpr Dimrule rules[] = {
    tablerows<0, 8>, t18, type35first, tablerows<9, rowcount - 1>, type35second, t11type46, type19,
};

}  // namespace

std::span<const Dimrule> othertrianglerules() { return rules; }

}  // namespace bending
