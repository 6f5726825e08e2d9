#pragma once
// The CAD preferences file PARMSCAD.TXT and its template PARMSCAD.que in
// the setup folder: 400 numbered lines, the prompt in columns 1 to 40 and
// the value from column 41; the position of a line is its only key.
#include <string>

namespace cad {

// The path of the CAD preferences file, and of its template.
std::string cadprefsfile();
std::string cadprefstemplate();
// Writes parmscadlines (lines 1 to 400, each padded or cut to 100
// characters, CR LF) back to the CAD preferences file through the
// whole-file writer. Nothing is written while the lines are not loaded, nor
// over a file that could not be read in this run (false then). A
// file that cannot be written is reported and left as it was; false then.
bool savecadprefs();
// Changes one preference: the value replaces the whole value area
// (columns 41 to 100) of the line, the prompt stays; then the file is
// saved and read again, so that every CAD setting follows. False when the
// file could not be saved (the line stays changed in memory).
bool changecadpref(int line, const std::string& value);

}  // namespace cad
