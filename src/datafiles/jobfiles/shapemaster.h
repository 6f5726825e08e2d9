#pragma once
// The shape master file: the custom bend types of the installation, one
// 831-byte record per type, back to back. The program only reads it, into
// the program-wide table state().datafiles.shapemaster; it comes with the
// installation's data. A daily copy SHAPEMAS.BAK is kept beside it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/records/records.h"

namespace datafiles {

// One custom bend type. The layout is binding (fields back to back,
// little-endian numbers); what each field means belongs to the bend-type,
// bending-sequence, geometry and picture routines that read it.
struct Shapemasterrecord {
    static constexpr std::size_t size = 831;

    FixedText<3> bendcode;                 // bend type code, the key of the table
    FixedText<1> shapeflag;                // class letter; "L" is tested by the weight summaries
    FixedText<12> dimletters;              // the dimension letters the type uses
    FixedText<20> tagformula1;             // first part of the tag-length formula
    OneBased<FixedText<30>, 10> formulas;  // leg formulas 1 to 10
    OneBased<FixedText<3>, 5> itemcodes;   // item fields, three numbers per item
    OneBased<FixedText<20>, 5> itemtexts;  // item texts
    OneBased<FixedText<6>, 15> shapecodes6;
    OneBased<FixedText<9>, 10> shapecodes9;
    OneBased<FixedText<4>, 2> lengthkeys;  // read by the size-dependent standard length
    OneBased<int16_t, 9> shapenumbers;
    FixedText<20> tagformula2;             // second part of the tag-length formula
    FixedText<154> shapenotes;

    // The tag-length formula: the two parts, each trimmed, one after the
    // other; "A+B+C+D+E+F+G" when both are blank.
    std::string tagformula() const;

    void clear() { *this = Shapemasterrecord{}; }
    // Writes exactly `size` bytes.
    std::string encode() const;
    // Reads the first `size` bytes; false, and the record unchanged, when
    // there are fewer.
    bool decode(std::string_view in);
    bool operator==(const Shapemasterrecord&) const = default;
};

// datadrive & "\ZORVA97\DATA\BENDING\SHAPEMAS.DAT".
std::string shapemasterpath();

// Reads the shape master file at path (the default file when path is
// blank) into table, records from index 1. The table always ends up with at
// least one record: a missing or empty file, or one that cannot be read,
// gives one blank record (no custom bend type). A file last written before
// today is first copied to the path less ".DAT" plus ".BAK". No message.
void readshapemaster(std::vector<Shapemasterrecord>& table, const std::string& path);

}  // namespace datafiles
