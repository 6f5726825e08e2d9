// The first stretch of the triangle rules of the dimension chain: K from
// the overall O and the other legs of the offset types 3 to 6, then the
// types whose inclined leg is the hypotenuse of two other dimensions. No
// rule ends the chain and a type may match several rows, so every row is
// tried in order.
#include <bit>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "bending/dimensions/dimrules.h"

namespace bending {

namespace {

constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;

using app::isoneof;

// Types 3 and 4: the two offsets K share what O leaves of B, D and F.
Ruleend kfromooffset(Dimwork& w) {
    auto& d = w.d;
    if ((w.typenumber != 3 && w.typenumber != 4) || !isoneof(w.typetext, {"3", "4"})) return Ruleend::next;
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
    if (!w.onedimension || (w.typenumber != 5 && w.typenumber != 6)) return Ruleend::next;
    if (!(d[B] > 0 && d[C] > 0 && d[D] > 0 && d[O] > 0 && d[H] == 0 && d[K] == 0)) return Ruleend::next;
    Dimwork::step([&] {
        int32_t v = 0;
        if (isoneof(w.typetext, {"5", "5A", "6", "6A", "6F", "6B", "6C"}))
            v = dimsum(int64_t{d[O]} - d[B] - d[D]);
        else if (isoneof(w.typetext, {"6D", "6E"}))
            v = dimsum(int64_t{d[O]} - d[B] - d[D] - d[F]);
        if (v > 0) d[K] = v;
    });
    return Ruleend::next;
}

// A right triangle: the hypotenuse slot, then the two leg slots.
struct Triangle {
    int h, l1, l2;
};

// A row matches its type texts, or its type number when that is not 0;
// its triangles run in order, so the first can complete the second.
// Unused places are empty texts and triangles with slot 0. The rows that
// take in a type are found at once through an index built from them.
struct Trianglerow {
    std::string_view types[5];
    int16_t typenumber;
    Triangle triangles[2];
};

constexpr Trianglerow trianglerows[] = {
    {{"T48", "S2D"}, 0, {{E, H, K}}},
    {{"33A", "33B"}, 0, {{C, H, K}, {E, J, R}}},
    {{"S2B", "S31", "10C"}, 0, {{A, H, K}}},
    {{"S2C"}, 0, {{A, H, K}, {G, J, R}}},
    {{"S3B"}, 0, {{A, H, K}, {G, H, K}}},
    {{"46B", "46C"}, 0, {{A, H, K}, {E, J, R}}},
    {{"48A", "48B", "74C", "74D", "74E"}, 0, {{B, H, K}, {C, J, R}}},
    {{"48C"}, 0, {{B, H, K}, {E, J, R}}},
    {{"T12", "T13", "5B"}, 34, {{B, H, K}}},
    {{}, 34, {{D, F, J}}},
};

Ruleend inclinedlegtriangles(Dimwork& w) {
    static const Typerows index = [] {
        Typerows index;
        for (std::size_t r = 0; r < std::size(trianglerows); ++r) {
            for (std::string_view code : trianglerows[r].types) index.addcode(code, r);
            index.addnumber(trianglerows[r].typenumber, r);
        }
        return index;
    }();
    for (uint32_t hits = index.find(w.typetext, w.typenumber); hits != 0; hits &= hits - 1)
        for (const Triangle& t : trianglerows[std::countr_zero(hits)].triangles)
            if (t.h != 0) w.triangle(t.h, t.l1, t.l2);
    return Ruleend::next;
}

constexpr Dimrule rules[] = {kfromooffset, kfromosingle, inclinedlegtriangles};

}  // namespace

std::span<const Dimrule> legsumtrianglerules() { return rules; }

}  // namespace bending
