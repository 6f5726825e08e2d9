// The first stretch of the triangle rules of the dimension chain: K from
// the overall O and the other legs of the offset types 3 to 6, then the
// types whose inclined leg is the hypotenuse of two other dimensions. No
// rule ends the chain and a type may match several rows; each row is a
// rule of its own, run in order for the types it names.
#include <iterator>

#include "app/language/numbers.h"
#include "bending/dimensions/dimrules.h"

namespace bending {

namespace {

constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;

// Types 3 and 4: the two offsets K share what O leaves of B, D and F.
Ruleend kfromooffset(Dimwork& w) {
    auto& d = w.d;
    if (!(d[C] > 0 && d[D] > 0 && d[E] > 0 && d[O] > 0 && d[H] == 0 && d[K] == 0)) return Ruleend::next;
    Dimwork::step([&] {
        const int32_t v = app::clng(dimsum(int64_t{d[O]} - d[B] - d[D] - d[F]) / 2.0);
        if (v > 0) d[K] = v;
    });
    return Ruleend::next;
}

// Types 5 and 6, only when one dimension is recomputed on request.
Ruleend kfromosingle(Dimwork& w) {
    auto& d = w.d;
    if (!w.onedimension) return Ruleend::next;
    if (!(d[B] > 0 && d[C] > 0 && d[D] > 0 && d[O] > 0 && d[H] == 0 && d[K] == 0)) return Ruleend::next;
    Dimwork::step([&] {
        int32_t v = 0;
        if (app::isoneof(w.typetext, {"5", "5A", "6", "6A", "6F", "6B", "6C"}))
            v = dimsum(int64_t{d[O]} - d[B] - d[D]);
        else if (app::isoneof(w.typetext, {"6D", "6E"}))
            v = dimsum(int64_t{d[O]} - d[B] - d[D] - d[F]);
        if (v > 0) d[K] = v;
    });
    return Ruleend::next;
}

// A right triangle: the hypotenuse slot, then the two leg slots.
struct Triangle {
    int h, l1, l2;
};

// A row: the types it takes, and its triangles, run in order so that the
// first can complete the second (slot 0 unused).
struct Trianglerow {
    Ruletypes types;
    Triangle triangles[2];
};

constexpr Trianglerow trianglerows[] = {
    {{.codes = "T48 S2D"}, {{E, H, K}}},
    {{.codes = "33A 33B"}, {{C, H, K}, {E, J, R}}},
    {{.codes = "S2B S31 10C"}, {{A, H, K}}},
    {{.codes = "S2C"}, {{A, H, K}, {G, J, R}}},
    {{.codes = "S3B"}, {{A, H, K}, {G, H, K}}},
    {{.codes = "46B 46C"}, {{A, H, K}, {E, J, R}}},
    {{.codes = "48A 48B 74C 74D 74E"}, {{B, H, K}, {C, J, R}}},
    {{.codes = "48C"}, {{B, H, K}, {E, J, R}}},
    {{.codes = "T12 T13 5B", .numbers = {34}}, {{B, H, K}}},
    {{.numbers = {34}}, {{D, F, J}}},
};

Ruleend inclinedlegtriangles(const Trianglerow& row, Dimwork& w) {
    for (const Triangle& t : row.triangles)
        if (t.h != 0) w.triangle(t.h, t.l1, t.l2);
    return Ruleend::next;
}

constexpr auto rules = joinrules(std::array<Dimrule, 2>{{
                                     {kfromooffset, {.codes = "3 4"}},
                                     {kfromosingle, {.numbers = {5, 6}}},
                                 }},
                                 rowrules<trianglerows, inclinedlegtriangles, 0, std::size(trianglerows)>());

}  // namespace

std::span<const Dimrule> legsumtrianglerules() { return rules; }

}  // namespace bending
