#pragma once
// Sizes and lengths as callouts write them into the drawing: "#5", "#5E",
// "15m", a smooth bar with its diameter sign; feet-inch lengths with the
// quarter inch as a fraction character of the CAD font. Texts are
// Windows-1252 bytes; nothing here changes any state.
#include <string>

namespace cad {

// The size as drawn: "#" before an imperial size, "m" after a hard-metric
// size (or nothing with settings line 384), a smooth-bar name followed by
// the diameter sign (byte 216 in an Arial style, else "SM"). A blank text,
// a mesh name or an accessory comes back unchanged.
std::string callouttextsize(const std::string& size);
// The size without its "#", followed by the coating letter
// (coatingsuffix); in the other size system while the reversed size view
// is on (barsizetext).
std::string sizetextwithgrade(const std::string& coating, const std::string& sizegrade);
// The size, right-trimmed, followed by the letter of its coating code (EP
// and its aliases E, GA G, SS, W, FX F, FR); another code leaves the size
// as it is. A blank size stays blank.
std::string coatingsuffix(const std::string& coating, const std::string& size);
// A feet-inch length "25-072" as "25-07%%" and the half-inch character of
// CAD preference line 7 (without "%%" in AutoCAD from version 0.2 on).
// Texts that are not such a length, whole inches, and every text while
// preference line 5 reads N come back as they were (right-trimmed unless
// line 5 reads N).
std::string lengthwithfractions(const std::string& length);
// The length text of a drawn callout cell: as it is.
std::string lengthtextformat(const std::string& length);

}  // namespace cad
