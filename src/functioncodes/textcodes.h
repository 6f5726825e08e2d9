#pragma once
// A short code text packed into a number: each character as its character
// code in two decimal digits, the first character most significant ("AB"
// is 6566). app::numbertocode unpacks it.
#include <cstdint>
#include <string>

namespace functioncodes {

// Packs at most four characters; a character whose code has more than two
// digits cannot be packed and ends the text.
int32_t textcodestonumber(const std::string& text);

}  // namespace functioncodes
