#pragma once
// Dot pictures: the bend picture of a standard bend type, a file of exactly
// 1600 raw bytes ("T" & type & ".PCS", and the fallback TBOX.PCS) holding
// ten bands of 160 columns. Each byte is one column of eight vertical dots,
// bit 7 the top one; a set bit is a black dot. The picture is 160 columns
// by 80 dot rows; at scale 1 a column is 24 twips wide and a dot row 20
// twips high, and each dot is a filled square of side 2 x picturedotsize
// (settings line 27, twips) whatever the scale.
#include <array>
#include <cstdint>
#include <string>

namespace printing {

// One band: 160 characters, one a column, NUL for an empty one.
using Textline160 = std::string;
constexpr std::size_t bandwidth = 160;
constexpr int bandcount = 10;
// Bands 1 to 10 (element 0 unused).
using Dotpicture = std::array<Textline160, bandcount + 1>;

// Ten bands of NUL characters.
Dotpicture emptydotpicture();

// Reads the file's bands in order (bytes past 1600 are not read; bytes a
// short file lacks are NUL). A missing or unreadable file leaves the
// picture as it was.
void readpicturefile(const std::string& path, Dotpicture& picture);

// Draws the dots of band i (1 to 10) with the picture's corner at left,
// top: the surface's box colour goes to black and its pen width to 0, and
// a picturedotsize of 0 or less becomes 10 for the rest of the run.
void printpictureband(const Textline160& band, int16_t i, int32_t left, int32_t top, double scale);

// Draws bands 1 to 10, each without its trailing NULs and then trailing
// blanks; after each band the default print font is selected and the
// position set to (left, top + 160 x i), so that it ends at (left, top +
// 1600).
void printdotpicture(const Dotpicture& picture, int32_t left, int32_t top, double scale);

// The pictures a fresh installation lays down in the system pix folder:
// TBOX.PCS (an empty box, for the bend types without a picture) and
// TSTR.PCS (a straight bar). Each only where it is missing.
std::string defaultboxpicture();
std::string defaultstraightpicture();
void writedefaultdotpictures();

}  // namespace printing
