#include "functioncodes/inputs/structuresizes.h"

namespace functioncodes {

double bardiameterunits(int32_t size, bool lengthsimperial, bool sizesimperial) {
    const double n = size;
    if (lengthsimperial) return sizesimperial ? n / 8 * 4 : n * 0.03937 * 4;
    return sizesimperial ? n / 8 * 25.4 : n;
}

double lengthtocadunits(int16_t size, bool lengthsimperial, bool sizesimperial) {
    const double units = bardiameterunits(size, lengthsimperial, sizesimperial);
    return lengthsimperial ? units / 4 : units;
}

}  // namespace functioncodes
