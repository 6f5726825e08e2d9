#pragma once
// Call numbers and detailing label numbers of the open bar list.
//
// A callout is tied to its bar lines by a call number: every line carries
// one (callno, 0 for none), the drawn-items table keeps a record per call
// number and the drawing-extras table one per drawn entity, and each drawn
// entity carries its call number in the program's extended data. A new
// call number is always the highest plus 1, so a number no line carries
// any longer is never given out again. The field is 16 bits wide: past
// 32767 no number is given and the user is told (nextcallno).
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"
#include "platform/drawing/automation/cadautomation.h"

namespace cad {

// The highest call number there can be.
inline constexpr int32_t lastcallno = 32767;

// The highest callno of lines 1 on; 0 when none.
void Callnohigh(const std::vector<datafiles::Barline>& lines, int32_t& n);
// The highest detailing label among the plain bar lines (function and
// comment lines left out), each label read by its digits alone ("1B2" is
// 12) within -32000 to 32000; 0 when none.
void Labelnohigh(const std::vector<datafiles::Barline>& lines, int32_t& n);

// The next free call number (Callnohigh + 1). At the last one it shows
// "No more call numbers: ..." and gives false; next is then 0.
bool nextcallno(const std::vector<datafiles::Barline>& lines, int32_t& next);
// Whether count new call numbers fit after the highest; when they do not,
// the user is told as by nextcallno.
bool callnumbersfree(const std::vector<datafiles::Barline>& lines, int32_t count);
// Tells the user no call number is left: the release already uses the
// last one (lastused), or the lines at hand would need numbers past it.
void nocallnumbersleft(bool lastused);
// Gives every line without a call number (0 or less) a new one of its
// own, in line order. When the numbers would run past the last one the
// user is told and no line is changed.
void zassigncallnumberinDarrayifzero(std::vector<datafiles::Barline>& lines);

// Appends to list (from 1) every call number whose drawn structure is the
// entity (handle1 of its drawn-items record, any case, blanks ignored).
// The first match takes a last element of 0; later ones grow the list.
void zcallnolistfromzobj(const platform::automation::Entity& zobj, std::vector<int32_t>& zcallnolist);
// The call number in the entity's extended data, with the library tag it
// carries in rethandle; 0 and "" for an entity without the program's data
// or one that is gone.
int32_t Coval(const platform::automation::Entity& xobj, std::string& rethandle);

}  // namespace cad
