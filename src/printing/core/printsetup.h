#pragma once
// What start-up loads for the printouts: the company header table, the
// printer control codes and the print surface's settings kept for later
// restoring.
#include <string>

namespace printing {

constexpr int companycount = 200;
constexpr int companylines = 5;

// Fills companyheaders (companies 1 to 200, lines 1 to 5) from the first
// of datadrive & "\ZORVA97\DATA\MISC\companyx.TXT" and miscfolder &
// "companyx.TXT" that exists, five lines a company, at most 1000 lines;
// without either, company 1 gets the lines of miscfolder & "comp.TXT".
// A file that cannot be read leaves the rest of the table empty.
void loadcompanytable();
// Fills printercodes. The program prints through the system's printing,
// never with raw control codes, so the table is empty.
void initprintercodes();
// With keep: saves the print surface's paper code, font size, font name
// and copies (savedprintsettings). Without: puts them back, skipping a
// paper code or font size of 0, a blank name and copies below 1, so that a
// restore before any save changes nothing. A step that fails is skipped.
void keepprintsettings(bool keep);

}  // namespace printing
