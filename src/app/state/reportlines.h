#pragma once
// Fixed-width text reports: each line starts as a line of blanks of the
// report's width and texts are written into it at 1-based columns, cut at
// the line's end so a line never grows; the finished report is written
// whole into the common report file.
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// Writes text into line from column on (a column below 1 counts as 1).
void placetext(std::string& line, int32_t column, std::string_view text);
// Writes text so that its last character stands at lastcolumn; a text that
// has no room before that column starts at column 1.
void placeending(std::string& line, int32_t lastcolumn, std::string_view text);
// The column that centres a text of that length on a line of that width
// (rounded down), at least 1.
int32_t centredcolumn(int32_t width, std::size_t length);

// Replaces the report file (settings' reportfile) with the text, retried
// while the file is busy. A file that cannot be written raises
// platform::Error saying so; the old file is then left as it was.
void writereportfile(const std::string& text);

}  // namespace app
