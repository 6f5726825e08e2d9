#pragma once
// Lap codes: a short text typed where a length is expected that names a
// lap splice, and the lap-splice length it stands for at a bar size.
//
// A code is, blanks and case aside: an optional bar size (3 to 18), the
// class A or B (tension) or C (compression), and for A and B the position T
// (top bar) or O (other), the case 1 or 2 and the concrete strength digit 3
// to 8 (thousands of psi), then an optional E for epoxy. "11C", "AT13" and
// "11BO28E" are codes. The lengths are those of the simplified ACI 318
// provisions for Grade 60 bars in normal-weight concrete.
#include <cstdint>
#include <string>

namespace bending {

// The six parts of a lap code (each empty when missing). The code is taken
// upper-cased; the caller removes its blanks.
struct Lapspec {
    std::string size, lapclass, position, lapcase, strength, coating;
};
void parselapspec(const std::string& code, std::string& size, std::string& lapclass, std::string& position,
                  std::string& lapcase, std::string& strength, std::string& coating);
Lapspec parselapspec(const std::string& code);

// True when the text is a complete lap code. "LAP?" shows the lap-code
// notice and answers false.
bool parselapcode(const std::string& entry);

// The lap-splice length of the code for a bar size in the job's size mode
// (the code's own size wins), in the job's length unit; an E in the code or
// the flag makes the bar epoxy-coated. 0 when the inputs have no value.
int32_t laplength(const std::string& code, int32_t size, bool epoxy);

}  // namespace bending
