/*
 * Works on the pick source's entities around a structure, and reads or changes single fields
 * inside the packed drawn-item records. The field functions all go through one checked lookup,
 * which throws for a call number outside the table, so the table must be grown before a new
 * number's fields are set. Changes are made in place, without unpacking the whole record.
 */
#include "cad/structuredrawing.h"

#include <cmath>
#include <cstring>

#include "app/state.h"
#include "app/text.h"
#include "app/waits.h"
#include "cad/drawnitemfiles.h"
#include "platform/error.h"

namespace cad {

// The order differs from GetBoundingBox: here low and high X come first, then low and high Y. All
// four are doubles, so a mix-up would still compile.
void entitybounds(const Pickentity& entity, double& lowx, double& highx, double& lowy, double& highy) {
    entity.GetBoundingBox(lowx, lowy, highx, highy);
}

// Points on the window's edge count as inside. Neither list nor count is reset, so results add to
// what the caller passes in.
void readcalloutsfromdwg(const Pickentity& /*entity*/, std::vector<std::shared_ptr<Pickentity>>& list,
                         int32_t& count, double lowx, double lowy, double highx, double highy, bool /*flag1*/,
                         bool /*flag2*/) {
    for (const auto& e : picksource().entities) {
        if (!e || e->deleted) continue;
        if (e->centrex < lowx || e->centrex > highx || e->centrey < lowy || e->centrey > highy) continue;
        list.push_back(e);
        ++count;
    }
}

void polylineextents(const Pickentity& polyline, double& x, double& y, double& rotation) {
    x = polyline.minx;
    y = polyline.miny;
    rotation = 0.0;
}

void drawstructure(double x, double y, double rotation, const datafiles::Barline& line,
                   std::shared_ptr<Pickentity>& drawn, int16_t /*pointmode*/) {
    // Cleared first, so a refusal leaves null and not an entity from an earlier call.
    drawn = nullptr;
    Picksource& source = picksource();
    if (source.drawingrefused) return;
    const bool circle = app::sametext(line.code.text(), "CIRC");
    auto e = newentity(circle ? Pickentity::Kind::circle : Pickentity::Kind::lwpolyline);
    e->closed = true;
    // The extents shrink to the placement point, so polylineextents on this outline gives back the
    // same x and y.
    e->centrex = e->minx = e->maxx = x;
    e->centrey = e->miny = e->maxy = y;
    (void)rotation;
    source.drawn.push_back(e);
    drawn = e;
}

void fcntakeoff(const Pickentity& /*entity*/, int32_t lineindex, std::vector<datafiles::Barline>& /*lines*/,
                std::vector<datafiles::Barline>& /*dwork*/, int16_t /*pointmode*/) {
    picksource().takeoffs.push_back(lineindex);
}

void panlfromdrawing(datafiles::Barline& /*line*/, const Pickentity& /*polyline*/) {}

void rangbentlabelsdraw() {}

void showalldone() { app::showdisplaybox("All Done", 1.0f); }

namespace {

// Lengthens a short record in the table itself, even for a read, so that fields up to byte 258
// exist. The reference holds only until the table is resized.
std::string& record(int32_t callno) {
    auto& table = app::state().cad.drawnitems;
    if (callno < 1 || static_cast<std::size_t>(callno) >= table.size())
        throw platform::Error(platform::errSubscript, "No drawn-item record for the call number");
    std::string& r = table[static_cast<std::size_t>(callno)];
    if (r.size() < drawnitemrecordsize) r.resize(drawnitemrecordsize, '\0');
    return r;
}

// The type of value sets how many bytes change: an int16_t at 38 fills 38 and 39, while a double
// there would run into handle1 at 40.
template <class T>
void put(int32_t callno, std::size_t at, T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    std::string& r = record(callno);
    for (std::size_t i = 0; i < sizeof(T); ++i) r[at + i] = static_cast<char>(bytes[i]);
}

template <class T>
T get(int32_t callno, std::size_t at) {
    const std::string& r = record(callno);
    T value{};
    // Copied bytewise because offsets such as 6 and 22 are not aligned for a double.
    std::memcpy(&value, r.data() + at, sizeof(T));
    return value;
}

}  // namespace

void growdrawnitems(int32_t callno) {
    auto& table = app::state().cad.drawnitems;
    if (callno < 1) return;
    if (table.empty()) table.emplace_back();
    if (table.size() <= static_cast<std::size_t>(callno))
        table.resize(static_cast<std::size_t>(callno) + 1, std::string(drawnitemrecordsize, '\0'));
}

void setdrawnint16(int32_t callno, std::size_t at, int16_t value) { put(callno, at, value); }
void setdrawndouble(int32_t callno, std::size_t at, double value) { put(callno, at, value); }

void setdrawntext(int32_t callno, std::size_t at, std::size_t length, const std::string& text) {
    std::string field = text.substr(0, length);
    // Cut or padded to exactly length, so the replace keeps the record's size and the fields
    // behind it do not shift.
    field.resize(length, ' ');
    record(callno).replace(at, length, field);
}

int16_t drawnint16(int32_t callno, std::size_t at) { return get<int16_t>(callno, at); }
double drawndouble(int32_t callno, std::size_t at) { return get<double>(callno, at); }
std::string drawntext(int32_t callno, std::size_t at, std::size_t length) {
    return record(callno).substr(at, length);
}

}  // namespace cad
