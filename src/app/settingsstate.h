#pragma once
// The settings variables: what each numbered settings line means once
// interpreted. Filled by the settings interpretation from the settings
// lines; read everywhere. A fresh state has every flag false, every number
// 0 and every text empty, as on the first interpretation of a run.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct SettingsState {
    // Finished sound file (settings line 135); "NONE" silences it and the beep.
    std::string finishsound;
    // Alert sound file (settings line 297, upper-cased); "NONE" silences it.
    std::string alertsound;

    // Settings lines 1 to 800 (element 0 unused).
    std::vector<std::string> parmslines;
    // Drives of settings lines 1 and 2, and the folders derived from them.
    std::string programdrive;
    std::string datadrive;
    std::string systemfolder;
    std::string miscfolder;
    std::string osdfolder;
    std::string calloutfolder;
    // The text report file every report writes and then shows.
    std::string reportfile;

    // Length entry and length texts.
    // Characters printed for 1/2, 1/4 and 3/4 (settings lines 4, 5, 6):
    // one character whose code the line gives, NUL when the line is blank.
    std::string fractionhalf;
    std::string fractionquarter;
    std::string fractionthreequarter;
    // Lengths computed by function codes are rounded to whole inches
    // (settings line 15, on unless "N").
    bool wholeinchrounding = false;
    // Inch parts of 11 go up to the next foot and of 1 down to the foot
    // (settings line 42, "Y").
    bool snapinchtofoot = false;
    // Quarter inches are dropped by the inch-step rounding (settings line 43, "Y").
    bool dropquarterinches = false;
    // Zero feet are written "0-07" rather than " -07" (settings line 137, "Y").
    bool zerofeetdash = false;
    // A typed length with a point is decimal feet (settings line 158, "Y").
    bool decimalfeet = false;
    // A typed "+" stands for the point (settings line 180, "Y").
    bool plusasdecimal = false;
    // Decimal feet round to the quarter inch rather than the inch
    // (settings line 267, "Y").
    bool decimalfeetquarters = false;
    // Short printed lengths get a fraction character (settings line 548, "Y").
    bool printinchfractions = false;
};

}  // namespace app
