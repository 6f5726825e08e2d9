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

    // Choices of the settings interpretation itself.
    // Keywords of settings line 3.
    bool eraseduplicates = false;
    bool debugedb = false;
    bool debugtrace = false;
    bool debugjtm = false;
    bool validfilecopy = false;
    // Offer another data drive at start-up (settings line 518, "Y") and the
    // folder the browsing starts in (settings line 519).
    bool browsedatadrive = false;
    std::string browsedatadrivestart;
    // The data drive chosen for the run, once it was changed.
    std::string archivedrive;
    // The data-drive offer of this run: asked at most once; a drive chosen
    // then is applied again by every later interpretation.
    bool datadriveasked = false;
    bool datadrivechanged = false;
    std::string datadrivechosen;
    std::string datadrivebrowsefolder;

    // Recut rules 0 to 10 offered on the job master screen; 0 is "NONE".
    std::vector<std::string> recutrules;
    // Recut lines are counted and printed, recut rules loaded (settings line 21, "Y").
    bool unionrule = false;
    // Bar-list sort switches; all but 09 and 10 are kept in parmsort.TXT.
    bool sortopt01 = false;
    bool sortopt02 = false;
    bool sortopt03 = false;
    bool sortopt04 = false;
    bool sortopt05 = false;
    bool sortopt06 = false;
    bool sortopt07 = false;
    bool sortopt08 = false;
    bool sortopt09 = false;
    bool sortopt10 = false;
    bool sortopt11 = false;
    bool sortopt12 = false;
    bool sortopt13 = false;

    // Zip mode (settings line 601, "Y") and its local folder (line 602).
    bool zipmode = false;
    std::string ziplocalfolder;
    // SQL mirror: also write the data files (settings line 470), read the
    // data files rather than the mirror (line 471).
    bool edbdualwrite = false;
    bool edbreadflatfiles = false;

    // Values the interpretation's final pass corrects or derives.
    // Coating naming option (settings line 7).
    int16_t coatingoption = 0;
    // Bend dimensions entered in the vertical grid (settings line 29, "Y").
    bool verticaldims = false;
    // Bar list printout font (settings lines 33, 34).
    std::string barlistfontname;
    double barlistfontsize = 0.0;
    // Detailing grid cell text setting (settings line 125).
    int16_t opt125 = 0;
    // Print settings of the printouts (settings lines 170, 171).
    double opt170 = 0.0;
    double opt171 = 0.0;
    // Bar list and detailing list printout settings (settings lines 174, 175, 403).
    int16_t opt174 = 0;
    int16_t opt175 = 0;
    int16_t opt403 = 0;
    // Print scale factors (settings lines 195, 196).
    double opt195 = 0.0;
    double opt196 = 0.0;
    // Drive of the release-file lists (settings line 205), "X:" when set.
    std::string opt205;
    // Detailing list layout (settings line 248) and its companion value.
    int32_t detlistspacing = 0;
    int32_t detlistspacing2 = 0;
    // Settings line 281; when off the dimensions are vertical.
    bool opt281 = false;
    // Printed text size (settings line 305) and whether it is 20.
    int32_t opt305 = 0;
    bool opt305is20 = false;
    // Order of the bend-dimension letters (settings line 307) and whether it
    // holds each letter once.
    std::string dimorder;
    bool dimorderok = false;
    // Lines per page of the job master and releases grids (settings line 566).
    int32_t jobscreenlines = 0;
    // The job tally program can be offered (coating option 4 and the program present).
    bool jobtallyavailable = false;
    // Scratch table of the weight reports, rows 0 to 12 by columns 0 to 100,
    // made anew by every interpretation.
    std::vector<std::vector<double>> weightscratch;
};

}  // namespace app
