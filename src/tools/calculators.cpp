/*
 * Picks the larger or the smaller of two numbers with one comparison.
 */
#include "tools/calculators.h"

namespace tools {

double largerof(double a, double b) { return a > b ? a : b; }

double smallerof(double a, double b) { return a > b ? b : a; }

}  // namespace tools
