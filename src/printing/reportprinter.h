#pragma once
// The portrait report printer: a report text file laid out on the print
// preview's document (app::state().printing.preview), 80 columns across
// 8 inches in the bar-list font, one line a row of a sixth of an inch, the
// first line of a page half an inch from the top. A form feed in a line
// ends the page after that line; a page that runs past 9.45 inches ends
// too. A line holding "~~LLLC" is skipped whole.
#include <cstdint>
#include <string>

namespace printing {

// Asks whether to go on (titled with the title), then prints the file on
// the preview's document, at most maxpages pages. Nothing is printed when
// the user declines or the file cannot be read.
void printreportfile(bool ruleeveryline, int16_t ruled, int16_t firstrulerow, const std::string& filename,
                     const std::string& title, int16_t maxpages);
// The same; askfirst off prints without asking, leaveopen keeps the
// document open for more output.
void printtextfile(bool ruleeveryline, int16_t ruled, int16_t firstrulerow, bool askfirst,
                   const std::string& filename, const std::string& title, int16_t maxpages, bool leaveopen);

}  // namespace printing
