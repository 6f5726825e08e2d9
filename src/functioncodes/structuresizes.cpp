/*
 * Size 8 gives 1.0 or 25.4 when imperial; size 25 gives about 0.984 or 25 when metric.
 */
#include "functioncodes/structuresizes.h"

namespace functioncodes {

double lengthtocadunits(int16_t size, bool lengthsimperial, bool sizesimperial) {
    if (lengthsimperial) return sizesimperial ? size / 8.0 : size * 0.03937;
    return sizesimperial ? size / 8.0 * 25.4 : static_cast<double>(size);
}

}  // namespace functioncodes
