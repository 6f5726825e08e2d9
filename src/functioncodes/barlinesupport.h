#pragma once
// Small text routines the bar-line entry shares with the rest of the program.
#include <string>

namespace functioncodes {

// The text trimmed of blanks and NULs, from its first digit on; the whole
// trimmed text when it holds no digit (B501 gives 501, ABC gives ABC).
std::string fromfirstdigit(const std::string& text);

}  // namespace functioncodes
