#pragma once
// The ASA bend type and the eleven ASA dimensions of a bent bar line. The
// ASA positions take the program's dimensions in letter order A B C D E
// (F or R) G H J K O; a table of bend types gets another code, moved or
// computed dimensions, or both; the T3 family follows the run's two flags.
#include <array>
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace exchange {

// ASA dimensions 1 to 11 (0 unused), in the job's length units.
using Asadimensions = std::array<int32_t, 12>;

// untranslatedt3: the file name ended in ".S"; translatet3a: the user
// asked for T3A to go out as T3. A type 37 line becomes a type 9 line in
// place (its bend type and its O); nothing else of the line changes.
std::string asatranslatebend(datafiles::Barline& line, Asadimensions& dims, bool untranslatedt3, bool translatet3a);

}  // namespace exchange
