#pragma once
// The load list of recently printed tags: one row a tag of the tag list
// (app::state().printing.tagnumbers) with its tag number, quantity, size,
// length, mark, bend type, weight and a small bend picture, 25 tags a page
// (20 with the sign-off rows of settings line 440), under a heading block
// naming the job, the release, the material, the location, the delivery
// and the total weight, with the load code printed large.
//
// Page units: columns in tenths of an inch (x 144 twips), text rows in
// sixths (x 240 twips); loadlistbox alone counts rows in eighths (x 180).
// Every text is bold, 14 points unless given, in the detailing-list font
// (settings line 26; blank keeps the surface's). A failing surface call in
// the primitives goes to the caller; the printout skips it and goes on.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace printing {

// Prints the load list of the tag list into a document of its own, which
// it starts and ends (the caller shows it). The release is changed only
// with the job tracker in use: its last tag number becomes the tag count
// and the header of its bar list file is rewritten. runflag and runweight
// are kept for callers that pass them; only 0 and 0 are used. False when
// nothing was printed: an empty tag list (no document is started), or a
// page state that cannot be, which is reported and stops the printout
// with its document ended.
bool printloadlistreport(const std::vector<datafiles::Barline>& lines, datafiles::Jobrecord& job,
                         datafiles::Releaserecord& release, int16_t runflag = 0, int32_t runweight = 0);

// One text at (column, row): right-aligned (non-zero) it loses its leading
// blanks, in the caller's variable too, and ends at the column. size 0
// keeps 14 points.
void loadlistprintxysize(std::string& text, double column, double row, int16_t rightalign, double size);
void loadlistprintxy(std::string& text, double column, double row, int16_t rightalign);
// The non-blank cells (from 1: tag, quantity, size, bend type, mark,
// length, weight), right-trimmed and right-aligned at the column plus 6,
// 13, 22, 56, 47, 34 and 73 tenths: on paper tag, quantity, size, length,
// mark, bend type, weight.
void printloadlistrow(const std::vector<std::string>& cells, double column, double row);
// The column headings TAG QTY SIZE TYPE MARK LENGTH LBS in their box.
void printloadlistheadings(double column, double row);
// The box round a tag row: 75 tenths wide, from half a row above the row
// to one and a half rows below it. flag has no effect.
void loadlistrowbox(int16_t row, double column, int16_t flag = 0);
// The place of the count-th row of a page: column 3, row firstrow + 2 x
// count. rowsperpage has no effect.
void loadlistrowposition(int16_t count, int16_t& column, int16_t& row, int16_t firstrow, int16_t rowsperpage);
// A box from row (eighths) over rows rows, from the left to the right
// column, reaching half a row beyond both ends.
void loadlistbox(int16_t row, double left, double right, double rows);
// The load code (loadcodetext) at (column, row) in tenths of an inch:
// nothing when blank; small and black when longer than two characters
// and settings line 7 is not 38; else 42-point letters in the load code
// colours (loadcodecolor1 to 3).
void printloadcode(double column, double row);
// The size, from size down by half points, at which the text in bold
// Arial leaves the reserve (1.9 inches when the release has a delivery
// date, else 0) within 6.2 inches. The print font is left at that size.
double fitloadlisttext(const std::string& text, double size, const datafiles::Releaserecord& release);

}  // namespace printing
