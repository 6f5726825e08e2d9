#pragma once
// The shared print primitives every printout draws with: the fonts of the
// printouts, texts placed in tenths of an inch (144 twips), texts laid on a
// fixed grid of cells, the paper sizes with their fallback to user-defined
// paper of the same size, copies and collation, the printer choice, and
// the paper source. All of them work on the print surface (printing::
// printsurface(), the preview screen's control) and skip a step that
// fails, going on with the next one.
#include <cstdint>
#include <string>

namespace datafiles {
struct Barline;
}  // namespace datafiles

namespace printing {

// "courier" 12, not bold, black.
void printfontcourier();
// "Arial" bold at the size (points) and colour.
void printfont(float size, int32_t color);
// "roman-8" italic, not bold, black, at the bar-list font size.
void printsymbolset();
// The colour (0x00BBGGRR) of one of the 16 classic colour numbers of the
// title colour settings; a number outside 0 to 15 is black rather than
// failing the header.
int32_t colournumber(int32_t number);
// "Roman-8" italic at the size, for the title lines: the italics survive
// the font name change of printtextcentered, so they are set before it.
void titlefont(float size);
// The bend-label font: its name ("courier" when blank), size (12 when 0),
// bold when set; black.
void printlabelfont();

// The text in the heading font, centred on x at y (tenths of an inch);
// then the default print font.
void printtextcentered(const std::string& text, double x, double y, float size, int32_t color);
// The text without trailing blanks and NULs in the heading font at x, y
// (tenths of an inch, each rounded down to whole twips); then the default
// print font.
void printtextatfont(const std::string& text, double x, double y, float size, int32_t color);
// The text in the heading font at x, y (tenths of an inch, unrounded); the
// heading font stays.
void printtextatsize(const std::string& text, double x, double y, float size, int32_t color);
// The text bold in the detailing-list font (settings line 26; blank keeps
// the surface's) at that size, at column (tenths of an inch) and row
// (sixths); right-aligned, its leading blanks and NULs dropped, it ends at
// the column.
void printboldxy(std::string& text, double column, double row, bool rightalign, double size);
// The text one character a cell in the current font: character i is
// centred on the i-th of the points that divide the width (inches) from
// x0 (twips) into cells + 1 parts, shifted by a quarter of the width
// difference of its neighbours. A blank text prints nothing.
void printtextfixedpitch(const std::string& text, int32_t x0, int32_t& y, int16_t cells, float width);

// Letter paper; legal and tabloid fall back to user-defined paper of their
// size (12240 x 20160, 15840 x 24480 twips) on a printer without them.
void setletterpaper();
void setlegalpaper();
void settabloidpaper();
// Hands the paper source of the settings to the surface unless it is 0.
void applydeviceoption();
// A new page when the page just filled is numbered above 0.
void printnewpage(int16_t pagenumber);
// Two copies or more: sets the copies and, when the printer took them,
// collation (uncollated when the settings ask for it).
void printsetup(int16_t copies);
// The installed printer whose name matches, regardless of case and of
// blanks around it, as the surface spells it; "" when none does.
std::string selectprinter(const std::string& name);
// The bar length in feet that the line's weight makes in its size (0 for
// a size not in the material table).
double lineweighttofeet(const datafiles::Barline& line);

}  // namespace printing
