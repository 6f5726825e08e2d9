#pragma once
// The calculators' number helpers that the bend arithmetic shares: the
// larger and the smaller of two values.
#include <cstdint>

namespace tools {

// a when a > b, otherwise b.
double largerof(double a, double b);
// b when a > b, otherwise a.
double smallerof(double a, double b);

// The length calculator's values (program-wide): the starting length
// handed in (0: none), the total handed back when it closes, its window's
// top left corner in twips, and whether its window is open.
struct Lencalcvalues {
    int32_t lencalclength = 0;
    int32_t lencalcresult = 0;
    double lencalctop = 0.0;
    double lencalcleft = 0.0;
    bool lencalcopen = false;
};
Lencalcvalues& lencalc();

// The length calculator's window is open (from its loading to its closing).
bool lengthcalculatoropen();

}  // namespace tools
