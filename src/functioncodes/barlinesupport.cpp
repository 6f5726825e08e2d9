/*
 * Cuts a trimmed text to start at its first digit; the npos test keeps substr from throwing.
 */
#include "functioncodes/barlinesupport.h"

#include "app/text.h"

namespace functioncodes {

std::string fromfirstdigit(const std::string& text) {
    std::string t = app::trimnulls(text);
    std::size_t first = t.find_first_of("0123456789");
    return first == std::string::npos ? t : t.substr(first);
}

}  // namespace functioncodes
