#pragma once
// The CAD preferences file of a fresh installation: each line the program
// gives a meaning, with a short prompt and the value a new site starts
// from; every other line of the 400 is blank.
//
// Numbers are written as the interpretation would take them anyway (zoom
// 2, 25 main and 5 popup grid rows, text width 1, ...), so a new user sees
// the value in force rather than a blank. Switches are written out as "Y"
// or "N" in the sense each one already has when blank, but for the
// full-width main screen (line 102), on: on a display of today the grid
// shows its bend dimensions only at full width. The fraction
// characters are the Windows-1252 1/4, 1/2 and 3/4.
#include <string>
#include <vector>

namespace cad {

struct DefaultCadPrefLine {
    int line;
    const char* prompt;  // columns 1 to 40
    const char* value;   // from column 41
};

// The lines that carry a prompt, in line order.
const std::vector<DefaultCadPrefLine>& defaultcadpreflines();

// The file as savecadprefs writes it: 400 lines of 100 characters (prompt
// padded to 40, value from column 41), each ended by CR LF.
std::string defaultcadprefsbytes();

// Writes the default file as cadprefsfile() names it when there is none,
// making its folder as needed, and the template beside it with the same
// lines when there is none. True when the file was written; an existing
// file is never touched. A failure goes to the caller (platform::Error); the
// whole-file writer leaves no half-written file.
bool writedefaultcadprefs();

}  // namespace cad
