#pragma once
// The calculators' number helpers that the bend arithmetic shares: the
// larger and the smaller of two values.
namespace tools {

// a when a > b, otherwise b.
double largerof(double a, double b);
// b when a > b, otherwise a.
double smallerof(double a, double b);

// The length calculator screen is open (none exists yet).
inline bool lengthcalculatoropen() { return false; }

}  // namespace tools
