#pragma once
// The settings file of a fresh installation: every settings line 1 to 618
// with a prompt saying what it sets and the value a new site starts from.
// Lines 1 and 2 name the program and data drives (C:); a line no part of
// the program gives a meaning is "Reserved" with a blank value.
//
// The values are the ones the settings interpretation takes as they stand:
// nothing is written back into a line on the first reading, and no range
// correction of the interpretation changes a value (autosave 5, the fonts,
// 25 job screen lines, ...). A switch is left blank, so off for a "Y"
// switch and on for a switch that only "N" turns off, unless the feature
// is meant to be on.
#include <string>
#include <vector>

namespace datafiles {

struct DefaultSettingsLine {
    int line;
    const char* prompt;  // columns 1 to 40
    const char* value;   // from column 41
};

// Lines 1 to 618 in order, one row each.
const std::vector<DefaultSettingsLine>& defaultsettingslines();

// The default settings file as saveparms writes it: 800 lines of 100
// characters (prompt padded to 40, value from column 41), each ended by
// CR LF; lines 619 to 800 blank.
std::string defaultsettingsbytes();

// Writes the default settings file as parmsfile() names it (the setup
// drive of PARMSDRV.TXT, C: without it) when there is none, making its
// folder as needed. True when it was written; an existing file is never
// touched. A failure goes to the caller (platform::Error); the whole-file
// writer leaves no half-written file.
bool writedefaultsettingsfile();

}  // namespace datafiles
