#pragma once
// The CAD preferences file PARMSCAD.TXT: numbered lines laid out like the
// settings file (prompt in columns 1 to 40, value from column 41), in the
// setup folder beside it.
#include <string>

namespace cad {

// The path of the CAD preferences file.
std::string cadprefsfile();

}  // namespace cad
