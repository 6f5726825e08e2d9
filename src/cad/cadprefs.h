#pragma once
// The CAD preferences file PARMSCAD.TXT: numbered lines laid out like the
// settings file (prompt in columns 1 to 40, value from column 41), in the
// setup folder beside it.
#include <string>

namespace cad {

// The path of the CAD preferences file.
std::string cadprefsfile();
// Writes parmscadlines (lines 1 to 400, each padded or cut to 100
// characters, CR LF) back to the CAD preferences file through the
// whole-file writer. Nothing is written while the lines are not loaded, nor
// over a file that could not be read in this run (false then). A
// file that cannot be written is reported and left as it was; false then.
bool savecadprefs();

}  // namespace cad
