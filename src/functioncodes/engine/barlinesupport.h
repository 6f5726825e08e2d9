#pragma once
// Small routines the bar-line entry, the printouts, the drawing side and the
// function codes share: the recut rule, clearing function and comment lines,
// notice markers, caret marks, digit-based keys, safe conversions, short
// codes packed into numbers, macro lookup and size and rounding tests.
// Callers rely on the exact edge behaviour written beside each.
#include <cstdint>
#include <string>
#include <vector>

#include "app/language/variant.h"
#include "datafiles/records/records.h"

namespace functioncodes {

// The text trimmed of blanks and NULs, from its first digit on; the whole
// trimmed text when it holds no digit (B501 gives 501, ABC gives ABC).
std::string fromfirstdigit(const std::string& text);
// The text without trailing blanks, cut after its last digit; a digit in the
// first position alone does not count, so a text whose only digit is its
// first character, or that has none, comes back unchanged (12AB gives 12,
// A1B gives A1, 1AB stays 1AB).
std::string uptolastdigit(const std::string& text);
// The value as a whole number when it is numeric and within
// +-2,000,000,000; otherwise 0.
int32_t safelongvalue(const app::Variant& value);
// Blank, or NONE in any case.
bool isblankornone(const std::string& text);
// The trimmed, upper-cased text with each character's code as two decimal
// digits, the first most significant (AB gives 6566, "" gives 0). Built
// from the last character; a step that would overflow 32 bits (a text of
// more than four characters) ends it with the value built so far.
int32_t textcodestonumber(const std::string& text);
// A text longer than 7 characters whose trimmed form fits in 7 becomes that
// form right-justified in 7; any other text comes back unchanged.
std::string rightjustifyseven(const std::string& text);
// At most #5 for imperial sizes, at most 15 for metric ones.
bool issmallbarsize(int32_t size, int16_t imperial);
// The whole-inch option of settings line 16; off while the open job asks
// for quarter inches.
bool secondwholeinchoption();
// Index of the first macro whose name (from character 81 of its formula)
// reads as `name`, case and blanks ignored; 0 when none.
int32_t findmacroformula(const std::string& name);

// Removes every "^" from the note and the expanded comment; true when there
// was one.
bool stripcaretmarks(datafiles::Barline& line);
// Empties every function line and comment line of lines 1 to the last.
void clearfunctionandcommentlines(std::vector<datafiles::Barline>& lines);
// Writes the marker file of a one-time notice; a file error only means the
// notice may be shown again, so none is reported.
void writenoticemarker(const std::string& path);

// The union recut rule of the job's fabricator: bars shorter than the rule's
// limit are cut from longer shop bars. Clears the line's shop length and
// shop-bar count (k9), then, for a line the rule covers: without `apply`
// sets `needsrecut` when the line carries no recut data yet and leaves the
// line as it was; with `apply` sets the shop length and count and the drop
// (quarter inches). A line of no rebar size or a blank rule loses its recut
// code.
void applyrecutrule(bool apply, const std::string& rule, datafiles::Barline& line, int32_t& drop,
                    bool& needsrecut);

}  // namespace functioncodes
