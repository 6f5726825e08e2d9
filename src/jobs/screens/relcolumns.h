#pragma once
// The 32 column codes of the releases grid: caption, width, input length,
// alignment and entry rule of each, and how each column's text is made
// from a Releaserecord and stored back into it.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace jobs {

constexpr int32_t relcolumncount = 32;

struct RelColumn {
    // Open keeps the grid's default; Hidden244 is hidden and Locked510
    // read-only unless the settings line of that number is "Y".
    enum class Entry { Open, Locked, Unlocked, Hidden244, Locked510 };
    const char* caption;  // codes 20 to 29 add their note number
    int width;            // characters of the grid font
    int input;            // characters typed; 0 for no limit set
    bool right;           // right-aligned
    Entry entry;
};

// Codes 0 (the row numbers) to 32.
const RelColumn& relcolumn(int32_t code);
// The caption of a code as the grid shows it.
std::string relcolumncaption(int32_t code);
// The characters a code's cell takes while typing (0: no limit set);
// "Order #" takes 10 where the job tally program is offered.
int relcolumninput(int32_t code);

// The text a column code shows for a release: trailing NULs and blanks
// removed, the release number and material code upper-cased; "" for a
// code outside 1 to 32.
std::string relcodetext(const datafiles::Releaserecord& release, int32_t code);
// Stores a typed text into the field of a column code, cut to the field;
// the weight codes store nothing. Code 1 also sets relno8 when the number
// fits in 8 characters.
void storerelcode(datafiles::Releaserecord& release, int32_t code, const std::string& text);

}  // namespace jobs
