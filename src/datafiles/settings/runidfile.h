#pragma once
// Run-id files: the record of one printing run saved as a single PDF
// document, naming up to 20 releases the document belongs to. They come
// from another program into the data drive's "\zorva97\data\osrunid\"
// folder as the run id with ".INP"; this program only reads them.
//
// Record layout (1952 bytes, little-endian, no gaps):
//      0  14 bytes of numbers (kept as read)
//     14  text of 48
//     62  runidnames: 20 texts of 12
//    302  first table, 20 x 20 signed 16-bit, first index fastest
//   1102  second table, the same
//   1902  text of 50
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "datafiles/records/records.h"

namespace datafiles {

struct Trackerpdfrecord {
    static constexpr std::size_t size = 1952;

    std::array<char, 14> numbers{};
    FixedText<48> text1;
    OneBased<FixedText<12>, 20> runidnames;
    // table(i, j) at ((j - 1) * 20 + (i - 1)).
    std::array<int16_t, 400> table1{};
    std::array<int16_t, 400> table2{};
    FixedText<50> text2;

    // False, and the record unchanged, for fewer than size bytes.
    bool decode(std::string_view in);
};

// Reads the run id's record file into record when the run id is not blank
// and the file exists; otherwise record is left as it was (and no folder is
// made for a blank run id). A file that cannot be read, or is shorter than
// a record, goes to the caller as platform::Error.
void readrunidfile(const std::string& runid, Trackerpdfrecord& record);

}  // namespace datafiles
