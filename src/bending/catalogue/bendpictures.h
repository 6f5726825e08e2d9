#pragma once
// Where the pictures of a bend type are kept, which variant of a picture a
// bar line takes, which pictures a range of bar lines needs, and the note
// printed for a bend type the catalogue does not know.
//
// A bend type's picture is looked for under its base name with ".png",
// ".svg" and ".wmf", in that order, so that pictures of our own take the
// place of the old metafiles (which this system cannot draw). Picture
// scripts (T & type & ".PCS") and bend-type drawings (".DWG") keep their
// exact names. Names are matched without regard to letter case.
//
// Folders (drives from settings lines 1 and 2; the alternate bend-type set
// of settings line 289 and the labour-code variants of line 564 steer the
// choice): misc\bendswmf\ (new\, bendswa2\), SYSTEM\pix\ (new\, pixa2\),
// DATA\BENDING\LISTWMF\ on the data and the program drive, misc\bendsblx\.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace bending {

// The picture of a path or base name: the first of base.png, base.svg and
// base.wmf that exists (a ".wmf" ending of the path is the base's); ""
// when there is none.
std::string findbendpicture(const std::string& path);

// The folder (ending in "\") holding the bend type's picture. With
// uselistfolders the two list-picture folders are made when missing and
// looked in first; a picture found only on the program drive's is copied
// to the data drive's, so it is found there next time.
std::string bendpicturefile(const std::string& bendtype, bool uselistfolders);
// The folder (ending in "\") holding "T" & type & ".PCS".
std::string bendpcspicturefile(const std::string& bendtype);

// The picture kinds of bendpicturefile2.
enum : int16_t { bendpicturepath = 1, bendpicturemetafile = 2, bendpicturedrawing = 3 };
// The variant of a picture for a labour code, when labour-code variants
// are on and the variant exists: kind 2 a metafile name ("4B" -> "4B-TH"),
// kind 3 a drawing name, any other kind a full ".wmf" path (ending in
// "4B-TH.WMF"). Otherwise the name as given.
std::string bendpicturefile2(const std::string& name, const std::string& labourcode, int16_t kind);

// Adds to names (from 1, at least one element) the picture names that the
// bent lines first..last with a quantity need, each once, in order of
// first appearance; the first name found goes into element 1. metafiles
// chooses metafile names (kind 2), else drawing names (kind 3).
void collectbendtypes(const std::vector<datafiles::Barline>& lines, int32_t first, int32_t last,
                      std::vector<std::string>& names, bool metafiles);

// The printed A dimension of a line whose bend type the catalogue does not
// know and that gives only A, with "   Special Bend Type - See special
// sketch" added when settings line 363 asks for it; otherwise the text.
// dims are the line's slots 1..12 (element 0 unused).
std::string specialbendtext(const std::string& dimtext, const std::array<int32_t, 13>& dims,
                            const std::string& bendtype, int16_t dimindex);

}  // namespace bending
