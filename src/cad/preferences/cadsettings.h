#pragma once
// The CAD settings: every interpreted line of the CAD preferences
// (PARMSCAD.TXT) as a program-wide value, named after its line (cadoptNNN)
// or by a name of its own. loadcadprefs fills them all; code that needs a
// CAD preference reads the setting, never the line. The settings the
// detailing screen had before (intellicad, mainpagesize, popuppagesize,
// reqcolumn, askreadonly, relfieldoption, screenwiden, hidecutlen,
// cadopt029, cadopt139) stay in app::state().cad.
#include <cstdint>
#include <string>

namespace cad {

struct Cadsettings {
    bool cadopt002 = false;         // status messages of CAD operations shown
    float cadopt003 = 2.0f;         // zoom factor to a callout
    std::string caddrawingfolder;   // folder of the release drawings, ends in "\"
    bool cadopt005 = true;          // fraction characters in callout lengths
    std::string cadopt006, cadopt007, cadopt008;  // 1/4, 1/2, 3/4 characters
    bool cadopt010 = true;
    bool cadopt011 = false;
    int16_t cadopt013 = 0;
    int32_t cadopt014 = 1, cadopt015 = 1;
    int32_t cadopt016 = 0, cadopt017 = 0;
    std::string cadtextstyle, cadfontfile;
    int16_t cadopt022 = 4;
    int16_t cadopt026 = 1;
    bool cadopt027 = false;
    int16_t cadopt028 = 10;
    bool cadopt030 = false;
    double cadopt031 = 12.0, cadopt032 = 2.0;
    bool cadopt036 = false;         // job subfolders of the drawing folder
    bool cadopt038 = false;
    float cadopt039 = 0.0f;         // text width factor in use
    int32_t cadopt040 = 999999;
    bool cadopt041 = true, cadopt042 = true;
    float cadopt043 = 0.0f;
    bool cadopt044 = false, cadopt045 = false, cadopt046 = false, cadopt047 = false;
    double cadopt048 = 1.0, cadopt049 = 1.0;
    std::string cadopt050;
    bool cadopt051 = false, cadopt052 = true;
    std::string cadopt053, cadopt054;
    bool cadopt055 = false, cadopt056 = false, cadopt057 = false, cadopt058 = false, cadopt059 = false,
         cadopt060 = false, cadopt061 = false, cadopt062 = false;
    double cadopt063 = 0.0;
    bool cadopt064 = false, cadopt065 = false, cadopt066 = false, cadopt067 = false;
    bool cadopt071 = true;
    double cadopt072 = 0.5;
    bool cadopt073 = false;
    double cadopt074 = 0.0;         // minutes between weight-total beeps
    bool cadopt075 = false, cadopt076 = true, cadopt077 = true, cadopt078 = false;
    int32_t cadopt079 = 0, cadopt080 = 0, cadopt081 = 0;
    bool cadopt082 = false, cadopt083 = false, cadopt084 = false, cadopt085 = false, cadopt086 = false,
         cadopt087 = false;
    double cadopt088 = 0.0;
    int32_t cadopt089 = 0, cadopt090 = 0;
    std::string cadopt091;
    bool cadopt093 = false, cadopt095 = false, cadopt096 = false, cadopt097 = false, cadopt098 = false;
    double cadopt099 = 0.0, cadopt100 = 0.0;
    bool cadopt101 = false, cadopt103 = false;
    double cadopt105 = 0.0;
    bool cadopt106 = false, cadopt107 = false, cadopt108 = false, cadopt109 = false, cadopt110 = false;
    int32_t cadopt111 = 0;          // colour of the line-number cells
    bool cadopt112 = false, cadopt113 = false, cadopt114 = false, cadopt115 = false;
    bool cadopt116 = true, cadopt117 = true;
    bool cadopt118 = false;
    std::string cadopt119 = "N";
    bool cadopt120 = false, cadopt121 = true, cadopt122 = false;
    std::string cadopt123, cadopt124, cadopt125, cadopt126;
    bool cadopt127 = false, cadopt128 = false, cadopt129 = false, cadopt130 = true;
    int32_t cadopt131 = 0;          // colour of the comment box
    bool cadopt132 = false, cadopt133 = true;
    double cadopt135 = 0.0;
    bool cadopt136 = true, cadopt137 = false, cadopt138 = false;

    // Entity-type codes of the CAD program in use (setentitytypecodes).
    int32_t entcodeline = 0, entcodearc = 0, entcodelwpolyline = 0, entcodepolyline = 0, entcode3dpolyline = 0,
            entcodecircle = 0, entcodeellipse = 0, entcodetext = 0, entcodemtext = 0, entcodexref = 0,
            entcodeblockref = 0, entcodeleader = 0, selectallmode = 0, extendthisentity = 0, extendnone = 0;

    // The drawing folder's drive was changed to the run's data drive and the
    // user told, once a run.
    bool drivechangeshown = false;
};

// The run's CAD settings (made on first use, gone with app::resetstate).
Cadsettings& cadsettings();

}  // namespace cad
