#pragma once
// What the structure function codes share with the bar-line rules about a
// bar's size: its nominal diameter in the job's length unit and in the unit
// a drawing is laid out in.
#include <cstdint>

namespace functioncodes {

// The bar diameter of size number `size` in the job's length unit: quarter
// inches when lengths are imperial, else millimetres. An imperial size
// number is eighths of an inch; any other is read as millimetres, at
// 0.03937 inch to the millimetre.
double bardiameterunits(int32_t size, bool lengthsimperial, bool sizesimperial);
// The same in inches when lengths are imperial, in millimetres when metric.
double lengthtocadunits(int16_t size, bool lengthsimperial, bool sizesimperial);

}  // namespace functioncodes
