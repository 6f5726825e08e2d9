#pragma once
// The material file MATERIAL.TXT and the program-wide material table
// (state().core.materialtable and materialcount). The file is 1500
// material records back to back, record n at byte (n - 1) x 150; it is read
// whole into the table and written back whole. Files of the older 100- and
// 900-record layouts are grown to 1500 records once, with a message.
// MATERIAL.BAK (a daily copy) and MATERIAL.BAC (an older copy) sit beside
// it.
//
// Stations share the file without a lock: the writer replaces it in one
// step, so a reader sees the old file or the new one, never half of one.
#include <cstdint>
#include <string>

#include "app/units/materialrecord.h"

namespace app {

// The table's size once loaded, and the sizes of the older layouts.
constexpr int32_t materialentries = 1500;

// datadrive & "\ZORVA97\DATA\MATERIAL\MATERIAL.TXT".
std::string materialfilepath();

// Loads the table: grows an old file, keeps the backups, translates smooth
// bar names (settings line 41), counts. A file that yields no material is
// read again every 0.1 s for up to 2 s; then the table stays empty and one
// message says so. A file that is there but cannot be read is told once
// and left alone (the table stays empty and is never written over it); one
// ending in a partial record is kept as a damaged copy first.
void loadmaterialfile();
// Writes the whole table over the file (in zip mode into its archive).
// Nothing in a read-only run, for an empty table or over a file that could
// not be read in this run; a write that still
// fails after 2 s of retries is reported. True when the file was written.
bool writematerialfile();

// materialcount: one more than the index of the last entry with a short
// name, 0 when there is none.
void countmaterials();
// The last index a loop over the table visits: materialcount, but never
// past the table's end.
int32_t lastmaterialindex();
// Sets every entry's mathashcode from its short name.
void setmaterialhashcodes();
// The hash code of a short name: the sum of each character's code times 10
// to the power of its position (from 1), 0 for a blank name, never 0 for
// another ("#4" gives 5550).
int32_t materialhashcode(const std::string& text);
// The two records agree in every field the material editor compares
// (texts stripped and letter case ignored, but the accounting item name
// exactly; the hash code and reserved field not at all).
bool samematerial(const Materialrecord& a, const Materialrecord& b);

}  // namespace app
