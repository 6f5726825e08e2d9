#pragma once
// The page model of the portrait bar list and its primitives. Columns are
// tenths of an inch (x 144 twips) and rows eighths (x 180 twips), both
// real, from the page's left and top; every primitive adds the page's left
// offset (pageleftoffset + style5leftoffset) once. A text takes the bar
// list font (settings lines 26 and 13; 11 point in the unit pricing list).
// During the counting pass of layout 2 nothing is drawn and the page label
// only counts the page. The state they read and keep is the page state of
// app::state().printing. A failing surface call goes to the caller.
#include <cstdint>
#include <string>
#include <vector>

namespace datafiles {
struct Barline;
}  // namespace datafiles

namespace printing {

// The page's left offset in tenths of an inch.
double barlistleftoffset();
// The bar list font's size in points.
double barlistfontsize();

// Prints the text at (column, row), its right edge at the column when
// right-aligned. A right-aligned text loses its leading blanks, in the
// caller's variable too; a feet-inch dimension without its quarter digit
// ("5-06", and a 2-character text without a dash) keeps that digit's room.
// "See special sketch" in a dimension cell prints trimmed, left-aligned.
void printxybarlist(std::string& text, double column, double row, int16_t& rightalign);
// printxybarlist of a text the caller keeps, left-aligned or right-aligned.
void printbarlistat(std::string text, double column, double row, bool right = false);
// The company logo file of settings line 194. False when there is none;
// data stays empty when the file cannot be read or holds no picture.
bool logopicturedata(std::string& data);
// The same for a picture file named with "*" for the company index.
bool picturefiledata(const std::string& name, std::string& data);
// A vertical rule at the column (plus pageleftoffset) from top to bottom (twips).
void printvline(double column, double top, double bottom);
// The box around one row and, with rules, the column rules of the layout.
// The schedules move the box's edges, and the caller's columns with them.
void printrowgrid(int16_t row, double& left, double& right, int16_t rules);
// The frame of a 25-tenths-wide list column, with its rules when asked.
void printcolumnbox(int16_t row, double column, int16_t rules);
// The box of a weight summary row with its four rules.
void printweightrowgrid(int16_t row, double left, double right);
// One row of up to five cells (cells[1..n]) at the base column.
void printcellrow(const std::vector<std::string>& cells, int16_t basecolumn, int16_t row);
// The framed heading row of a list column; headings receives its cells.
void printcolumnheadings(std::vector<std::string>& headings, int16_t basecolumn);
// Where item n (from 1) of the 33-line multi-column list goes.
void columnlistposition(int16_t item, int16_t& columnoffset, int16_t& row);
// Ends the current page's label work: counts the page and prints its bar
// list number or page number; settings line 37 keeps the number printed
// while the run goes on from the next.
void printpagelabel();

// A new preview page numbered page, unless the counting pass runs.
void newpageunlesscounting(int16_t page);
// The style is 2, 3 or 5.
bool isstyletwothreefive();
// The line prints in a bar list: an accessory line or a material line.
bool isaccessoryormaterialline(const datafiles::Barline& line);

}  // namespace printing
