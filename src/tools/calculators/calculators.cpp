/*
 * Picks the larger or smaller of two numbers, and keeps the length calculator's values in one
 * static object that callers of lencalc share.
 */
#include "tools/calculators/calculators.h"

namespace tools {

double largerof(double a, double b) { return a > b ? a : b; }

double smallerof(double a, double b) { return a > b ? b : a; }

Lencalcvalues& lencalc() {
    static Lencalcvalues values;
    return values;
}

bool lengthcalculatoropen() { return lencalc().lencalcopen; }

}  // namespace tools
