#pragma once
// The report text printers: a report text file laid out on the print
// surface in a fixed grid of character columns and of rows a sixth of an
// inch apart (the first line of a page half an inch from the top), each
// after the continue question and the printer dialog.
//
// The file's conventions bind every report writer: leading blanks are
// columns and trailing blanks and NULs never print; a line of nothing but
// blanks, NULs and form feeds takes its row; a form feed anywhere in a line
// ends the page after that line (the next line with text starts the next
// page, so a final form feed adds no page); a page also ends after the
// line that finds the last text below the page's limit; a line holding
// "~~LLLC" is skipped whole. Rule boxes, when asked for, frame every line
// with text from the first rule row on, or every even row (blank or not)
// as a band of two rows.
#include <cstdint>
#include <string>

namespace printing {

// printtextfile asking first and ending the document.
void printreportfile(bool ruleeveryline, int16_t ruled, int16_t firstrulerow, const std::string& filename,
                     const std::string& title, int16_t maxpages);
// The portrait printer: 80 columns across 8 inches from a quarter-inch
// margin, in the bar-list font, at most maxpages pages. With askfirst it
// asks whether to go on (No sets printcancelled) and shows the printer
// dialog (Cancel stops it); with leaveopen the document stays open for the
// caller, who ends it. A file that cannot be read is named in a message
// and nothing is printed. When the document ends with the preview on, the
// preview screen is shown until the user closes it.
void printtextfile(bool ruleeveryline, int16_t ruled, int16_t firstrulerow, bool askfirst,
                   const std::string& filename, const std::string& title, int16_t maxpages, bool leaveopen);
// The wide printer: the caller's columns across widthinches, portrait or
// landscape (a 0.2-inch margin), in the surface's font at fontsize points
// (9.75 for 0). Always asks first and ends the document; No leaves
// printcancelled as it was.
void printjobreport(const std::string& filename, const std::string& title, int16_t maxpages, int16_t columns,
                    float fontsize, bool portrait, float widthinches, bool ruled, int16_t firstrulerow,
                    bool ruleeveryline);

}  // namespace printing
