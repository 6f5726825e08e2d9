#pragma once
// Lengths as the program holds, reads and writes them.
//
// A length is a signed 32-bit count in the open job's unit: quarter inches
// while state().core.lengthimperial is on (48 to the foot), millimetres
// while lengthmetric is on. Its standard text is the feet right-justified in
// 2 to 5 characters, a dash, two inch digits and a quarter digit (blank for
// whole inches): 1230 is "25-072", 252 is " 5-03 "; or the millimetres
// right-justified in 6 characters (8 in estimating mode). The grids, files
// and reports all show lengths in this form, and the parser reads it back
// along with the shorter forms people type (25-7, 25.5, -6, SQ100, 1.5 m).
#include <cstdint>
#include <string>

namespace app {

// Parses a typed length: quarter inches when imperial is true, millimetres
// otherwise. The text may be rewritten, and callers rely on that: a "+"
// read as "." (settings line 180), a decimal-feet entry turned into its
// feet-inch text (line 158), a refused entry (holding E or D) made "0"
// after the alert sound, a square-root entry without its "SQ".
int32_t texttolengthmode(std::string& text, bool imperial);
// texttolengthmode in the job's length unit.
int32_t texttolength(std::string& text);
// True when the reader takes the whole text as one length, blanks at the
// ends: feet and inches (25-072, 25.5, -6, 10', decimal feet with settings
// line 158), millimetres or metres (1500, 1500 mm, 1.5, 1.5 m), each may
// follow "SQ". Otherwise it reads a first part alone ("10-0 5-0", "10-0*2"
// and 30" give 10-0, 10-002 and 30 feet) or refuses the text (E, D).
bool iswholelength(const std::string& text, bool imperial);
bool iswholelength(const std::string& text);
// The standard length text of a number of decimal feet.
std::string decimalfeettext(const std::string& text);
// A text holding the inch mark becomes the standard text of that many
// inches (30" gives " 2-06 "); others are left alone. Returns the text.
std::string inchentrytolength(std::string& text);

// The standard length text in the given unit system; 0 gives "".
std::string lengthtotextmode(int32_t length, bool imperial);
// lengthtotextmode in the job's length unit.
std::string lengthtotext(int32_t length);
// With othermode false, lengthtotext; with it true, the length converted to
// the other unit system and written in that system's standard form.
std::string lengthinothermode(int32_t length, bool othermode);
// lengthinothermode, except that a metric length shown in feet and inches
// is rounded to the whole inch while whole-inch rounding applies.
std::string lengthtextdual(int32_t length, bool othermode);
// Millimetres as a feet-inch text rounded to the whole inch.
std::string mmtofeetinchestext(int32_t millimetres);

// The inch mark in imperial length mode, "mm" in metric.
std::string lengthunitsymbol();
// "" in imperial length mode, "mm" in metric.
std::string lengthunitsuffix();

}  // namespace app
