#pragma once
// Texts of the printed bend pictures and the placement lists: a stored
// dimension (the seven-character bend-shape length field) as printed beside
// a bend picture, the code text of a custom bend type's shape codes, and
// two small cleaners.
#include <string>

#include "datafiles/jobfiles/shapemaster.h"

namespace bending {

// The dimension text as printed: feet-inches with the fraction character
// (" 12052" gives 12-5½), inches with the inch mark under a foot, or for a
// stirrup or tie with settings line 515 "Y" all in inches (147½"). A field
// bend ("FB") or critical ("CR") marker anywhere in the text is moved to the
// front. Metric texts of the alternate size set come back unformatted unless
// the variant code (settings line 312) is 101 or 102.
std::string tagdimensiontext(const std::string& text, const std::string& bendtype);
// The bend code right-aligned in 3 characters followed by each shape code
// as its letter's two-digit number and its other five characters; empty
// when no code is set or any code is not a letter, four characters and S
// or E.
std::string shapemastercodetext(const datafiles::Shapemasterrecord& record);
// The text without its trailing underscores (a trailing blank stops it).
std::string striptrailingunderscores(const std::string& text);
// The digits just before the first dash of the text from its third
// character on ("XY12-34" gives 12); empty when there is no such dash.
std::string digitsbeforedash(const std::string& text);

}  // namespace bending
