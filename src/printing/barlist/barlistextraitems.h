#pragma once
// The fabricator's own items of the bar list headings: up to nine, each a
// caption (settings lines 102 to 110) and a field code (lines 111 to 119)
// naming a field of the current job (J1 to J36) or release (R1 to R32),
// switched on by settings line 101.
#include <cstdint>
#include <string>

namespace printing {

// With the items on and n from 1 to 9: text becomes caption n (with ":"
// unless blank) or, without the caption flag, the value of item n's field.
// Otherwise text stays as passed.
void barlistextraitem(int16_t n, int16_t caption, std::string& text);
// The trimmed text of the field a code names; "" for any other code. The
// code is rewritten upper-cased and trimmed.
std::string extraitemvalue(std::string& code);

}  // namespace printing
