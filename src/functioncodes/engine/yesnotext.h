#pragma once
// Normalising a typed yes or no answer, as the settings and preference
// editors store them.
#include <string>

namespace functioncodes {

// "Y" for a value that reads Y or YES, "N" for N or NO (any case, blanks
// and NULs at either end ignored); any other value exactly as given.
std::string yesnotext(const std::string& value);

}  // namespace functioncodes
