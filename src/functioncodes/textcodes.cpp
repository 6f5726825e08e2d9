/*
 * Packs the text in base 100, from its first character on.
 */
#include "functioncodes/textcodes.h"

namespace functioncodes {

int32_t textcodestonumber(const std::string& text) {
    int32_t number = 0;
    int count = 0;
    for (unsigned char c : text) {
        // Four codes of at most 99 reach 99999999, which fits 32 bits; "d" (100) ends the text.
        if (count == 4 || c < 1 || c > 99) break;
        number = number * 100 + c;
        ++count;
    }
    return number;
}

}  // namespace functioncodes
