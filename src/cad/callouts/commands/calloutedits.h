#pragma once
// Erasing the callouts of lines, the zoom that shows a callout, and the
// line tests of call numbers (the redraw is in calloutredo.h).
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"
#include "platform/forms/forms.h"

namespace cad {

// Shows the callout of a call number: the screen hides, the drawing window
// zooms to the entities linked to the call number with a margin (a quarter
// of the extent on each side; more for a callout over 3 times wider than
// high), and the screen comes back (modeless) after the pause in seconds
// (CAD preference line 3 for the row entry). Nothing when CAD preference
// line 27 is "Y" or for a call number below 1; the screen comes back at
// once when nothing linked has an extent.
void zoomcallout(platform::Form& screen, int32_t callno, double pause);
// The same zoom to the rectangle given (no test for an empty one).
void zoomcalloutbypts(platform::Form& screen, double leftx, double topy, double rightx, double bottomy, double pause);

// Erases the callouts of lines first to last of the list (each call
// number once) and detaches their drawing-extras records: only the text
// callout with textcalloutonly (then alsotextparameters forgets its
// format), else every entity and the call number's drawn-item record too.
// donotdeletemainstructure keeps the outline the row entry drew;
// donoteraseleader keeps leaders, still tied to their callout. Gone
// entities are skipped, their records still detached.
void deletecalloutsfromdrawingforlines(const std::vector<datafiles::Barline>& list, int32_t first, int32_t last,
                                       bool textcalloutonly, bool alsotextparameters, bool donotdeletemainstructure,
                                       bool donoteraseleader);

// The index of the first (first true) or last line of the list (lines 1
// on) that holds the call number; 0 when none or for call number 0.
void Lastorfirstlineofcallout(const std::vector<datafiles::Barline>& list, int32_t callno, bool first,
                              int32_t& index);
// A line from the first to the last line of the call number has its callout
// on the drawing; false for call number 0.
bool Iscalloutondrawing(const std::vector<datafiles::Barline>& list, int32_t callno);
// Marks every line from the first to the last line of the call number as
// called out on the drawing, the lines between of other call numbers
// too; nothing for a call number below 1.
void showthiscalltobeondrawing(std::vector<datafiles::Barline>& list, int32_t callno);
// The block of a data row of a large boxed documentation schedule split
// every schedulerowsmax rows (above 4): rows 1 to schedulerowsmax + 1 are
// block 0, each further schedulerowsmax rows the next block. 0 when the
// schedule is not split. A split schedule's blank heading becomes ".".
int32_t inserttextcalloutschedbreaknumber(int32_t sarrayptr);

// The piece number of a range line from the run codes of its structure
// field: the number after the first "RH" (runnumberrh) or "RN"
// (runnumberrn), the other code when the field lacks that one; 0 when it
// has neither or no number follows.
int32_t runnumberrh(const datafiles::Barline& line);
int32_t runnumberrn(const datafiles::Barline& line);
// No line of the list (lines 1 on) with the call number of line index has
// a REQ above 1.
bool allsinglequantity(const std::vector<datafiles::Barline>& list, int32_t index);
// The widest quantity, in digits, among the lines of the list with the
// call number of line index and a quantity of 1 or more; at least 1.
int16_t linessamestructure(const std::vector<datafiles::Barline>& list, int32_t index);

}  // namespace cad
