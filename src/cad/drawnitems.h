#pragma once
// The fields of one record of the drawn-items table (what was drawn for a
// call number), read from and written into its packed bytes in
// app::state().cad.drawnitems, which is indexed by call number.
#include <cstdint>
#include <string>

namespace cad {

// The drawing state that marks a detailing-format callout.
constexpr int16_t detailingcalloutstate = 6;

struct Drawnitemrecord {
    int16_t state = 0;          // drawing state (callout format)
    double rotation = 0.0;
    double x = 0.0;             // placement, drawing units
    double y = 0.0;
    int16_t outlinehandle = 0;  // the outline's handle is kept in handle1
    std::string handle1;        // 8 characters
    int16_t pointmode = 0;
    int16_t picked = 0;
};

// The record of a call number; an empty record for a call number outside
// the table.
Drawnitemrecord drawnitem(int32_t callno);
// Stores the record, growing the table (keeping its records) when the call
// number lies beyond its end; call numbers below 1 are ignored.
void setdrawnitem(int32_t callno, const Drawnitemrecord& record);

}  // namespace cad
