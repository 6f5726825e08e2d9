#pragma once
// The program's numeric conventions, kept in one place: how a text reads as
// a number, how values round to whole numbers, the widths of integers and
// reals, and how numbers are written as text. Nothing here looks at the
// locale: the decimal point is always ".", so data files and settings read
// the same on every station.
//
// Reading (val): from the start of the text; blanks, tabs and line feeds
// anywhere in it are ignored; an optional sign, digits with at most one "."
// and an optional exponent (E or D, optional sign, digits) are read, or a
// leading &H / &O with hexadecimal / octal digits; reading stops at the
// first other character; a text without a leading number reads as 0.
//   - An exponent letter without digits is not part of the number ("1E" is 1).
//   - A magnitude beyond the double range reads as the largest double of
//     that sign (so any later integer conversion overflows); one too small
//     to represent reads as 0.
//   - &H / &O values up to FFFF (177777 octal) are 16-bit and those up to
//     FFFFFFFF 32-bit two's-complement values ("&HFFFF" is -1), as the
//     original runtime read them; a longer value reads as 0.
//
// Writing (numbertext, the ordinary text form): up to 15 significant digits
// without trailing zeros; plain notation while the decimal exponent lies
// from -4 to 14, else the exponent form with a sign and at least two digits
// ("1E+15", "1E-05", "5.6789E-12"); "0.5" keeps its leading zero; negative
// zero is "0". strnumber is the other form the original runtime had: a
// leading blank for numbers that are not negative and no zero before the
// decimal point (" .5", "-.5", " 12"). singletext writes a single-precision
// value with 7 significant digits. Infinities and NaN, which the program
// never produces on purpose, are written "Infinity", "-Infinity" and "NaN".
//
// Rounding: roundhalfeven takes halves to the even neighbour (2.5 -> 2,
// -2.5 -> -2); vbint is the largest integer not above the value; fix cuts
// towards zero. cint / clng round halves to even and throw
// platform::Error(errOverflow) out of range; csng throws it beyond the
// single-precision range.
//
// Conversions of a value of any kind (cdbl, cint, clng): a number is taken
// as it is, an empty value is 0, a text must read wholly as a number
// (isnumeric) or the conversion throws errTypeMismatch, and Null throws
// errInvalidUseOfNull.
#include <cstdint>
#include <string>

#include "app/language/variant.h"

namespace app {

// The original runtime's error number for converting an absent value.
constexpr int errInvalidUseOfNull = 94;

double val(const std::string& text);

// True for a number, an empty value, and a text that reads wholly as a
// number with blanks around it allowed: a sign, digits with at most one ".",
// an optional exponent (E or D, with digits), or &H / &O digits. Thousands
// separators, currency signs and trailing signs are not numbers here.
bool isnumeric(const Variant& value);

double roundhalfeven(double value);
double vbint(double value);
double fix(double value);

int16_t cint(double value);
int32_t clng(double value);
float csng(double value);

double cdbl(const Variant& value);
int16_t cint(const Variant& value);
int32_t clng(const Variant& value);

std::string numbertext(double value);
std::string strnumber(double value);
std::string singletext(float value);

}  // namespace app
