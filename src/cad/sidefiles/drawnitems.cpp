/*
 * Translates drawn-item and extras records between structs and fixed-size byte strings, and
 * reaches the session's drawn items by call number. Packing starts from zeroed bytes and puts each
 * member at its offset; unpacking reads the same offsets, so a change of layout has to be made on
 * both sides. Lookup by call number returns an unpacked copy, so a changed record must be stored
 * again to take effect.
 */
#include "cad/sidefiles/drawnitems.h"

#include <algorithm>
#include <cctype>

#include "app/state/state.h"
#include "datafiles/records/bytes.h"

namespace cad {

namespace {

namespace b = datafiles::bytes;

// Offsets of the drawn-items fields.
constexpr std::size_t atstate = 0, atvalues = 6, atvalue5 = 38, athandle1 = 40, atside = 48, atdrawn = 50,
                      atx = 52, aty = 60, atformat = 68, attext = 70, atspare1 = 162, atspare2 = 170,
                      athandle2 = 178, attextx = 186, attexty = 194, atpicked = 210, atvalue2 = 212, atview = 220,
                      athandles = 222;
// drawnopts 5, 6, 3, 4, 2, 1 at 150 to 160, then 7 to 10 at 202 to 208.
// An extras record: its handle, call number, text flag, then its key.
constexpr std::size_t extraskeyat = 14;
// Indexed by option number with slot 0 unused; a table is needed because the offsets do not rise
// with the number.
constexpr std::array<std::size_t, 11> atopts{0, 160, 158, 154, 156, 150, 152, 202, 204, 206, 208};

// Overwrites exactly width bytes, so later fields keep their places: "2F" at 40 with width 8 fills
// 40 and 41 and blanks 42 to 47. The field must lie wholly inside bytes.
void puttext(std::string& bytes, std::size_t at, std::size_t width, const std::string& text) {
    const std::size_t n = std::min(width, text.size());
    bytes.replace(at, n, text, 0, n);
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + n), width - n, ' ');
}

// The record's bytes: the packed text itself when whole, else a copy
// padded with zeros.
const uint8_t* recordbytes(const std::string& packed, std::size_t size, std::string& padded) {
    // The pointer returned leads into packed or into padded, so both must outlive its use; that is
    // why the caller supplies padded.
    if (packed.size() >= size) return reinterpret_cast<const uint8_t*>(packed.data());
    padded = packed;
    padded.resize(size, '\0');
    return reinterpret_cast<const uint8_t*>(padded.data());
}

// Returns the full width with its padding: a handle stored as "2F" comes back as 8 characters, and
// a zeroed record gives zero bytes, not an empty text.
std::string gettext(const uint8_t* p, std::size_t at, std::size_t width) {
    return std::string(reinterpret_cast<const char*>(p + at), width);
}

}  // namespace

// The fields cover the record without a gap, the last being 36 bytes from 222 to the end at 258,
// so a new field has no spare room.
std::string packdrawnitem(const Drawnitemrecord& r) {
    std::string bytes(drawnitemrecordsize, '\0');
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    for (std::size_t i = 1; i <= 3; ++i) b::putint16(p + atstate + 2 * (i - 1), r.drawnstate[i]);
    // Members count from 1, hence i - 1: value 3 lands at 6 + 16 = 22 and value 4 at 30.
    for (std::size_t i = 1; i <= 4; ++i) b::putdouble(p + atvalues + 8 * (i - 1), r.drawnvalues[i]);
    b::putint16(p + atvalue5, r.drawnvalue5);
    puttext(bytes, athandle1, 8, r.handle1);
    b::putint16(p + atside, r.drawnside);
    b::putint16(p + atdrawn, r.calloutdrawn);
    b::putdouble(p + atx, r.drawnx);
    b::putdouble(p + aty, r.drawny);
    b::putint16(p + atformat, r.drawnformat);
    puttext(bytes, attext, 80, r.drawntext);
    for (std::size_t i = 1; i <= 10; ++i) b::putint16(p + atopts[i], r.drawnopts[i]);
    b::putdouble(p + atspare1, r.drawnspare1);
    b::putdouble(p + atspare2, r.drawnspare2);
    puttext(bytes, athandle2, 8, r.handle2);
    b::putdouble(p + attextx, r.textx);
    b::putdouble(p + attexty, r.texty);
    b::putint16(p + atpicked, r.drawnpicked);
    b::putdouble(p + atvalue2, r.drawnvalue2);
    b::putint16(p + atview, r.drawnview);
    puttext(bytes, athandles, 36, r.handles);
    return bytes;
}

Drawnitemrecord unpackdrawnitem(const std::string& packed) {
    std::string padded;
    const uint8_t* p = recordbytes(packed, drawnitemrecordsize, padded);
    Drawnitemrecord r;
    for (std::size_t i = 1; i <= 3; ++i) r.drawnstate[i] = b::getint16(p + atstate + 2 * (i - 1));
    for (std::size_t i = 1; i <= 4; ++i) r.drawnvalues[i] = b::getdouble(p + atvalues + 8 * (i - 1));
    r.drawnvalue5 = b::getint16(p + atvalue5);
    r.handle1 = gettext(p, athandle1, 8);
    r.drawnside = b::getint16(p + atside);
    r.calloutdrawn = b::getint16(p + atdrawn);
    r.drawnx = b::getdouble(p + atx);
    r.drawny = b::getdouble(p + aty);
    r.drawnformat = b::getint16(p + atformat);
    r.drawntext = gettext(p, attext, 80);
    for (std::size_t i = 1; i <= 10; ++i) r.drawnopts[i] = b::getint16(p + atopts[i]);
    r.drawnspare1 = b::getdouble(p + atspare1);
    r.drawnspare2 = b::getdouble(p + atspare2);
    r.handle2 = gettext(p, athandle2, 8);
    r.textx = b::getdouble(p + attextx);
    r.texty = b::getdouble(p + attexty);
    r.drawnpicked = b::getint16(p + atpicked);
    r.drawnvalue2 = b::getdouble(p + atvalue2);
    r.drawnview = b::getint16(p + atview);
    r.handles = gettext(p, athandles, 36);
    return r;
}

// Only a prefix test: key "AB" also matches a stored "ABC", so a caller must still compare the
// unpacked key. A record too short to hold the key is refused before its bytes are read.
bool extraskeycanbe(const std::string& bytes, const std::string& key) {
    if (bytes.size() < extraskeyat + key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(bytes[extraskeyat + i])) !=
            std::toupper(static_cast<unsigned char>(key[i])))
            return false;
    return true;
}

std::string packextras(const Extrasrecord& r) {
    std::string bytes(extrasrecordsize, '\0');
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    puttext(bytes, 0, 8, r.handle);
    // Handle in 0 to 7, call number in 8 to 11, text flag in 12 and 13, and 20 bytes of text from
    // 14 make up the 34.
    b::putint32(p + 8, r.extraline);
    b::putint16(p + 12, r.extratext);
    puttext(bytes, extraskeyat, 20, r.extraspare);
    return bytes;
}

Extrasrecord unpackextras(const std::string& packed) {
    std::string padded;
    const uint8_t* p = recordbytes(packed, extrasrecordsize, padded);
    Extrasrecord r;
    r.handle = gettext(p, 0, 8);
    r.extraline = b::getint32(p + 8);
    r.extratext = b::getint16(p + 12);
    r.extraspare = gettext(p, extraskeyat, 20);
    return r;
}

Drawnitemrecord drawnitem(int32_t callno) {
    const auto& table = app::state().cad.drawnitems;
    // The sign is tested first, since a negative number cast to size_t would become a huge one.
    if (callno < 1 || static_cast<std::size_t>(callno) >= table.size()) return unpackdrawnitem("");
    return unpackdrawnitem(table[static_cast<std::size_t>(callno)]);
}

void setdrawnitem(int32_t callno, const Drawnitemrecord& r) {
    if (callno < 1) return;
    auto& table = app::state().cad.drawnitems;
    // Slot 0 must exist before the table grows, so that it stays an empty placeholder. Storing
    // call number 5 in a table of 3 slots then makes 6, with records 3 and 4 zeroed.
    if (table.empty()) table.emplace_back();
    if (table.size() <= static_cast<std::size_t>(callno))
        table.resize(static_cast<std::size_t>(callno) + 1, std::string(drawnitemrecordsize, '\0'));
    table[static_cast<std::size_t>(callno)] = packdrawnitem(r);
}

}  // namespace cad
