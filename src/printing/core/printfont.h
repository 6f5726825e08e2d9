#pragma once
// Keeping the print surface's text attributes around a text printed in a
// style of its own, and the exchange of two numbers.
namespace printing {

// With keep: reads the surface's text angle, font size, name, bold,
// italic, strikethrough, underline, weight and character set into
// printfontslots (a second keep overwrites the first). Without: writes
// them back, in two passes (the size again at the end of each), so that
// the next text looks as before; an attribute the surface refuses is
// skipped. A put back before any keep changes nothing.
void saverestoreprintfont(bool keep);

// Exchanges the values of the two variables (one variable twice keeps it).
void swapdoubles(double& a, double& b);

}  // namespace printing
