#pragma once
// The boxes and rules of the detailing list pages, and the page end. They
// work in the page model of the print primitives (a column is 144 twips, a
// row 180) and read the module state of app::state().printing. Rules inside
// a box go through dlvline and so get the page offsets; the 11x17 and
// 8.5x14 sheets shift their boxes by the sheet offset as well.
#include <cstdint>

namespace printing {

// The sheet offset in columns: settings line 249 on the 11x17 sheet, line
// 315 on the 8.5x14 sheet (both inches), 0 otherwise.
double dlsheetoffset();

// A vertical line at the column plus the page offsets, top to bottom
// (twips).
void dlvline(double column, double top, double bottom);
// The box of row r from the left column (page offsets and sheet offset
// added) to the right column as given, or only its two sides; then the
// heavy frame. The varying straight bars list draws its three blocks.
void dlrowbox(int32_t row, double left, double right, int16_t sidesonly);
void dlrowboxclosed(int32_t row, double left, double right);
// A box from half a row above the row to 180 twips plus extraheight
// below it (page offsets added, no sheet offset), then the heavy frame.
void dlrowboxextra(int32_t row, double left, double right, double extraheight);
// The box of one printed line with the column rules of the layout; a
// short row leaves out the last three dimension columns.
void dllinebox(int32_t row, double left, double right, int16_t& shortrow);
// A chart row box with the chart's column rules.
void dlchartrowbox(int32_t row, double left, double right);
// Box kinds 0 to 3 of the picture and heading blocks, without offsets; any
// other kind draws nothing.
void dlbox(int16_t kind, double row, double left, double right, int16_t& innerrules);
// The heavy frame of a box spanning the whole sheet; nothing for any other
// box. leftedge and rightedge are twips, left and right columns.
void dlframerules(double leftedge, double rightedge, double left, double right, double top, double bottom);
// An ellipse round a printed field: width and start in inches.
void dloval(double row, double width, double start);
// One triangle at the left edge of the row, two for a count of 2 or more.
void dltriangles(int32_t row, int16_t count);

// Ends the page begun: its page number, then a new page. Nothing when no
// page was begun, so two ends in a row start one new page.
void dlendpage();
// Counts the page and prints "Page n" (or "Page ____") at its right
// edge, on the layouts that number their pages.
void printpagenumber();

}  // namespace printing
