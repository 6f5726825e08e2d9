#pragma once
// Bundling tables: for each bar size, bundle figures and the shop's stock
// lengths, one file per customer or the shared "default", in
// datadrive & "\ZORVA97\DATA\BUNDLING\", no extension. 540 lines, one value
// a line: 30 rows of 18 fields (line 18(r - 1) + f is field f of row r).
// File rows 1 to 10 are sizes 2 to 11, row 11 size 14, row 12 size 18,
// rows 13 to 24 sizes 19 to 30; rows 25 to 30 are read but not kept.
// Fields 1 to 8 are four pairs (pieces per bundle, pounds per bundle) for
// the bundle kinds 1 to 4; fields 9 to 18 five pairs (count, stock length
// as an imperial length text). The program only reads these files.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace datafiles {

constexpr int bundlingrows = 30;
constexpr int bundlingfields = 18;

// [size][member][pair]: member 1 the first number of the pair, 2 the second.
using Bundlingpairs = OneBased<OneBased<OneBased<int32_t, 4>, 2>, 30>;
// [size][member][k]: member 1 the count, 2 the stock length in quarter inches.
using Stocklengthpairs = OneBased<OneBased<OneBased<int32_t, 5>, 2>, 30>;
// The file's texts, [row][field].
using Bundlingtexts = OneBased<OneBased<std::string, bundlingfields>, bundlingrows>;

// datadrive & "\ZORVA97\DATA\BUNDLING\" (the folder is not made).
std::string bundlingfolder();
// The size number a file row stands for (31 to 36 for rows 25 to 30).
int32_t bundlingrowsize(int row);

// Re-creates both tables as zeros and fills them from the bundling file of
// that name. A missing or unreadable file leaves them zero.
void loadbundling(const std::string& name, Bundlingpairs& bundlingpairs,
                  Stocklengthpairs& stocklengthpairs);
// Reads the file into the texts (made first when missing). A missing file
// leaves the texts as they were; otherwise they are cleared first and the
// fields after the file's end stay empty. One that cannot be read is told
// once and leaves them cleared.
void readbundlingfile(const std::string& name, Bundlingtexts& texts);

// The default bundling table of a fresh installation, as file texts: in
// every row, for each of the four kinds, the pieces of 60 ft bars that make
// a bundle of at most 4000 lb (1 to 100 pieces) and that weight, 4000 lb;
// the first stock length 60 ft with the same piece count. Bar weights are
// the ASTM A615 nominal weights (#2 a 1/4 in plain bar), and for the size
// numbers without a standard bar (12, 19 to 36) the weight of a round steel
// bar of size/8 in. Every count is above 0, so no reader divides by zero.
Bundlingtexts defaultbundlingtexts();
// Writes the default table as BUNDLING\default when that file is missing
// (the folder made as needed). True when it was written; an existing file
// is never touched. A failure goes to the caller (platform::Error).
bool writedefaultbundling();

}  // namespace datafiles
