#pragma once
// Coordinate comparisons and the conversion of a drawing distance to a
// bar-list length.
#include <cstdint>

namespace cad {

// |b - a| below 0.000001, or below the tolerance.
bool nearlyequal(double a, double b);
bool withintolerance(double a, double b, double tolerance);
// A distance in inches or millimetres as a bar-list length (quarter inches
// or millimetres), its fraction cut off. Imperial with wholeinches and
// whole-inch rounding: whole inches of the distance plus 0.01. Metric with
// roundmm: millimetres of the distance plus 0.01, brought down to a
// multiple of 5.
int32_t lengthtounits(double value, bool wholeinches, bool roundmm);
// lengthtounits(value, true, true).
int32_t lengthtounitsround(double value);

}  // namespace cad
