#pragma once
// The master bundle check list of a release, on landscape pages: one row a
// master bundle of the bundle list (app::state().printing.bundlelist) with
// its size, grade, coating, bent or straight, tags, pieces, weight and
// longest bar, 20 bundles a page, a total row for the control code after
// the last one, and a page heading with the company, the job, the release
// and the control code printed large.
//
// Units: heading texts in tenths of an inch both ways; the column headings
// and bundle rows in sixths of an inch down (x 240 twips); boxes in eighths
// (x 180). A failing surface call in the primitives goes to the caller;
// the printout skips it and goes on.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace printing {

// Prints the check list into a document of its own, which it starts and
// ends (the caller shows it). A bundle entry whose line index is outside
// the lines still counts its tag and pieces. False when there is nothing
// to print (no entries, or no master bundle number above 0): no document
// is started then.
bool bundlechecklist(const std::vector<datafiles::Barline>& lines, const datafiles::Jobrecord& job,
                     const datafiles::Releaserecord& release);

// The eleven column headings at 10 points.
void printmasterbundleheader(double column, double row);
// The non-blank cells (from 1), right-trimmed, at column + their heading
// or row offsets, aligned as their column is.
void printcolumnsrow(const std::vector<std::string>& cells, double column, double row, double size, bool heading);
// One bold text in the detailing-list font (settings line 26; blank keeps
// the surface's): right-aligned it loses its leading blanks, in the
// caller's variable too, and ends at the column.
void bundleprintxy(std::string& text, double column, double row, bool rightalign, double size);
// A box from row (eighths) over count rows, reaching half a row beyond.
void drawboxatlines(double row, double left, double right, double count);

}  // namespace printing
