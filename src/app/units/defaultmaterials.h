#pragma once
// The material table of a fresh installation: the standard deformed
// reinforcing bars of each size mode with their nominal weights and
// diameters, and the accessory entry "ACC".
//   - imperial #3 to #18 (ASTM A615/A706, Grade 60), entries 1 to 11;
//   - soft metric 10 to 57, the same bars by their millimetres (ASTM A615M,
//     Grade 420), entries 12 to 22;
//   - hard metric 10M to 55M (CSA G30.18, Grade 400W), entries 23 to 30;
//   - "ACC", entry 31;
//   - the imperial bars again under their bare numbers "3" to "18",
//     entries 32 to 42, as generated lines write their sizes.
// Weights are stored as the record keeps them: pounds per foot (weight
// factor L, priced per pound), metric masses converted exactly from kg/m.
// The nominal diameter is printed in the mill certificate name
// ("#5 GR60 DIA 0.625 IN", "16 GR420 DIA 15.9 MM").
#include <vector>

#include "app/units/materialrecord.h"

namespace app {

// Pounds per foot in one kilogram per metre.
constexpr double lbsperftperkgperm = 0.3048 / 0.45359237;

// The default table, entries 1 to 1500 (element 0 unused).
std::vector<Materialrecord> defaultmaterialtable();
// Writes the default table as the material file when there is none (its
// folder made as needed). True when it was written; an existing file is
// never touched. A failure goes to the caller (platform::Error).
bool writedefaultmaterialfile();

}  // namespace app
