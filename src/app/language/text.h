#pragma once
// The general text routines every screen and module calls: trimming NULs
// and blanks, the blank test, case-blind comparison, search and replace,
// splitting, counting, fitting numbers into columns and small conversions.
// Callers rely on their exact behaviour on empty texts, Null values and
// NUL-padded record fields, oddities included. Texts are bytes
// (Windows-1252); none of these routines keeps state or touches a file.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/language/variant.h"

namespace app {

std::string ltrimnulls(const std::string& text);
std::string rtrimnulls(const std::string& text);
std::string trimnulls(const Variant& value);
std::string trimnulls(const std::string& text);
std::string trimnulls(const char* text);
bool isblank(std::string_view text);
// The text is one of the codes, compared exactly (case and blanks count).
bool isoneof(std::string_view text, std::initializer_list<std::string_view> codes);
bool isoneof(std::string_view text, std::span<const std::string_view> codes);
bool sametext(const std::string& a, const std::string& b);
// The part of the text trimnulls keeps, as a view of it.
std::string_view trimmedview(std::string_view text);
// sametext of texts already trimmed: equal but for the case of letters.
bool samecaseless(std::string_view a, std::string_view b);
std::string leftchars(const std::string& text, int32_t count);
std::string replacetext(const std::string& text, const std::string& search,
                        const std::string& replacement);
void replacetextref(std::string& text, const std::string& search, const std::string& replacement);
int16_t countoccurrences(const std::string& text, const std::string& search);
// pieces is indexed from 1 (pieces[0] unused); its size fixes how many fit.
void splittext(const std::string& separator, const std::string& text,
               std::vector<std::string>& pieces, int16_t& count);
std::string csvfield(const std::string& line, int16_t fieldnumber);
std::string digitsonly(const std::string& text);
std::string numbertocode(int32_t number);
std::string formatvalue(const std::string& text, const std::string& picture);
std::string formatright(const std::string& text, const std::string& picture);
std::string fitnumber(double value, int16_t width);
std::string pluralsuffix(int16_t count);
std::string nulltext(const Variant& value);
std::string sqltext(const std::string& text);
int16_t tointeger(const Variant& value);
// A value that reads wholly as a number from -32000 to 32000, rounded
// halves to even; 0 for anything else (empty, no number, out of range).
int16_t integer16orzero(const Variant& value);
int16_t isinteger16(const Variant& value);
bool inrange(int16_t value, int32_t limit);
void swapstrings(std::string& a, std::string& b);
void swapintegers(int16_t& a, int16_t& b);
void swaplongs(int32_t& a, int32_t& b);
uint8_t estimatingbentclass(const std::string& text);

// Upper-casing as the program does it (Windows-1252 letters included).
std::string uppercase(const std::string& text);
std::string lowercase(const std::string& text);

}  // namespace app
