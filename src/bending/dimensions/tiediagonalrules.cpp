// The tie rules of the triangle stretch that allow for the bends: T4 and
// T4A, whose four equal sides B C D E surround the diagonals H and K, and
// T21 and T54, whose side E is the diagonal of B and C. A diagonal is first
// taken from the sides alone and then again with the offset allowances of
// that slope taken off the side, so the bent tie closes.
#include <cmath>
#include <string>

#include "app/language/numbers.h"
#include "bending/catalogue/bendroutines.h"
#include "bending/dimensions/dimrules.h"

namespace bending {

namespace {

constexpr int B = 2, C = 3, D = 4, E = 5, H = 10, K = 11;

// floor(sqrt((2 (side - 0.25))^2 - other^2)): the other diagonal of the
// rhombus of that side; fails when the known diagonal is too long.
int32_t otherdiagonal(double side, double other) {
    const double x = 2 * (side - 0.25);
    const double square = x * x - other * other;
    if (square < 0) throw platform::Error(platform::errInvalidCall, "Invalid procedure call");
    return app::clng(std::floor(std::sqrt(square)));
}

// One missing diagonal from the side B and the other diagonal, then again
// with the allowances of the offset the first value gives.
void diagonalwithallowances(Dimwork& w, int missing, int known) {
    auto& d = w.d;
    Dimwork::step([&] { d[missing] = otherdiagonal(d[B], d[known]); });
    double a1 = 0, a2 = 0;
    Dimwork::step([&] { offsetbendallowances(w.sizeno, d[H], d[K], a1, a2); });
    Dimwork::step([&] { d[missing] = otherdiagonal(d[B] - a1 - a2, d[known]); });
}

Ruleend fourequalsides(Dimwork& w) {
    auto& d = w.d;
    if (d[B] > 0 && d[D] > 0) {
        const int64_t sides = int64_t{d[B]} + d[D];
        if (d[H] == 0 && d[K] > 0 && d[K] < sides) diagonalwithallowances(w, H, K);
        if (d[K] == 0 && d[H] > 0 && d[H] < sides) diagonalwithallowances(w, K, H);
    }
    if (d[H] > 0 && d[K] > 0 && d[B] == 0 && d[C] == 0 && d[D] == 0 && d[E] == 0) {
        Dimwork::step([&] {
            int32_t side = 0;
            diagonalwithbendallowance(w.sizeno, d[H], d[K], side);
            d[B] = d[C] = d[D] = d[E] = side;
        });
    }
    return Ruleend::next;
}

Ruleend diagonalside(Dimwork& w) {
    auto& d = w.d;
    if (d[B] > 0 && d[C] > 0 && d[E] == 0) {
        Dimwork::step([&] {
            int32_t side = 0;
            diagonalwithbendallowance(w.sizeno, d[B], d[C], side);
            d[E] = side;
        });
    }
    Dimwork::step([&] {
        if (d[B] > 0 && d[D] == 0) d[D] = app::clng(d[B] / 2.0);
    });
    return Ruleend::next;
}

constexpr Dimrule rules[] = {
    {fourequalsides, {.codes = "T4 T4A"}},
    {diagonalside, {.codes = "T21 T54"}},
};

}  // namespace

std::span<const Dimrule> allowancediagonalrules() { return rules; }

}  // namespace bending
