#pragma once
// The prompt list of a function code: how many positions the function
// input grid shows for it, the caption of each and its prompt type, which
// decides how an entry is shown, converted and stored.
//
// Both arrays are indexed from 1 (element 0 unused) and sized
// questioncount + 1; the last position is the closing one, where the user
// answers whether to compute, and is never stored. Prompt p of 1 to 49 is
// kept in the line's dfinputs(p); the structure codes keep their prompts
// above 50 in dim and commentexpanded.
#include <cstdint>
#include <string>
#include <vector>

namespace functioncodes {

// Prompt types.
inline constexpr int16_t prompttypelength = 0;
inline constexpr int16_t prompttypewhole = 1;
inline constexpr int16_t prompttypesize = 2;
inline constexpr int16_t prompttypecode = 3;
inline constexpr int16_t prompttypetext = 4;

// Builds the list of a function-code number (2 LINE ... 34 FPAD): both
// arrays made afresh (types 0, captions empty) and filled. A number with no
// list (1 NONE, 26 C, anything outside 2 to 34) leaves all three as they
// were. The structure codes get "-" on every position but the closing one
// and then their own builder's captions and types.
void zgridfcnsetupprompts(int16_t zcode, int16_t& questioncount, std::vector<int16_t>& fpromptypex,
                          std::vector<std::string>& fpromptlabel);
// The number has a prompt list.
bool haspromptlist(int16_t zcode);

// The structure codes' own captions and types, written by prompt number
// into lists already sized and preset; they never resize them.
void beampromptssetup(std::vector<int16_t>& fpromptypex, std::vector<std::string>& fpromptlabel);
void panlpromptssetup(std::vector<int16_t>& fpromptypex, std::vector<std::string>& fpromptlabel, bool zoneson);
// PANL's captions 63 to 70: the four zones (width, distance from the left)
// while zones are on, else openings 5 and 6.
void panlmorepromptssetup(std::vector<std::string>& fpromptlabel, bool zoneson);
void drprpromptssetup(std::vector<int16_t>& fpromptypex, std::vector<std::string>& fpromptlabel);
void colmpromptssetup(std::vector<int16_t>& fpromptypex, std::vector<std::string>& fpromptlabel);
void fconpromptssetup(std::vector<int16_t>& fpromptypex, std::vector<std::string>& fpromptlabel);
void stifpromptssetup(std::vector<int16_t>& fpromptypex, std::vector<std::string>& fpromptlabel);
void fpadpromptssetup(std::vector<int16_t>& fpromptypex, std::vector<std::string>& fpromptlabel);
// FCON, FPAD and DRPR show every caption from 1 up as 19 characters (padded
// or cut) followed by ": ", so their value cells line up.
void padpromptlabels(std::vector<std::string>& fpromptlabel);

// The positions whose captions hold "Span", "Spacing" and "Qty" (case
// counts; the last match wins). A pointer with no match keeps its value.
void spanspacingqtypositions(const std::vector<std::string>& fpromptlabel, int16_t questioncount, int16_t& spanptr,
                             int16_t& spacingptr, int16_t& qtyptr);
// The first position whose caption, upper-cased, holds "STOCK" or "STK"
// (stocknotlap) or "LAP"; 0 when none.
int16_t stockorlapposition(const std::vector<std::string>& fpromptlabel, int16_t questioncount, bool stocknotlap);

// Where a COLM (51 to 54) or DRPR (51 to 64) prompt keeps its text in the
// line's note field: first column (from 1) and width. Any other prompt
// leaves both as they were.
void colmpromptpage(int16_t prompt, int16_t& first, int16_t& width);
void drprpromptpage(int16_t prompt, int16_t& first, int16_t& width);

}  // namespace functioncodes
