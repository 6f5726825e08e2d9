#pragma once
// The function-code list and telling function lines from plain bar lines.
//
// Every bar line carries a four-character code field: blank or NONE for a
// plain bar line, otherwise one of the function codes that the engine
// expands into bar lines. The list's entries are fixed by index (1 NONE,
// 2 LINE ... 34 FPAD); the index is what callers dispatch on. The capital
// letters of an entry's code field show the shortest abbreviation a user
// may type; a few fixed abbreviations override the first-match rule.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace functioncodes {

inline constexpr int16_t functioncodecount = 34;
inline constexpr int16_t fcnnone = 1;
inline constexpr int16_t fcnlinecode = 2;
inline constexpr int16_t fcngrid = 3;
inline constexpr int16_t fcnvary = 4;
inline constexpr int16_t fcndnut = 5;
inline constexpr int16_t fcncirc = 6;
inline constexpr int16_t fcnradi = 7;
inline constexpr int16_t fcnsprl = 8;
inline constexpr int16_t fcnmesh = 9;
inline constexpr int16_t fcnrti = 10;
inline constexpr int16_t fcnrtis = 11;
inline constexpr int16_t fcncti = 12;
inline constexpr int16_t fcnctis = 13;
inline constexpr int16_t fcn3rt = 14;
inline constexpr int16_t fcn3rts = 15;
inline constexpr int16_t fcnbdt = 16;
inline constexpr int16_t fcnbdts = 17;
inline constexpr int16_t fcncolv = 18;
inline constexpr int16_t fcnelli = 29;
inline constexpr int16_t fcnmlen = 22;
inline constexpr int16_t fcnocta = 23;
inline constexpr int16_t fcncmuv = 24;
inline constexpr int16_t fcnhexa = 27;
inline constexpr int16_t fcngrix = 21;
inline constexpr int16_t fcnbeam = 19;
inline constexpr int16_t fcnpanl = 20;
inline constexpr int16_t fcnmacr = 25;
inline constexpr int16_t fcncomment = 26;
inline constexpr int16_t fcnrang = 28;
inline constexpr int16_t fcndrpr = 30;
inline constexpr int16_t fcncolm = 31;
inline constexpr int16_t fcnfcon = 32;
inline constexpr int16_t fcnstif = 33;
inline constexpr int16_t fcnfpad = 34;

// The text of list entry 1 to 34 ("RTi : RECTANGULAR TIE (NOT SEISMIC)");
// entry 28 (RANG) is empty outside the CAD edition. "" outside 1 to 34.
std::string functioncodetext(int16_t index);
// Fills the program-wide list (state().functioncodes.functioncodes,
// entries 1 to 34) once the CAD-edition flag is known.
void fcncodelist();

// The index of the entry that a typed text abbreviates (any prefix of the
// whole entry text), with the fixed abbreviations FC, CO, GR, B, C, R (CAD
// edition only) and E; a blank text gives 1 (NONE); 0 when none.
int16_t functioncodefromabbrev(const std::string& text);
// Looks a code up: code becomes its trimmed, upper-cased form and then,
// when it names an entry, that entry's four-character code ("RTI ",
// "C   "); index is the entry's position, 0 for a text that names none
// (left as trimmed and upper-cased). A blank code gives 1 and stays blank.
void findfunctioncode(std::string& code, int16_t& index);

// The line's code names an entry other than NONE (the comment code C
// counts); a code that names no entry is no function code. The line is
// not changed.
bool isfunctionline(const datafiles::Barline& line);
// Not for PANL, DRPR, COLM, FCON or STIF lines; otherwise the line carries
// an expanded comment or its code is C.
bool iscommentline(const datafiles::Barline& line);
// Inputs 1 to 49 are all 0 (input 0 is not looked at).
bool functioninputsempty(const datafiles::Barline& line);

// The code text, trimmed and upper-cased, is COLM / DRPR.
bool iscolmline(const std::string& code);
bool isdrprline(const std::string& code);

// Tests on a list index.
bool isbeamfunction(int16_t index);
bool ispanlfunction(int16_t index);
bool isbeamorpanlfunction(int16_t index);
bool isdrprfunction(int16_t index);
bool iscolmfunction(int16_t index);
bool isfconfunction(int16_t index);
bool isstiffunction(int16_t index);
bool isfpadfunction(int16_t index);
// The structure families: BEAM, PANL, DRPR, COLM, FCON, STIF and FPAD.
bool isstructurefunction(int16_t index);
// A structure family or RANG (a grid over a drawn outline).
bool isstructureorrang(int16_t index);

// Cuts a line loose from the drawing and its function group: call number,
// callout flag and group 0, entity handle blank; withfab also blanks the F
// field and zeroes the REL value. A structure line's draw option (input 49,
// PANL's input 47) goes to 0, so a copied or detached structure is not
// drawn again by itself.
void clearlinelinks(datafiles::Barline& line, bool withfab);

}  // namespace functioncodes
