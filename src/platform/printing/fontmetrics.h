#pragma once
// Text widths of the printed page, read from the font files themselves at
// one fixed resolution, so that the page model, the preview, the printers
// and PDF files place every text alike whatever screen the program runs on.
//
// The printouts name Windows fonts; one table gives each the metric-
// compatible Liberation family that stands in for it (the painting uses the
// same table). Advances are the font's own design units, unhinted and
// without kerning, scaled to the size. A family that is not installed is an
// error, never quietly replaced by another font.
#include <string>
#include <string_view>

namespace platform {

// The Liberation family that prints a font name: "Liberation Sans" for
// Arial, MS Sans Serif and any name not known, "Liberation Mono" for
// Courier and Courier New, "Liberation Serif" for Times, Times New Roman
// and roman-8 (letter case and blanks around the name do not matter).
std::string printfamily(std::string_view fontname);

// The font file of a family in a style (host path). Fails (errDeviceUnavailable)
// when the family is not installed.
std::string printfontfile(const std::string& family, bool bold, bool italic);

// Width of a Windows-1252 text in twips in that font at that size (points),
// unrounded. Fails as printfontfile does.
double printtextwidth(std::string_view text, std::string_view fontname, double points, bool bold,
                      bool italic);

// Ascent and descent of the font at that size, in twips (positive).
double printfontascent(std::string_view fontname, double points, bool bold, bool italic);
double printfontdescent(std::string_view fontname, double points, bool bold, bool italic);

}  // namespace platform
