#pragma once
// The two tag colour choices of a release (a code character and a colour
// name each), kept in note 9 of the release record in its bar list file's
// header when settings line 587 asks for it, and the colour texts the bar
// list printout prints from a row of the release colour table.
//
// Note 9: position 1 the first code character, 2-7 the first colour name
// (blank-padded), 8 blank, 9 the second code character, 10-15 the second
// name. Table fields (releasecolortable()[row][field]): 1 the bar list
// name, 3/5/7 a colour name index, 4/6/8 a code character index, all as
// texts.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// The program-wide release colour table, [row][field] from 1 (element 0
// unused); the bar list printout sizes it to rows 1-30, fields 1-8. Empty
// until then.
std::vector<std::vector<std::string>>& releasecolortable();

// Reading (read non-zero): every row with a name takes fields 3 to 6 from
// its file's note 9. Writing: every row (or only the given row when it is
// not 0) with a name and any of fields 3 to 8 set stores its choices in its
// file's note 9. Nothing when line 587 is off; a row whose file is missing
// is left as it was.
void releasecolorcodetext(int16_t read, int32_t row);

// Fills printout columns 61 to 64, 95 and 96 from the row's fields 3 to 8:
// colour names (a single blank for none) and code characters ("" for none).
void colorcodecolumns(int32_t row, std::vector<std::string>& columns);

}  // namespace tools
