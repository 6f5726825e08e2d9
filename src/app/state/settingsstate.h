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
    // "REBUILDDATABASE" anywhere: the bar list import merges quietly;
    // exactly "REBUILDDATABASENOCOPY": it merges the files already there.
    bool rebuilddatabase = false;
    bool rebuilddatabasenocopy = false;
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
    // 312: option number; variant101 / variant102 when it is 101 / 102.
    int32_t variantcode = 0;
    bool variant101 = false;
    bool variant102 = false;
    bool dimorderok = false;
    // Lines per page of the job master and releases grids (settings line 566).
    int32_t jobscreenlines = 0;
    // The job tally program can be offered (coating option 4 and the program present).
    bool jobtallyavailable = false;
    // Scratch table of the weight reports, rows 0 to 12 by columns 0 to 100,
    // made anew by every interpretation.
    std::vector<std::vector<double>> weightscratch;

    // Settings lines 1 to 199 (the number is the line).
    std::string opt008;  // 8: text printed by the detailing list
    std::string opt009;  // 9: text printed by the estimating list
    bool opt010 = false;  // 10: off ("Y") fills empty hook dimensions with standard hooks
    double opt011 = 0;  // 11: square feet per mesh roll, for mesh without its own
    double opt012 = 0;  // 12: square feet per mesh sheet, for mesh without its own
    double detfontsize = 0;  // 13: font size of the printouts
    bool markstartswithsize = false;  // 14: marks must begin with their bar size number
    bool opt016 = false;  // 16: read by function-code entry, bend arithmetic
    bool opt018 = false;  // 18: size display option of printed lists
    int16_t opt020 = 0;  // 20: read by reports
    std::string bendlabelfontname;  // 22: font of dimension labels on bend pictures
    double bendlabelfontsize = 0;  // 23: font size of those labels
    std::string detfontname;  // 26: font name of the printouts
    float opt027 = 0.0f;  // 27: read by reports
    int16_t opt028 = 0;  // 28: read by bar lists
    bool opt030 = false;  // 30: read by detailing list
    bool detlandscape = false;  // 32 "Y": detailing list in landscape
    bool detcutsheet = false;  // 32 "C": cut sheet and shipping list layout
    bool det11x17 = false;  // 32 "11X17": 11x17 landscape layout
    bool det85x14 = false;  // 32 "85X14": 8.5x14 landscape layout
    bool opt035 = false;  // 35: row ruling of text printouts; read by many screens
    bool opt036 = false;  // 36: read by releases screen
    int16_t opt037 = 0;  // 37: bar-list print option
    std::string opt038;  // 38: second title line of a landscape bend-type sheet
    bool opt039 = false;  // 39: read by detailing list
    bool smoothbardiameters = false;  // 41: smooth-bar names 2S to 12S shown as diameters
    bool opt044 = false;  // 44: read by row entry
    std::string opt045;  // 45: custom text on bar lists
    std::string opt046;  // 46: read by bar lists
    bool opt047 = false;  // 47: read by detailing list
    bool opt048 = false;  // 48: detailing list hides weights
    int16_t opt050 = 0;  // 50: print option of the detailing list and bend-type sheet
    bool opt051 = false;  // 51: read by row entry
    bool opt052 = false;  // 52: read by detailing list
    bool opt054 = false;  // 54: read by detailing list
    bool opt055 = false;  // 55: read by detailing list
    bool opt056 = false;  // 56: read by detailing screen
    int16_t opt066 = 0;  // 66: estimating list width, 40 to 80 (else 80)
    bool opt068 = false;  // 68: job-number sort descending (any value but "N")
    double scrappercent = 0;  // 67: scrap percentage added to weights
    int16_t autosaveminutes = 0;  // 69: minutes between automatic saves; -1 none
    bool opt070 = false;  // 70: read by detailing screen, row entry
    bool opt071 = false;  // 71: read by load lists
    bool contractorfirst = false;  // 72: contractor column before the job name
    bool multiuserradazudiv = false;  // 73: job master changes need the modify permission
    bool clearlocksrequested = false;  // 74: clear all lock files once
    bool opt077 = false;  // 77: read by load lists
    bool opt078 = false;  // 78: read by load lists
    bool opt079 = false;  // 79: read by bend arithmetic
    bool opt085 = false;  // 85: releases screen choice, value begins with "Y"
    std::string opt085text;  // 85: the text after "G=", upper case
    bool releasenamejob3 = false;  // 86: release names begin with a 3-character job number
    std::string opt087;  // 87: read by bar lists
    int16_t opt091 = 0;  // 91: read by bar list
    bool opt101 = false;  // 101: read by bar list
    std::string barlistextratexts1;  // 102: text of bar list extra item 1
    std::string barlistextratexts2;  // 103: text of bar list extra item 2
    std::string barlistextratexts3;  // 104: text of bar list extra item 3
    std::string barlistextratexts4;  // 105: text of bar list extra item 4
    std::string barlistextratexts5;  // 106: text of bar list extra item 5
    std::string barlistextratexts6;  // 107: text of bar list extra item 6
    std::string barlistextratexts7;  // 108: text of bar list extra item 7
    std::string barlistextratexts8;  // 109: text of bar list extra item 8
    std::string barlistextratexts9;  // 110: text of bar list extra item 9
    std::string barlistextracodes1;  // 111: code of bar list extra item 1
    std::string barlistextracodes2;  // 112: code of bar list extra item 2
    std::string barlistextracodes3;  // 113: code of bar list extra item 3
    std::string barlistextracodes4;  // 114: code of bar list extra item 4
    std::string barlistextracodes5;  // 115: code of bar list extra item 5
    std::string barlistextracodes6;  // 116: code of bar list extra item 6
    std::string barlistextracodes7;  // 117: code of bar list extra item 7
    std::string barlistextracodes8;  // 118: code of bar list extra item 8
    std::string barlistextracodes9;  // 119: code of bar list extra item 9
    bool opt120 = false;  // 120: mark-matching option of line entry
    bool opt121 = false;  // 121: read by load lists
    bool opt123 = false;  // 123: read by row entry
    bool opt126 = false;  // 126: read by detailing list
    bool opt127 = false;  // 127: read by bend arithmetic
    bool opt128 = false;  // 128: read by bend arithmetic
    bool opt129 = false;  // 129: offset bend allowances are 0
    bool opt130 = false;  // 130: grid and callout text option
    bool opt131 = false;  // 131: read by detailing list
    bool opt132 = false;  // 132: read by detailing screen
    bool readonlysetting = false;  // 133: line as read; the run's mode is core.readonlysession
    bool opt134 = false;  // 134: read by bar list
    bool opt136 = false;  // 136: read by detailing list
    bool opt138 = false;  // 138: read by load lists
    bool opt139 = false;  // 139: read by load lists
    double opt140 = 0;  // 140: read by bar list
    bool opt141 = false;  // 141: read by detailing list
    bool opt142 = false;  // 142: read by detailing list
    bool opt143 = false;  // 143: bar-list, recut and checklist print option
    bool opt144 = false;  // 144: read by bar lists
    bool opt145 = false;  // 145: read by load lists
    bool opt147 = false;  // 147: read by detailing screen
    bool opt148 = false;  // 148: read by detailing list
    bool opt150 = false;  // 150: read by load lists
    int16_t opt151 = 0;  // 151: read by bend-type sheet
    bool opt152 = false;  // 152: read by bar list, detailing list
    bool opt153 = false;  // 153: read by bar-line lengths and checks
    bool opt154 = false;  // 154: read by detailing list, bend-type sheet
    std::string opt155;  // 155: text read at start-up by the detailing screen
    bool opt156 = false;  // 156: long-bar check option
    bool opt157 = false;  // 157: read by bar list
    bool opt161 = false;  // 161: read by detailing list
    bool opt162 = false;  // 162: materials list of the detailing screen is on
    std::string opt163;  // 163: file name of the materials list
    bool opt165 = false;  // 165: read by function-code engine
    bool printpreview = false;  // 168: printouts go to the preview screen; "N" prints
    std::string opt169;  // 169: read by bar lists, detailing list, estimating list
    bool opt173 = false;  // 173: read by reports
    bool opt176 = false;  // 176: read by bar list
    bool opt181 = false;  // 181: read by row entry
    bool opt182 = false;  // 182: read when copying fields from the line above
    double opt183 = 0;  // 183: longest straight bar before a split is offered
    bool opt185 = false;  // 185: read by detailing list
    bool opt186 = false;  // 186: read by next mark, detailing screen
    bool opt189 = false;  // 189: read by row entry
    bool opt191 = false;  // 191: read by job reports
    bool opt192 = false;  // 192: read by detailing list
    std::string opt194;  // 194: read by text-file printout, bar and other lists
    bool opt197 = false;  // 197: read by function-code entry
    std::string detlisttexts1;  // 198: detailing list text 1
    std::string detlisttexts2;  // 199: detailing list text 2
    std::string detlisttexts3;  // 200: detailing list text 3
    std::string detlisttexts4;  // 201: detailing list text 4

    // Settings lines 200 to 399.
    bool opt207 = false;  // 207: read by weights
    bool opt210 = false;  // 210: read by callouts
    bool opt211 = false;  // 211: column layout choice of the materials list file
    bool opt212 = false;  // 212: column layout choice of the materials list file
    bool opt231 = false;  // 231: read by releases screen
    bool opt232 = false;  // 232: read by load lists
    bool opt235 = false;  // 235: read by releases screen
    bool opt236 = false;  // 236: read by callouts
    bool opt237 = false;  // 237: read by detailing list
    std::string opt240;  // 240: read by size table, job master screen
    std::string opt241;  // 241: read by job master screen
    int32_t opt242 = 0;  // 242: mark numbering setting
    bool releasenamejob5 = false;  // 243: release names begin with a 5-character job number
    bool opt244 = false;  // 244: read by releases screen
    bool opt246 = false;  // 246: read by function-code entry
    double opt249 = 0;  // 249: detailing-list print factor
    bool opt250 = false;  // 250: landscape / every-release bar-list option
    bool opt251 = false;  // 251: read by bar list
    bool opt252 = false;  // 252: read by bar list
    int32_t opt253 = 0;  // 253: read by weights
    bool opt255 = false;  // 255: function-code option
    bool opt256 = false;  // 256: read by row entry
    bool opt257 = false;  // 257: read by detailing screen
    bool opt258 = false;  // 258: read by detailing screen
    bool opt259 = false;  // 259: read by reports
    bool opt260 = false;  // 260: read by bar list
    std::string opt261;  // 261: alternate character for 1/2
    std::string opt262;  // 262: alternate character for 1/4
    std::string opt263;  // 263: alternate character for 3/4
    bool opt266 = false;  // 266: read by bar list
    int16_t opt269 = 0;  // 269: read by bend arithmetic
    bool opt270 = false;  // 270: read by load lists, detailing list
    bool opt271 = false;  // 271: read by bar list
    std::string opt272;  // 272: read by job reports
    bool opt277 = false;  // 277: read by weights
    bool opt282 = false;  // 282: function-code option
    bool opt285 = false;  // 285: read by bar-line lengths and checks
    std::string opt286;  // 286: read by function-code entry
    bool opt287 = false;  // 287: read by bend arithmetic
    int32_t opt288 = 0;  // 288: read by bar list
    bool opt289 = false;  // 289: alternate definitions (set 2) of several bend types
    bool opt290 = false;  // 290: read by bend arithmetic
    bool opt293 = false;  // 293: read by bar list
    bool opt295 = false;  // 295: read by bend arithmetic
    bool opt296 = false;  // 296: job and release screen option
    bool opt298 = false;  // 298: read by bar list
    bool opt299 = false;  // 299: read by bar list
    int16_t opt300 = 0;  // 300: read by detailing list
    bool opt302 = false;  // 302: sorting and bend-label option
    bool releasenamejob4 = false;  // 304: release names begin with a 4-character job number
    std::string wordprogram;  // 306: the program job notes open in, as typed ("" the desktop's own)
    bool opt308 = false;  // 308: read by detailing list
    bool opt311 = false;  // 311: read by bar-line checks
    bool colourprint = false;  // 313: print bar-list and detailing cells in the release colour
    double opt315 = 0;  // 315: read by detailing list
    std::string opt317;  // 317: read by bend arithmetic
    double opt318 = 0;  // 318: read by detailing list
    bool opt327 = false;  // 327: bend-string option
    bool opt328 = false;  // 328: bend-string option
    std::string opt329;  // 329: read by bend geometry
    bool opt330 = false;  // 330: read by load lists
    int32_t opt331 = 0;  // 331: read by job reports
    bool opt333 = false;  // 333: read by detailing list
    bool opt335 = false;  // 335: read by bend geometry
    int32_t opt336 = 0;  // 336: read by detailing list
    bool opt337 = false;  // 337: line validation option
    bool opt338 = false;  // 338: read by load lists
    bool opt340 = false;  // 340: read by bar lists
    double opt342 = 0;  // 342: read by estimating list
    int32_t arcsplitlength = 352;  // 343: largest bent width and chord of split arcs, quarter inches (maxbentwidth)
    std::string arcsplitlengthtext;  // 343: the same as a feet-inch text
    std::string colournames1;  // 345: custom colour 1: name,red,green,blue
    std::string colournames2;  // 346: custom colour 2: name,red,green,blue
    std::string colournames3;  // 347: custom colour 3: name,red,green,blue
    std::string colournames4;  // 348: custom colour 4: name,red,green,blue
    std::string colournames5;  // 349: custom colour 5: name,red,green,blue
    std::string colournames6;  // 350: custom colour 6: name,red,green,blue
    std::string colournames7;  // 351: custom colour 7: name,red,green,blue
    std::string colournames8;  // 352: custom colour 8: name,red,green,blue
    std::string colournames9;  // 353: custom colour 9: name,red,green,blue
    std::string colournames10;  // 354: custom colour 10: name,red,green,blue
    bool opt355 = false;  // 355: mark numbering option
    bool opt356 = false;  // 356: read by function-code entry
    bool opt357 = false;  // 357: read by bar-line lengths and checks
    bool opt358 = false;  // 358: read by estimating list
    bool opt359 = false;  // 359: read by weights
    bool opt360 = false;  // 360: read by detailing list
    bool opt361 = false;  // 361: read by load lists
    bool opt362 = false;  // 362: tag/cut length computation option
    bool opt363 = false;  // 363: read by bend arithmetic
    bool opt364 = false;  // 364: read by structure function codes
    bool opt367 = false;  // 367: read by weights
    bool opt376 = false;  // 376: read by detailing list
    bool opt377 = false;  // 377: bend-string option
    bool localcopymode = false;  // 378: data files go through local copies in the misc folder
    bool opt379 = false;  // 379: read by bar lists, bend geometry
    bool opt380 = false;  // 380: read by bar list
    bool opt381 = false;  // 381: read by reports
    bool opt383 = false;  // 383: read by next mark, row entry
    bool hardmetrichashlabel = false;  // 384: hard-metric sizes labelled with a "#"
    std::string opt386;  // 386: read by estimating list
    bool opt387 = false;  // 387: read by estimating list
    int32_t opt388 = 0;  // 388: read by weights
    bool opt389 = false;  // 389: read by detailing screen
    bool opt391 = false;  // 391: read by job master screen
    bool opt392 = false;  // 392: read by load lists
    int32_t opt393 = 0;  // 393: read by load lists
    double opt394 = 0;  // 394: read by detailing list
    bool opt395 = false;  // 395: read by load lists
    int32_t opt396 = 0;  // 396: function-code value
    bool opt397 = false;  // 397: job report option
    bool opt398 = false;  // 398: read by weights

    // Settings lines 400 to 618.
    bool opt404 = false;  // 404: read by estimating list
    bool opt405 = false;  // 405: read by structure function codes
    bool opt407 = false;  // 407: deleted data files are first moved to DELETED
    bool opt410 = false;  // 410: read by bar list
    bool opt413 = false;  // 413: read by bar list
    bool opt414 = false;  // 414: read by function-code engine
    bool opt415 = false;  // 415: read by bar list
    bool opt437 = false;  // 437: read by detailing screen
    bool opt438 = false;  // 438: read by bar drawing and bend-type sheets
    bool opt439 = false;  // 439: 3-D bend option
    bool opt440 = false;  // 440: read by load lists
    double qtycalcspacingfraction = 0;  // 442: fraction of the spacing in the quantity calculator
    bool opt443 = false;  // 443: read by function-code engine
    int32_t opt449 = 0;  // 449: read by job master screen
    bool opt450 = false;  // 450: read by row entry, detailing screen
    bool opt451 = false;  // 451: read by estimating list
    bool opt456 = false;  // 456: read by estimating list
    bool opt457 = false;  // 457: read by next mark
    bool opt459 = false;  // 459: read by detailing list
    int32_t opt460 = 0;  // 460: function-code value
    bool opt461 = false;  // 461: read by estimating list
    bool opt462 = false;  // 462: bend-shape option
    bool opt463 = false;  // 463: read by load lists
    int32_t opt464 = 0;  // 464: read by detailing list
    double divisionaddend = 0;  // 466: added to divided quantities before rounding up
    bool edbinuse = false;  // 468: the SQL mirror is in use; stays on for the run
    bool edbonetimecreate = false;  // 469: one-time creation of the SQL mirror
    bool jtmusing = false;  // 480: the job tracker is in use
    std::string jtmbaseurl;  // 481: base address of the job tracker (lines 481 to 483)
    std::string opt490;  // 490: read by bar list
    bool opt500 = false;  // 500: read by bar-line lengths and checks
    bool opt501 = false;  // 501: read by detailing list
    bool opt504 = false;  // 504: pricing parameters kept in the data drive's ESTIMATE\PRICPARM
    bool automarkfunctions = false;  // 505: automatic marks for function-code lines
    bool opt507 = false;  // 507: read by releases screen
    bool opt508 = false;  // 508: read by job master screen
    bool opt509 = false;  // 509: read by load lists
    bool opt510 = false;  // 510: read by releases screen
    bool opt511 = false;  // 511: read by estimating list
    bool opt512 = false;  // 512: read by text-file printout
    bool opt515 = false;  // 515: read by bar-line lengths and checks
    bool opt517 = false;  // 517: read by bar list
    bool opt520 = false;  // 520: read by function-code engine
    bool opt521 = false;  // 521: read by function-code engine
    bool opt522 = false;  // 522: read by structure function codes
    bool opt525 = false;  // 525: read by estimating list
    bool opt526 = false;  // 526: read by function-code entry
    int32_t opt527 = 0;  // 527: read by detailing list
    bool opt528 = false;  // 528: read by releases screen
    bool opt529 = false;  // 529: read by bar lists, estimating list
    bool opt530 = false;  // 530: read by detailing screen
    bool forceradazudivbackups = false;  // 531: daily job master backups in every mode
    bool opt533 = false;  // 533: read by detailing screen
    bool opt534 = false;  // 534: read by load lists
    bool opt535 = false;  // 535: read by load lists
    bool opt538 = false;  // 538: read by function-code engine
    bool opt539 = false;  // 539: read by function-code engine
    int32_t opt540 = 0;  // 540: read by releases screen
    bool opt542 = false;  // 542: read by detailing list
    bool opt544 = false;  // 544: read by detailing list
    bool opt545 = false;  // 545: read by bar lists
    bool opt546 = false;  // 546: read by bar list
    double opt547 = 0;  // 547: read by bar list
    bool opt549 = false;  // 549: read by function-code engine
    bool opt550 = false;  // 550: read by detailing list
    std::string opt551;  // 551: read by detailing list
    std::string opt554;  // 554: release suffix for which bar-list creation is refused
    bool opt556 = false;  // 556: read by detailing list
    bool opt558 = false;  // 558: read by bar list
    bool opt559 = false;  // 559: read by reports
    std::string opt560;  // 560: read by function-code entry
    int32_t opt561 = 0;  // 561: read by function-code engine
    bool opt563 = false;  // 563: colour names are printed in black
    bool opt564 = false;  // 564: read by bend arithmetic
    bool opt565 = false;  // 565: read by reports
    int32_t opt567 = 0;  // 567: read by function-line parsing
    bool opt568 = false;  // 568: read by estimating list
    bool opt569 = false;  // 569: read by function-code entry
    bool opt572 = false;  // 572: releases ending in "RS_" left out of job totals
    bool opt573 = false;  // 573: read by misc menu and calculators
    bool opt574 = false;  // 574: read by reports
    bool opt575 = false;  // 575: read by detailing list
    bool opt576 = false;  // 576: read by load lists
    std::string opt577;  // 577: read by releases screen
    bool opt578 = false;  // 578: read by function-code entry
    std::string opt579;  // 579: read by detailing list
    std::string opt580;  // 580: read by detailing list
    bool opt581 = false;  // 581: a comment line stops copying fields from the line above
    bool opt585 = false;  // 585: read by detailing list
    bool tagchoicesinnote9 = false;  // 587: tag character and colour choices kept in release note 9
    bool opt590 = false;  // 590: read by detailing list
    bool opt591 = false;  // 591: read by load lists
    std::string opt592;  // 592: read by estimating list
    double opt593 = 0;  // 593: read by bend arithmetic
    bool opt595 = false;  // 595: read by detailing list
    bool opt596 = false;  // 596: read by detailing list
    bool whitegrid = false;  // 597 "Y": white background of the bar-line grid
    bool gridcolorchoice = false;  // 597 "B": the grid colour may be chosen
    bool opt599 = false;  // 599: function-code and CAD option
    bool opt600 = false;  // 600: read by detailing screen
    bool opt605 = false;  // 605: read by next mark
    bool opt606 = false;  // 606: bar-line validation option
    bool opt607 = false;  // 607: read by estimating list
    bool opt608 = false;  // 608: read by detailing list
    std::string opt609;  // 609: read by bar list
    bool opt610 = false;  // 610: read by function-code engine
    bool opt612 = false;  // 612: read by bar-line lengths and checks
    std::string opt613;  // 613: the line, upper case, that the five below come from
    int32_t activecellcolour = 0;  // 613: colour of the active row and cell, -1 none
    bool jobhighlightoff = false;  // 613 "J-1": no highlight on the job master screen
    int32_t jobhighlightshade = 0;  // 613 "JF<n>": its shade 1 to 9
    bool relhighlightoff = false;  // 613 "R-1": no highlight on the releases screen
    int32_t relhighlightshade = 0;  // 613 "RF<n>": its shade 1 to 9
    int32_t opt614 = 0;  // 614: read by bar-line lengths and checks
    std::string opt616;  // 616: function-code text setting
    bool opt617 = false;  // 617: read by bar-line checks

    // Choices of the run that later interpretations keep.
    // The read-only question at start-up was answered Yes: read-only stays on.
    bool readonlyaccepted = false;
    // Line 48 gives the detailing list's weights choice on the first interpretation only.
    bool dethideweights = false;
    // The SQL mirror was on in an earlier interpretation (line 468 sticks).
    bool edbinuseinrun = false;
    // A login to the job tracker failed: line 480 stays off.
    bool jtmloginfailed = false;
};

}  // namespace app
