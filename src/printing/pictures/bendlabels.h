#pragma once
// The texts around a printed bend picture: the bar's dimension texts at the
// places the bend label table (or a custom type's shape codes) gives, the
// erasing of the legs of dimensions the bar does not have, the "TYPE"
// caption in a free place, the coupler and end-type notes, the spiral turn
// counts and the letter legend of the generic and custom pictures.
//
// Places are on a grid over the picture: grid column c at x + (c - 2) x 144
// x scale, grid row r at y + r x 160 x scale (one row a band, one column
// six dot columns). Every text placed is also written into an eleven-line
// grid of 30 characters, where the caption's free place and the notes are
// found again.
#include <cstdint>
#include <string>

#include "datafiles/jobfiles/shapemaster.h"
#include "geometry/barlineshapefields.h"
#include "printing/pictures/dotpictures.h"

namespace printing {

// The note printed for a coupler, terminator or threaded-end code (NULs
// and blanks trimmed, upper-cased); "" for any other code.
std::string couplerdescription(const std::string& code);

// Places the texts of one bend picture at origin (left, top). labels 0 to
// 11 become their tag form; ownpicture tells that bands hold the bend
// type's own dot picture (parts of it are erased); with customflag the
// entry's shape codes give the places, or its letters (in letters) a
// legend. With printflag off nothing is printed while positions and fonts
// are still set; with layoutonly the surface is not touched at all. A group
// that reads wrong or names a dimension beyond 11 is skipped; nothing is
// reported.
void placebendlabels(geometry::Picturelabels& labels, bool ownpicture, Dotpicture& bands, int32_t left, int32_t top,
                     int16_t customflag, const datafiles::Shapemasterrecord& entry, std::string& letters,
                     double scale, int16_t printflag, int16_t layoutonly);

// Places the texts of a bend type's shape drawn by the program, as for its
// own picture: the dimension texts at the places of entry (a label entry:
// the bend code in 3 characters and 7-character groups, laid out by the
// shape), with nothing erased, then the notes and the caption.
void placeshapelabels(geometry::Picturelabels& labels, const std::string& entry, int32_t left, int32_t top,
                      double scale, int16_t printflag);
// A spiral's three turn-count lines over a drawn shape: from this far below
// the picture's top (twips), one line a pitch apart, right of the caption;
// the shape keeps below them.
inline constexpr double spiralnotestop = 20, spiralnotepitch = 160, spiralnotesbottom = spiralnotestop + 3 * spiralnotepitch + 40;

}  // namespace printing
