#pragma once
// Coatings and colours. A bar line carries a two-character coating code
// (ep) and a release one for the whole release (Matcode); these routines
// give a code's coating class, long name and mark letter. Tags and lists
// use numbered tag colours (7 built in, then the 10 custom colours of
// settings lines 345 to 354, each "NAME,red,green,blue") and colour values
// red + 256 x green + 65536 x blue.
//
// Coating classes: 0 unknown, 2 black, 3 epoxy, 4 galvanized, 5 stainless,
// 6 (code BL only), 7 weldable, 8 EW, 9 GW, 10 MA, 11 MMFX, 12 FRP.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace app {

// The coating class of the line's code (0 when the code is not known).
int16_t linecoatingindex(const datafiles::Barline& line);
// The class the weight totals use: 2, 3 or 4, or the detailed class while
// the reports set reportmodeflag3.
int16_t coatingindex(const datafiles::Barline& line);
// The two-character code of a class; two blanks for 0, 2 and unknown ones.
std::string coatingcode(int16_t coatingclass);
// A line with that code has a known coating (blank included).
bool isvalidcoatingcode(const std::string& code);
bool isepoxy(const std::string& code);
// The long name of a code ("GA" gives "GALVANIZED"); the code itself when
// unknown.
std::string coatingname(const std::string& code);
// The mark with the letter of the line's coating added when it differs from
// the release's coating (A12 on a galvanized line of a black release gives
// A12G).
std::string coatingdescription(const std::string& mark, const datafiles::Barline& line);
// Every line (lines[1] to the last) agrees with the release's coating and
// grade; false when the release has no coating or grade.
bool linesmatchrelease(const datafiles::Releaserecord& release,
                       const std::vector<datafiles::Barline>& lines);

// The name of tag colour n (1 to 17); a single blank for any other number.
std::string linecolor(int32_t n);
// The tag colour number of a name as text; "" when not found or blank.
std::string colornameindextext(const std::string& name);
// Colour index 1 to 10 as "0" to "9", 11 and up as "A", "B", ...
std::string colorindexchar(int32_t n);
// The reverse: "A" gives "11", "0" gives "1", blank gives "0".
std::string colorcharindextext(const std::string& code);
// The colour value of a built-in colour word, 0 (black) for any other.
int32_t colorcode(const std::string& word);
// The colour value of a custom colour name, else of a built-in word.
int32_t colorfromname(const std::string& name);
// colorfromname, or black when colours print in black (settings line 563).
int32_t printcolorfromname(const std::string& name);

}  // namespace app
