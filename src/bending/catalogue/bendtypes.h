#pragma once
// Bend-type codes and their families. A bar line names its shape by a code
// of up to three characters ("1", "17", "T3", "S4A", "9FX"); a blank code or
// "STR" is a straight bar. Besides the built-in codes the installation may
// define custom ones in the shape master. Nearly every calculation branches
// on the code, so the classifiers here are shared by all of them.
//
// Each routine normalises the code itself, and how is part of its contract:
// findbendcode and the fixed families (is3family, isS4family, is37family,
// is37or9A) ignore case and surrounding blanks; bendtypeindex compares the
// trimmed code exactly, case included; is25or26family, isstirruptype and
// istietype upper-case and trim. None of them writes anything.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace bending {

// The 1-based index of the first shape-master record whose code equals the
// code (case and surrounding blanks ignored); 0 when none or the code is blank.
int32_t findbendcode(const std::string& code);

// The code names a known bend shape: a custom type, a built-in number
// (1-27, 32-37, 41-48, 71-72), a listed lettered code, a 3-family code or
// one of the special length codes. "STR" is not one; callers test it.
bool bendtypeindex(const std::string& code);

bool is3family(const std::string& code);       // 3A 3B 3C 3F 15 3D
bool isS4family(const std::string& code);      // S4A S4B S4C
bool is37family(const std::string& code);      // 37A 37B 37C
bool is37or9A(const std::string& code);        // 37 9A
bool is25or26family(const std::string& code);  // 25 26 26A 26C 25B 26B
// One lookup for the tests asked together, normalising as is3family does
// (is25or26family's upper-casing and trimming agree with it):
bool isgallopingfamily(const std::string& code);     // is3family or isS4family
bool is3or25or26or37family(const std::string& code);  // is3family, is25or26family or is37family
// "S" and a digit 1-9 (S1, S2A, S10 ...), and the 37 family.
bool isstirruptype(const std::string& code);
// "T" and a digit 1-9 except T99; "B" and a number 1-9 (B2A, B5A); B10, B13.
bool istietype(const std::string& code);

// The type of an arc bar whose arc is over half the circumference: "9A"
// with the alternate bend-type set (settings line 289), else "37".
std::string largearcbendtype();

// The number a text starts with, rounded to a whole number (halves to
// even); 0 when it starts with none ("13B" gives 13).
double leadingnumber(const std::string& text);

// The lettered codes known to bendtypeindex, in the order they are listed.
std::span<const std::string_view> listedbendcodes();

}  // namespace bending
