/*
 * Packs and unpacks one drawn-items record at fixed byte offsets inside the table held in app
 * state. Reading works on a padded copy, so the table is not changed. Writing patches the stored
 * bytes in place, so bytes that the struct does not carry survive a read, change and store. Both
 * directions share one set of offsets.
 */
#include "cad/drawnitems.h"

#include "app/state.h"
#include "cad/drawnitemfiles.h"
#include "datafiles/bytes.h"

namespace cad {

namespace {

namespace b = datafiles::bytes;

// The fields lie without gaps where they adjoin: outline fills bytes 40-41, the handle 42-49 and
// pointmode starts at 50.
constexpr std::size_t atstate = 4, atrotation = 8, atx = 24, aty = 32, atoutline = 40, athandle = 42,
                      atpointmode = 50, atpicked = 216;

}  // namespace

Drawnitemrecord drawnitem(int32_t callno) {
    Drawnitemrecord r;
    const auto& table = app::state().cad.drawnitems;
    if (callno < 1 || static_cast<std::size_t>(callno) >= table.size()) return r;
    std::string bytes = table[static_cast<std::size_t>(callno)];
    // A short entry is padded with zeros, so the reads below stay within the buffer.
    bytes.resize(drawnitemrecordsize, '\0');
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    r.state = b::getint16(p + atstate);
    r.rotation = b::getdouble(p + atrotation);
    r.x = b::getdouble(p + atx);
    r.y = b::getdouble(p + aty);
    r.outlinehandle = b::getint16(p + atoutline);
    r.handle1 = bytes.substr(athandle, 8);
    r.pointmode = b::getint16(p + atpointmode);
    r.picked = b::getint16(p + atpicked);
    return r;
}

void setdrawnitem(int32_t callno, const Drawnitemrecord& r) {
    if (callno < 1) return;
    auto& table = app::state().cad.drawnitems;
    if (table.empty()) table.emplace_back();
    if (static_cast<std::size_t>(callno) >= table.size()) table.resize(static_cast<std::size_t>(callno) + 1);
    std::string& bytes = table[static_cast<std::size_t>(callno)];
    bytes.resize(drawnitemrecordsize, '\0');
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    b::putint16(p + atstate, r.state);
    b::putdouble(p + atrotation, r.rotation);
    b::putdouble(p + atx, r.x);
    b::putdouble(p + aty, r.y);
    b::putint16(p + atoutline, r.outlinehandle);
    std::string handle = r.handle1;
    // Exactly 8 bytes replace 8, which keeps the record length and the offsets after the handle.
    handle.resize(8, ' ');
    bytes.replace(athandle, 8, handle);
    b::putint16(p + atpointmode, r.pointmode);
    b::putint16(p + atpicked, r.picked);
}

}  // namespace cad
