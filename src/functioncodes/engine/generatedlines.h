#pragma once
// Appending generated lines and the small texts the expansions share.
//
// Every line an expansion generates is appended through appendgeneratedline:
// the array (element 0 unused, the caller's one blank element first) grows
// by one and the new line takes the function line's shared fields (F, REL,
// labour, coating, REQ, size/grade, sign, TIMES, estimating multiplier) and
// its quantity; the expansion fills the rest. Straight and hooked bars get
// their bend type from the angles of their hooks: 90 and 180 T5, 180 alone
// 1, 90 alone 2, two 135s T17 and a single 135 hook 36.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// The most lines one function line generates: the count is 16 bits.
inline constexpr int16_t maxgeneratedlines = 32767;

// Raised by appendgeneratedline once the count stands at its limit. Every
// further append would fail, so the engine ends the expansion there. It is
// no std::exception on purpose: a skipped step must not swallow it.
struct Generatedlinesfull {};

// count + 1 becomes the last element (the array re-dimensioned to 1..count,
// keeping its elements), with the function line's shared fields and the
// quantity; nothing else of it is written.
void appendgeneratedline(std::vector<datafiles::Barline>& lines, int16_t& count, const datafiles::Barline& fcnline,
                         int32_t quantity);

// Appends one straight or hooked bar of the straight length (rounded by
// roundlength) and description; nothing for a quantity of 0 or less. An
// angle is 90, 135 or 180 degrees; a hook of length 0 has none. Unless both
// angles are 135, a 135 counts as 90. The mark text goes to hooked bars.
void addhookedbarline(std::vector<datafiles::Barline>& lines, int16_t& count, const datafiles::Barline& fcnline,
                      int32_t quantity, int32_t straightlength, const std::string& description, int32_t starthook,
                      int32_t endhook, const std::string& marktext, int32_t startangle, int32_t endangle);
// addhookedbarline with both angles from the hook code of the function
// inputs: 1 is 180 degrees, 2 is 135, anything else 90.
void addbarlinehookcode(std::vector<datafiles::Barline>& lines, int16_t& count, const datafiles::Barline& fcnline,
                        int32_t quantity, int32_t straightlength, const std::string& description, int32_t starthook,
                        int32_t endhook, int32_t hookcode, const std::string& marktext);

// "x" and the stock length as a description shows it ("x60'", "x60'-6\"",
// "x6m" for 6000 mm); " stock" for a length of 0 or less.
std::string stocklengthtext(int32_t length);
// " SHORT"; with settings line 610 on and no hooks, "x" and the printed
// length ("x30\"").
std::string shortpiecetext(int32_t length, int32_t starthook, int32_t endhook);
// Upper-cased when CAD preference line 45 asks for capital descriptions.
std::string commenttextcase(const std::string& text);

// Puts the prefix (a length or count LINE and FCON build) in front of the
// description of the first generated line (the second when the first is a
// comment line), when more than two lines were generated. A description too
// long for both in 23 characters is upper-cased and shortened (stock words
// dropped, TOP and BOT abbreviated, commas dropped, CONT made CNT) until
// it fits; one that never fits is left alone. worktext gets the shortened
// description.
void prefixdescription(int16_t count, std::vector<datafiles::Barline>& lines, const std::string& prefix,
                       std::string& worktext);

// The end allowance fraction of a code: settings line 444 (0 outside 0 to
// 1) for a four-letter code named in settings lines 445 to 448; else 0.
double fcnextrafraction(const std::string& code);
// That fraction of the value, rounded half up; 0 when either is not above 0.
int32_t fcnextraqty(const std::string& code, int32_t value);

}  // namespace functioncodes
