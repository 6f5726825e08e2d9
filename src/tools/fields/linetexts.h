#pragma once
// Texts the printouts make of a bar line's fields: a dimension that counts
// arcs or turns, the labour code in parentheses, and the threading and
// labour summary of a range of lines, whether a bar needs end work, and
// the placing location written in a note.
// They keep no state.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/language/variant.h"
#include "datafiles/records/records.h"

namespace tools {

// The text for dimension `index` (1-12) of a bar of the bend type: the
// count with " Arcs" (J of 9FX) or " trn" (D of T99, SP, SPS; A B D F J of
// SPR), the count being the dimension's length text up to its dash; any
// other dimension or type gives the text unchanged.
std::string bentlinecallout(const std::string& text, const std::array<int32_t, 13>& dims, int16_t index,
                            const std::string& bendtype);
// " (T1)" for labour code T1; "" when the line has none.
std::string parenfieldtext(const datafiles::Barline& line);
// "THREADING/LABOR:  " and the distinct labour codes of lines first to last
// (the part inside the array), each "code = description", joined by ",  ";
// "" when none of them has a code.
std::string threadinglabortext(const std::vector<datafiles::Barline>& lines, int32_t first, int32_t last);
// A rebar line whose bend-type field holds a special end or length code,
// or that has a labour code; false for every line not of a rebar size.
bool hasspecialendorlabor(const datafiles::Barline& line);
// The note after its first dash (all of it when it has none) up to the next
// comma, trimmed: where the bar is placed.
std::string textafterdash(const datafiles::Barline& line);
// False (the number 0), whatever the flag given: the drawing primitives
// pass their option flags through it, so each of those options stays off.
app::Variant falsevariant(int16_t flag);

}  // namespace tools
