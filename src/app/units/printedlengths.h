#pragma once
// The printed forms of a length: short lengths in inches with the inch mark
// (30"), quarter inches as fraction characters (30½"), feet with an
// apostrophe (25'-7½"), metres with three decimals ( 1.234), and the
// seven-character field of bend-shape pictures.
//
// Lengths are in the job's unit (quarter inches in imperial length mode).
// The fraction characters are those of settings lines 4 to 6; a blank one
// leaves the quarter digit in place.
//
// The bend-shape field ("  25072" for 25 ft 7 1/2 in, "   503 " for 5 ft
// 3 in) keeps its blanks in front: its readers take the feet from
// characters 2 to 4, the inches from 5 and 6 and the quarter digit from 7.
#include <cstdint>
#include <string>

namespace app {

// A whole number of inches as that number and the inch mark (1200 gives
// 300"); other lengths, and metric ones, as the standard text.
std::string lengthtoinchestext(int32_t length);
// Imperial lengths under 49 inches in inches with the inch mark, a quarter
// as its fraction character when settings line 548 asks for it; others as
// the standard text.
std::string lengthtoprinttext(int32_t length);
// As lengthtoprinttext under 37 inches, the fraction character always used.
std::string lengthtoshortprinttext(int32_t length);
// The standard text with its trailing quarter digit replaced by the
// fraction character, and trailing blanks removed (" 2-062" gives " 2-06½").
std::string quarterfractions(const std::string& text);
// Feet and inch marks: "25-072" gives 25'-7½", "25-00 " gives 25'-0".
std::string normalisefeetinches(const std::string& text);
// Every "-0" made "- " (" 5-03 " gives " 5- 3 ").
std::string blankleadinginchzero(const std::string& text);
// Millimetres as metres with three decimals in six characters (1234 gives
// " 1.234"); six blanks for 0.
std::string mmtometrestext(double millimetres);

// The bend-shape field of a length in quarter inches: seven characters
// below 100 ft, six from 100 ft, seven blanks for 0.
std::string lengthtoshapetext(int32_t quarters);
void lengthtoshapetext(int32_t quarters, std::string& text);
// Six characters of feet, inches and the quarter digit (" 5-03 ", "25-072",
// "100-07" from 100 ft); six blanks for 0.
std::string shortlengthtext(int32_t quarters);
void shortlengthtext(int32_t quarters, std::string& text);
// Nine characters of feet, inches and a written fraction ("25-07 1/2");
// from 100 ft whole inches only ("100- 7   ").
std::string fractionlengthtext(int32_t quarters);
void fractionlengthtext(int32_t quarters, std::string& text);
// Feet-inch text of a count of half inches (" 1/2" appended for an odd
// count under 2400) and of whole inches ("100- 7"), at least six characters.
std::string halfinchestext(int32_t halfinches);
void halfinchestext(int32_t halfinches, std::string& text);
std::string wholeinchestext(int32_t inches);
void wholeinchestext(int32_t inches, std::string& text);

// The odd eighths of an inch (1, 3, 5 or 7) left over when a length of
// exactly `millimetres` is shown as the feet-inch text `text`; the text is
// then rewritten to its whole-inch part. Otherwise 0 and the text stays.
// textkind non-zero: the text is a standard text whose quarter digit is
// dropped; 0: it is a printed text whose fraction characters are dropped.
int16_t numbertextvalue(double millimetres, std::string& text, int16_t textkind);

}  // namespace app
