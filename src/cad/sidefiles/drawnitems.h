#pragma once
// The drawn-items record (what was drawn for a call number, 258 bytes in
// the .DEC file) and the drawing-extras record (a drawing entity linked to
// a call number, 34 bytes in the .DEE file), packed and unpacked at their
// file offsets: little-endian numbers, blank-padded texts. The open
// release's tables app::state().cad.drawnitems and .extras hold the packed
// records from 1, so that fields no routine reads are written back as read.
#include <array>
#include <cstdint>
#include <string>

namespace cad {

constexpr std::size_t extrasrecordsize = 34;
constexpr std::size_t drawnitemrecordsize = 258;

// The callout format of a detailing (text) callout.
constexpr int16_t detailingcalloutstate = 6;

struct Drawnitemrecord {
    std::array<int16_t, 4> drawnstate{};   // 1 to 3; 3: a picked structure was recorded
    std::array<double, 5> drawnvalues{};   // 1 to 4: angle, spare, reference x, y
    int16_t drawnvalue5 = 0;               // drawnvalues (5): bars are taken off the outline of handle1
    std::string handle1;                   // 8: the callout's main entity
    int16_t drawnside = 0;                 // the point mode: the outline's sides exchanged
    int16_t calloutdrawn = 0;
    double drawnx = 0.0, drawny = 0.0;     // the callout's insertion point
    int16_t drawnformat = 0;               // callout format when drawn
    std::string drawntext;                 // 80: callout text option when drawn
    std::array<int16_t, 11> drawnopts{};   // 1 to 10: callout choice flags
    double drawnspare1 = 0.0, drawnspare2 = 0.0;
    std::string handle2;                   // 8: the text entity added for the line
    double textx = 0.0, texty = 0.0;
    int16_t drawnpicked = 0;
    double drawnvalue2 = 0.0;
    int16_t drawnview = 0;
    std::string handles;                   // 36
    // A structure was drawn or picked for the line, with its bars taken off
    // or not: its place goes where the line's callout goes.
    bool structuredrawn() const { return drawnvalue5 != 0 || drawnstate[3] != 0; }
};

struct Extrasrecord {
    std::string handle;                    // 8
    int32_t extraline = 0;                 // call number; 0 = no longer linked
    int16_t extratext = 0;                 // the entity is callout text
    std::string extraspare;                // 20
};

// A record as its file holds it, and back; a short text is padded with
// blanks, a long one cut; missing bytes read as zero.
std::string packdrawnitem(const Drawnitemrecord& r);
Drawnitemrecord unpackdrawnitem(const std::string& bytes);
std::string packextras(const Extrasrecord& r);
Extrasrecord unpackextras(const std::string& bytes);
// Whether a packed extras record's key can be key (case aside), looked at
// where it lies: a caller scanning every record for one key unpacks only
// those that can match.
bool extraskeycanbe(const std::string& bytes, const std::string& key);

// The record of a call number; an empty record for a call number outside
// the table.
Drawnitemrecord drawnitem(int32_t callno);
// Stores the record, growing the table (keeping its records) when the call
// number lies beyond its end; call numbers below 1 are ignored.
void setdrawnitem(int32_t callno, const Drawnitemrecord& record);

}  // namespace cad
