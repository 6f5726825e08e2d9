#pragma once
// Small settings files and release-name tests:
//   - the per-computer file "c:\ZORVA97\system\parmsOS.txt" (always drive
//     C:, never written by the program): line 31 switches on the alternate
//     bar-size set, lines 32 to 43 name its twelve sizes (values from
//     column 41);
//   - the plot-scale calculator's "parmscalecalc.TXT" in the SYSTEM folder:
//     12 lines, seven texts as typed and five "T"/"F" flags;
//   - whether a release is an "RS_" release or an estimate;
//   - the program title of message boxes.
#include <cstdint>
#include <string>

namespace datafiles {

// The per-computer settings file.
std::string parmsospath();
// Reads parmsOS.txt (up to 200 lines, each held as 100 characters): sets
// altsizeset (line 31 "Y" at column 41, or settings line 312 holding 101
// or 102) and altsizelist (1 to 12), and lastline to the number of the
// last non-blank line read. A missing file changes nothing. A file that
// cannot be read goes to the caller (platform::Error).
void readparmsos(int16_t& lastline);

// The plot-scale calculator's settings file in the SYSTEM folder.
std::string scalecalcparmspath();
// The calculator's fields, as the file keeps them (lines 1 to 12).
struct Scalecalcparms {
    std::string paperwidth;
    std::string paperlength;
    std::string sidemargin;
    std::string topmargin;
    std::string titleblockwidth;
    std::string nominalscale;
    std::string scalefactor;
    bool portrait = false;
    bool landscape = false;
    bool ignoremargins = false;
    bool titleblockside = false;
    bool titleblocktop = false;
};
// Replaces parmscalecalc.TXT. A failing write is retried for the file
// routines' bound, then the user is told and the file is as it was; false
// then.
bool writescalecalcparms(const Scalecalcparms& parms);
// When the file exists: the seven texts from lines 1 to 7, and each flag
// whose line 8 to 12 is exactly "T" set true; other flags, lines beyond
// the file's end, and everything when the file is missing or cannot be
// read, keep the caller's values.
void readscalecalcparms(Scalecalcparms& parms);

// The stock-and-lap folder of the data drive (no trailing backslash),
// made when missing.
std::string stocklapdatafolder();

// Settings line 572 is on and the text, trimmed and upper-cased, ends
// with "RS_".
bool isrsrelease(const std::string& text);
// The text, trimmed and upper-cased, is "EST".
bool isestimatefile(const std::string& text);

// "DorozAZU" in the CAD edition, "ZORVA 97" otherwise.
std::string programtitle();

}  // namespace datafiles
