#pragma once
// The five header lines of the fabricator's companies that the printouts
// head their pages with, and company-specific file names. The table
// (companyheaders, companies 1 to 200) is loaded once at start-up
// (loadcompanytable, printsetup.h); an index outside 1 to 200 stands for
// the single-company header "comp.TXT" of the misc folder, read afresh at
// every call.
#include <cstdint>
#include <string>
#include <vector>

namespace printing {

// Reads miscfolder & "comp.TXT" into lines 1 to 5 (the vector is grown to
// index 5 when shorter), one file line each, as far as the file goes; a
// missing file, or one that still cannot be read after the file routines'
// retries, leaves the lines as they were.
void loadcompheader(std::vector<std::string>& lines);

// Fills lines 1 to 5 with the header of company `companyindex`: from the
// table for 1 to 200, else from "comp.TXT". Line 5 ends before its first
// "!" (what follows is a remark never printed).
void companyheader(std::vector<std::string>& lines, int16_t companyindex);

// The text with every "*" replaced by the open job's company index
// ("LOGO*.BMP" is "LOGO3.BMP" for company 3).
std::string fillstar(const std::string& text);

}  // namespace printing
