// The half-leg triangles and the offsets of types 3, 4 and 7, in the order
// the triangle stretch tries them.
//
// A half-leg type has half of its offset K as a leg of a right triangle. It
// borrows a slot the type does not use (A or R), puts K / 2 there, lets the
// triangle fill work with it, takes K back as twice the leg when K was
// missing, and clears the borrowed slot: whatever the line had there is
// lost, as the stored bar lists have it.
//
// The 3, 4 and 7 offsets fill the inclined leg C from H and K, but leave a
// missing C alone for a line that lacks the leg that fixes where the offset
// sits (B for types 3 and 4, A for the 7 family): the skip switch tells the
// next triangle with hypotenuse C to pass it by.
#include <string>
#include <string_view>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "bending/dimensions/dimrules.h"

namespace bending {

namespace {

constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, G = 7, J = 8, H = 10, K = 11, R = 12;

// Borrowed slot s holds K / 2 for triangle x y s; a missing K is taken back
// as twice the leg the triangle filled. K is read afresh on every run.
void halfleg(Dimwork& w, int x, int y, int s) {
    auto& d = w.d;
    const int32_t k = d[K];
    Dimwork::step([&] { d[s] = app::clng(k / 2.0); });
    w.triangle(x, y, s);
    if (k == 0) Dimwork::step([&] { d[K] = dimsum(int64_t{d[s]} * 2); });
    d[s] = 0;
}

// The equal leg D of types 74 and S20 when it is missing.
void copyintod(Dimwork& w, int from) {
    if (w.d[D] == 0) w.d[D] = w.d[from];
}

Ruleend offsetdk(Dimwork& w) {
    w.triangle(D, H, K);
    return Ruleend::next;
}

Ruleend halflegtwentyfiveb(Dimwork& w) {
    halfleg(w, C, J, A);
    halfleg(w, E, H, A);
    return Ruleend::next;
}

Ruleend halflegtwentyfive(Dimwork& w) {
    if (w.typeis({"25B"})) return Ruleend::next;
    halfleg(w, C, H, R);
    halfleg(w, E, H, R);
    return Ruleend::next;
}

Ruleend halflegseventyfour(Dimwork& w) {
    halfleg(w, C, H, R);
    copyintod(w, C);
    return Ruleend::next;
}

Ruleend halflegstwenty(Dimwork& w) {
    halfleg(w, B, H, R);
    copyintod(w, B);
    return Ruleend::next;
}

// Without B a type 3 or 4 offset has no place: a missing C stays missing,
// unless C itself is being recomputed on request.
Ruleend offsetthreefour(Dimwork& w) {
    if (w.d[B] == 0 && !(w.onedimension && w.dimindex == C)) w.skipmissingc = -1;
    w.triangle(C, H, K);
    return Ruleend::next;
}

// The 7 family without A likewise, except in any single-dimension recompute.
// Its codes in any case, but only as a text that starts with the 7.
Ruleend offsetseven(Dimwork& w) {
    if (w.typenumber != 7) return Ruleend::next;
    if (w.d[A] == 0 && !w.onedimension) w.skipmissingc = -1;
    w.triangle(C, H, K);
    return Ruleend::next;
}

// 7C and 7D with their second offset fixed: its run J, and no later
// triangle rule applies to them.
Ruleend offsetsevencd(Dimwork& w) {
    if (w.d[E] == 0 && (w.d[D] == 0 || w.d[G] == 0)) return Ruleend::next;
    w.triangle(E, H, J);
    return Ruleend::endtriangles;
}

constexpr Dimrule rules[] = {
    {offsetdk, {.codes = "26B S9K S9L S9M S9Q S5B"}},
    {halflegtwentyfiveb, {.codes = "25B"}},
    {halflegtwentyfive, {.numbers = {25}}},
    {halflegseventyfour, {.codes = "74 74A 74B"}},
    {halflegstwenty, {.codes = "S20 S21"}},
    {offsetthreefour, {.numbers = {3, 4}}},
    {offsetseven, {.anycase = "7 7A 7B 7C 7D"}},
    {offsetsevencd, {.codes = "7C 7D"}},
};

}  // namespace

std::span<const Dimrule> halflegtrianglerules() { return rules; }

}  // namespace bending
