#pragma once
// One material of the material file: everything that may stand in the
// size/grade column of a bar line (rebar, smooth bars and coils, mesh,
// accessories, labor codes), 150 bytes on file.
//
// As with the other records only the file layout is binding: fields back to
// back, little-endian numbers, fixed-width texts of one byte per character.
// An unused record is all zero bytes, so readers compare through text()
// (NULs and blanks trimmed). Prices are Currency: the raw count of
// ten-thousandths, so 1.25 is stored as 12500. A record read and written
// back is byte-identical.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "datafiles/records/records.h"

namespace app {

struct Materialrecord {
    static constexpr std::size_t size = 150;

    datafiles::FixedText<1> category;          // R rebar, M mesh, A accessory, L labor
    datafiles::FixedText<1> ish;               // size mode of a rebar entry: I, S or H
    datafiles::FixedText<6> mat6;              // short name, as typed in the size/grade column
    datafiles::FixedText<12> mat12;            // long name, printed on tags and documents
    datafiles::FixedText<2> wtfactor;          // Q piece, L imperial foot, F linear foot, B bag
    double lbsperunit = 0.0;                   // pounds per unit of the weight factor
    datafiles::FixedText<2> priceunits;        // W pound, Q piece, F linear foot, B bag
    int64_t price1 = 0;                        // Currency, ten-thousandths
    int64_t price2 = 0;
    int64_t price3 = 0;
    datafiles::FixedText<2> fabcode;           // default fabricating code
    datafiles::FixedText<6> keycode;           // shorthand typed instead of the short name
    datafiles::FixedText<10> Tagsizetoprint;   // size printed on tags (blank: the size)
    datafiles::FixedText<10> Taggradetoprint;  // grade printed on tags (blank: the grade)
    datafiles::FixedText<26> Millcerttoprint;  // size-grade name on the mill certificate
    int32_t sqftper = 0;                       // square feet per mesh sheet or roll; 0 the default
    int32_t mathashcode = 0;                   // hash of the short name; 0 for a blank one
    int32_t qtyperbag = 0;                     // pieces per bag
    int32_t tagqtyperbundle = 0;               // pieces per tagged bundle
    datafiles::FixedText<12> Qbiitemname;      // accounting item name, without coating codes
    datafiles::FixedText<12> matreserved12;    // kept as read

    // The cleared record.
    void clear() { *this = Materialrecord{}; }
    // Writes exactly `size` bytes at out.
    void encode(uint8_t* out) const;
    std::string encode() const;
    // Reads the first `size` bytes; false, and the record unchanged, when
    // there are fewer.
    bool decode(std::span<const uint8_t> in);
    bool decode(std::string_view in);
    bool operator==(const Materialrecord&) const = default;
};

// A record with every text field blank and every number 0.
Materialrecord blankmaterial();

}  // namespace app
