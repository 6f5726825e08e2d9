#pragma once
// The shop listing by bar type: the tags of the tag list
// (app::state().printing.tagnumbers) grouped by bar class under the type
// rows "Type: Straight", "Type: Heavy", "Type: Light" and "Type: Other",
// then a weight summary by size, two columns of 25 rows a page under an
// order heading block, with "Page n of m". It runs twice: a first pass
// that draws nothing counts the pages, the second prints. The tag list is
// left regrouped, type and summary rows included (summary rows carry class
// 5), which is how later readers of the tag list see it.
//
// Units: columns in tenths of an inch (x 144 twips), rows in eighths (x 180
// twips). Texts are 10.5 points, not bold, in the detailing-list font
// (settings line 26; blank keeps the surface's). The page counter and the
// row count are the bar list printouts' (pagenumber, nostr).
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace printing {

// Prints the shop listing into a document of its own, which it starts and
// ends (the caller shows it). False when nothing was printed: an empty tag
// list (no document is started), or a page state that cannot be, which is
// reported and stops the printout with its document ended.
bool printshoplistingbytype(const std::vector<datafiles::Barline>& lines, const datafiles::Jobrecord& job,
                            const datafiles::Releaserecord& release);

// One text at (column, row), while the printing pass runs; right-aligned
// (non-zero) it ends at the column, measured as it stands.
void shoplistprintxy(std::string& text, double column, double row, int16_t rightalign);
// The non-blank cells (from 1), right-trimmed and right-aligned at the
// column plus 4, 8, 13, 17, 21, 30 and 36 tenths.
void printshoplistrow(const std::vector<std::string>& cells, double column, double row);
// The headings Item Qty Size Bend Mark Length and LBS (KG when weights
// print in kilograms) in their ruled box.
void printshoplistheadings(double column, double row);
// The box round a row, 37 tenths wide; with rules, its column separators.
void shoplistrowbox(int16_t row, double column, bool rules);
// The place of the count-th row of a page: column 3 for the first
// rowspercolumn rows, else column 41; row firstrow + 2 x its place in its
// column.
void shoplistrowposition(int16_t count, int16_t& column, int16_t& row, int16_t firstrow, int16_t rowspercolumn);
// Counts the page and prints "Page n of m" right-aligned at column 76,
// row 1.8.
void printshoplistpagenumber(int16_t pagecount);

}  // namespace printing
