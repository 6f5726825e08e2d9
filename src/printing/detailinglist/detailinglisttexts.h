#pragma once
// The small texts of the detailing list: lengths without their quarter
// digit, bar sizes in the size system printed, the cut sheet's "x"
// quantities, "RE" size prefixes, piece-mark ranges, the page-break marker
// lines and the location code letters. Pure functions of their arguments
// and the settings.
#include <cstdint>
#include <string>
#include <vector>

namespace datafiles {
struct Barline;
}  // namespace datafiles

namespace printing {

// The page-break marker a detailer types as the long comment.
inline constexpr const char* pagebreakmarker = "`>";

// Feet, dash, inches and quarter digit lose the quarter digit (a blank in
// its place) when settings line 52 is on.
std::string wholeinchlength(const std::string& text);
// The size text in the size system the list prints.
std::string detsizetext(const std::string& sizetext, const std::string& szgr);
// On the cut sheet with settings line 185: "x" and the quantity in three
// characters; a text holding an "x" and a blank text stay.
std::string cutsheetqtytext(const std::string& text);
// The trimmed text, after the bar size and "-" for a line whose note
// begins "RE".
std::string reprefixtext(const datafiles::Barline& line, const std::string& text);
// "3-5", "7" or "": the first run of piece numbers that the "PM" lines
// give for the name.
std::string pmpiecerange(const std::vector<datafiles::Barline>& lines, const std::string& name);
// The long comment is the page-break marker alone.
bool ismarkerline(const datafiles::Barline& line);
// Marker lines from index 1 on.
int32_t countmarkerlines(const std::vector<datafiles::Barline>& lines);
// "XP", "SP", "XL", "SL", "XI", "SI" for 1 to 6; "" otherwise.
std::string codeletters(int32_t code);

}  // namespace printing
