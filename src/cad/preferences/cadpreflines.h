#pragma once
// The CAD settings the detailing grid reads as it draws and moves, by the
// names it knew them under, and the value of a loaded preference line.
#include <cstdint>
#include <string>

namespace cad {

// The value (from column 41, trimmed) of a loaded CAD preference line; ""
// when the line is missing.
std::string cadprefvalue(int line);
// Line 67 "Y": moving below the last row near the end of the list
// scrolls by one line.
bool scrollonelineatend();
// Line 111: the text colour of the line-number cells, 0 when not set
// ("r,g,b" or a colour name).
int32_t linenumbercolour();
// Line 131: the text colour of the row comment boxes, 0 when not set.
int32_t commentcolour();
// Line 97 "Y": a changed bent mark flags the bend schedule as out of date.
bool cadopt097();
// Line 3: how far the drawing zooms to a callout.
double cadopt003();
// Line 45 "Y": the notes of the lines a long straight bar is split into
// are upper-cased.
bool cadopt045();
// Line 132 "Y": "+" typed for a bend dimension recomputes it like "-".
bool cadopt132();
// Line 134 "Y": the dimension grid sits closer to the bar-list grid.
bool cadopt134();
// Line 74: minutes between automatic weight-total refreshes; 0 or less
// never.
double totalsrefreshminutes();
// The text with the fraction codes 1/4%%, 1/2%% and 3/4%% replaced by the
// characters of lines 6, 7 and 8; a code whose character is NUL (a blank
// line or no character code) stays as typed.
std::string fractionglyphs(const std::string& text);

}  // namespace cad
