#pragma once
// What the structure function codes share with the bar-line rules about a
// bar's size: its diameter in the unit a drawing is laid out in.
#include <cstdint>

namespace functioncodes {

// The bar diameter of size number `size`: in inches when the job's lengths
// are imperial, in millimetres when they are metric. An imperial size
// number is eighths of an inch; any other is read as millimetres.
double lengthtocadunits(int16_t size, bool lengthsimperial, bool sizesimperial);

}  // namespace functioncodes
