#pragma once
// The lengths in a bar line's note rewritten in the other unit system, for
// a callout written in millimetres in an imperial job or in feet and
// inches in a metric one. Only what reads as a length changes: inch values
// (12"), feet-inch lengths (25-072, fraction characters included) in an
// imperial job; spacings (@300) and laps (LAP 600) in a metric job.
#include <cstdint>
#include <string>

namespace cad {

// Positions are 1-based in the text searched; all three are 0 when
// nothing is found.
struct Notevalue {
    int32_t first = 0;
    int32_t last = 0;
    int32_t value = 0;
};

// With otherunits and a note that is not blank, convertnoteslengths of the
// note; otherwise the note exactly as it is.
std::string convertnotesmaybe(bool otherunits, const std::string& note);
// The note trimmed, its lengths converted in at most 21 rounds of each
// kind, however many it holds.
std::string convertnoteslengths(const std::string& note);
// After the first `start` characters: the first inch mark with a digit
// one or two places before it. first is the blank before the number (or
// the first character searched), last the inch mark, value the whole
// inches.
Notevalue findinchvalue(const std::string& text, int32_t start);
// After the first `start` characters (fraction characters read as their
// quarter digit, "%" left out): the first dash with a digit before it and
// one of the two characters after it a digit. first and last bound the
// run of digits and dashes around it (last is the place after it), value
// its quarter inches.
Notevalue findfeetinchvalue(const std::string& text, int32_t start);
// After the first `start` characters: the digits after the first "@" or
// "LAP" (any case), two at least. first and last are the first and last
// digit, value the millimetres.
Notevalue findmmvalue(const std::string& text, int32_t start);

}  // namespace cad
