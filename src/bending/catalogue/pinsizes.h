#pragma once
// Pin sizes: the diameter of the bending pin and the deduction of one
// 90-degree bend, by bar size (1 to 18) and bend class (1 heavy, 2 light, 3
// read and never asked for). Both tables are read once at start-up from
// "PINSIZES.TXT" and "PINSIZ90.TXT" in the bending folder of the data drive
// and only looked up afterwards; an entry of 0 means "not given", and the
// lookups then fall back on neighbouring sizes or built-in values.
//
// Values are inches (pin diameters stored as quarter inches) in the
// standard size sets, millimetres with the alternate size set, where the
// size is the index in the alternate size list.
//
// The files are lists of numbers separated by commas, blanks or line ends:
// three groups, class 1 first, each one number per size, smallest first
// (sizes 2 3 4 5 6 7 8 9 10 11 14 18 in the standard sets, indexes 1 to 18
// with the alternate set). Numbers missing at the end leave their entries
// 0 and numbers after the last are ignored.
#include <cstdint>
#include <optional>
#include <string>

namespace bending {

// The bending folder of the data drive, with its trailing backslash.
std::string bendingfolder();

// Empties both tables and refills them from the two files. A missing file
// leaves its table empty without a message; a file that stays unreadable
// for the file routines' retry bound is treated as missing. A field that
// is not a number reads as 0, as does a pin entry outside the 16-bit range.
void pinsizesfile();

// The pin diameter of the size and class in inches (millimetres with the
// alternate set); no value for a size below 1 or above 18 (such a bar gets
// no deduction). A zero entry takes the nearest non-zero entry of a smaller
// size, else of a larger one; with none, or a negative entry, the default
// of 3 inches (50 mm).
std::optional<double> pindiameter(int16_t size, int16_t bendclass);

// The deduction of one 90-degree bend in inches (millimetres with the
// alternate set, where the entry is taken as it stands). In the standard
// sets size 12 takes size 11's entry, and a zero entry the built-in value.
// The value is single precision, widened.
double bend90deduction(int16_t size, int16_t bendclass);

// The cut-length allowance of the codes "555", "111" and "112" for the size
// (rounded to a whole number) in inches, twice that when doubled; 0 for a
// size without one. Negative allowances lengthen the cut.
double sizeallowance(double size, bool doubled);

// The default pin-size file of a fresh installation: the minimum inside
// bend diameters of ACI 318 in quarter inches, in the file's order.
std::string defaultpinsizesbytes();
// Writes the default as PINSIZES.TXT when that file is missing (its folder
// made as needed). True when it was written. A failure goes to the caller
// (platform::Error).
bool writedefaultpinsizes();

}  // namespace bending
