// The remaining right-triangle rules of the triangle stretch: the offset,
// stirrup, tie and hook types whose inclined leg is the hypotenuse of two
// other dimensions, each keyed by its type text, type number or family.
// Every row is tried on its own and a type may match several; the 3 family
// ends the stretch after its first triangle. The few rows that also take a
// leg or O from a sum (T18, type 35, T44) or read a setting are named rules
// between the table rows, in their place.
#include <array>
#include <iterator>

#include "app/state/state.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimrules.h"

namespace bending {

namespace {

constexpr int B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;

struct Triangle {
    int h = 0, l1 = 0, l2 = 0;  // hypotenuse slot, leg slots; 0 0 0 ends the list
};

// One row: the types it takes, an extra condition, its triangles in
// order, and what follows them.
struct Trianglerow {
    Ruletypes types;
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
    {{.codes = "T18 S9A S9N S9D S9F T26 T29 S9B S9G S9J TR1 TR2 RLY", .numbers = {5, 6, 27, 33, 36}, .family = is3family}, nullptr, {CHK}},
    // 1: S9E only with both of its end legs
    {{.codes = "S9E"}, eandggiven, {FHK}},
    // 2
    {{.codes = "T88 T87 T89 72A T38 S5C"}, nullptr, {FHK}},
    // 3
    {{.codes = "S22 S30 T39 T40 T92"}, nullptr, {EHK}},
    // 4
    {{.codes = "T39 T40 S9H"}, nullptr, {FJR}},
    // 5
    {{.codes = "S22 S30"}, nullptr, {BJR}},
    // 6
    {{.codes = "T3C T3D T3M T3N T3E T3F T3K T3L T3P T3J"}, nullptr, {CHK}},
    // 7: the 3 family has had its triangle
    {{.family = is3family}, nullptr, {}, nullptr, Ruleend::endtriangles},
    // 8: types 3 and 4 with an F leg: the second offset
    {{.numbers = {3, 4}}, fgiven, {EHK}},
    // 9
    {{.codes = "T7 T8 T12 T13 12A T7A T14 T7B T7G T7C RR RL RLX RT P T88 T87 T35 T37 T25 S9E S9H T41 T64",
      .numbers = {12, 16, 21}},
     nullptr,
     {DHK}},
    // 10
    {{.codes = "S27"}, nullptr, {BHK, FJR}},
    // 11
    {{.codes = "T7D S28 S29"}, nullptr, {CHK, DJR}},
    // 12
    {{.codes = "T7F S9T S9U"}, nullptr, {BHK, DJR}},
    // 13
    {{.codes = "T7E"}, nullptr, {DHK, EJR}},
    // 14
    {{.codes = "S9P"}, nullptr, {BHK, EJR}},
    // 15
    {{.codes = "12C H12 H16 H13 H14 H15 S9S"}, nullptr, {BHK}},
    // 16
    {{.codes = "T37"}, nullptr, {CHK, DHK}},
    // 17
    {{.codes = "T90"}, nullptr, {CHK, FJR}},
    // 18
    {{.codes = "T91"}, nullptr, {DHK, FJR}},
    // 19
    {{.codes = "T43 T53 T45 S24 S26 S25"}, nullptr, {CHK, DJR}},
    // 20
    {{.codes = "T44"}, nullptr, {CHK, BJR}, t44overall},
    // 21
    {{.codes = "T46 T52 T50"}, nullptr, {BHK}},
    // 22
    {{.codes = "T47 T58"}, nullptr, {BHK, {C, J, R}}},
    // 23
    {{.codes = "T51 T63"}, nullptr, {CHK, DHK}},
    // 24
    {{.codes = "S23"}, nullptr, {BHK}},
    // 25
    {{.codes = "S32 T57 T61 T56 T66 T67 T9B 36B"}, nullptr, {CHK}},
    // 26
    {{.codes = "T62"}, nullptr, {{B, O, E}, CHK, {D, R, J}}},
    // 27
    {{.codes = "T93"}, nullptr, {{B, C, R}, {E, F, D}}},
    // 28
    {{.codes = "T7A T14"}, nullptr, {{B, H, J}}},
};

// A row's triangles in order, then what follows them, when its extra
// condition holds.
Ruleend tablerow(const Trianglerow& row, Dimwork& w) {
    if (row.when && !row.when(w)) return Ruleend::next;
    for (const Triangle& t : row.triangles)
        if (t.h != 0) w.triangle(t.h, t.l1, t.l2);
    if (row.after) row.after(w);
    return row.end;
}

// T18: R borrowed for the run O - H of the offset, so that triangle D J R
// gives the inclined leg D; or, with O missing, O from the run the
// triangle fills. R ends cleared.
Ruleend t18(Dimwork& w) {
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
    if (app::state().settings.opt289)
        w.triangle(E, R, K);
    else
        w.triangle(E, F, R);
    return Ruleend::next;
}

// T11 and type 46 (46B and 46C have their own rows earlier).
Ruleend t11type46(Dimwork& w) {
    const bool t11 = w.typeis({"T11"}), type46 = w.typenumber == 46;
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
    if (app::state().settings.variant101) {
        w.triangle(D, H, K);
        w.triangle(B, H, K);
    } else {
        w.triangle(D, J, K);
        w.triangle(B, F, H);
    }
    return Ruleend::next;
}

constexpr auto rules = joinrules(rowrules<rows, tablerow, 0, 9>(),
                                 std::array<Dimrule, 2>{{
                                     {t18, {.codes = "T18"}},
                                     {type35first, {.numbers = {35}}},
                                 }},
                                 rowrules<rows, tablerow, 9, std::size(rows)>(),
                                 std::array<Dimrule, 3>{{
                                     {type35second, {.numbers = {35}}},
                                     {t11type46, {.codes = "T11", .numbers = {46}}},
                                     {type19, {.numbers = {19}}},
                                 }});

}  // namespace

std::span<const Dimrule> othertrianglerules() { return rules; }

}  // namespace bending
