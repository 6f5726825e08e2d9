#pragma once
// The print primitives of the detailing list family. The page model counts
// columns in tenths of an inch (144 twips) and rows in eighths (180 twips)
// from the printable top left, as doubles, honoured exactly. dlprintxy and
// dlprintxyfit add the page offsets of the printout (dllabelindent, then
// dlleftoffset) and take the layout's font: the bar-list font on every
// layout but the portrait placing list, which prints in the detailing-list
// font. The others place a text without offsets in the font in force.
// They read the module state of app::state().printing and never change
// it; a failing surface call goes to the caller, except in
// printlinebendpicture, which skips what fails.
#include <cstdint>
#include <string>

namespace datafiles {
struct Barline;
}  // namespace datafiles

namespace printing {

// The text at (column, row) plus the page offsets, in the layout's font;
// right-aligned (non-zero) ends it at the column. The bent-first list
// prints bold, an emphasised line bold italic, colour printing in the
// job's colour; with the diameter sign on, "DIA." prints as an "O" with a
// "/" over it, one column wide.
void dlprintxy(std::string& text, double column, double row, int16_t& rightalign);
// The release's order date for the DR line; without one today's date,
// month-day-year with dashes and a 1990s year in two digits.
std::string drdate();
// dlprintxy that first sets the font size to the largest quarter point
// from 5 to 14 at which the text fits maxwidth columns, when it is wider
// than that (0 or less: no limit). The fitted size stays.
void dlprintxyfit(std::string& text, double column, double row, int16_t& rightalign, double maxwidth);
// The text at (column, row) in the current font, bold and underlined as
// asked; both stay so afterwards.
void printxybold(std::string& text, double column, double row, int16_t& rightalign, int16_t bold,
                 int16_t underline);
// The text at X = column x 144 and Y = vertical x 144 twips (both in
// tenths of an inch), in the current font.
void printxy144(const std::string& text, double column, double vertical);
// The bend picture of the line's type (a blank type is "STR") with its
// corner at X = column x 144 and Y = vertical x 144 twips, at 0.22 scale,
// or 0.8 when the bending details print bend pictures. Nothing for a size
// that is no rebar or a type the catalogue does not know.
void printlinebendpicture(datafiles::Barline& line, double column, double vertical, int16_t bendpictures);

// The layout prints in the bar-list font (any layout but the portrait
// placing list).
bool detailingbarlistfont();

}  // namespace printing
