#pragma once
// One run of the weight summary printout: the caller's texts and totals,
// the heading date and page title of the run, and the running row of the
// table, shared by the run with its heading (estimatinglist.cpp) and the
// table (estimatingtable.cpp). Rows of the table are counted from the
// first row under the page heading (estlisttoprow).
#include <cstdint>
#include <string>
#include <vector>

namespace bending {
class Weighttotalsarray;
}  // namespace bending

namespace exchange {

// A whole number as the picture "#,###,###" writes it ("" for 0).
std::string groupedwhole(int32_t value);
// A count as the picture "#####.0" writes it, blanks stripped.
std::string quantitytenths(double value);

struct Estimatinglistrun {
    std::string headingtext1, headingtext2, headingtext3, drawingtext, headingcoating, gradetext;
    std::string reporttitle, headingline1, headingline2;
    const bending::Weighttotalsarray& weighttotals;
    bool seventyrowpages = false;
    bool grandtotalscall = false;

    std::string estlistlistdate;
    std::string estlistpagetitle;
    int16_t row = 0;

    // What every page heading of the run repeats, looked up at the first:
    // the company lines and the logos (whether each file exists, and its
    // picture, empty when it cannot be read).
    struct Headingparts {
        bool ready = false;
        std::vector<std::string> company;
        bool largelogo = false, smalllogo = false;
        std::string largepicture, smallpicture;
    } headingparts;

    // The page title with its unit label, then the page heading.
    void totalspageheading();
    void estlistpageheading();
    // The class names over their groups and the column row under them;
    // advances the running row by 2.
    void classcolumnheadings();
    // Ends the page and starts the next with its heading and class
    // column headings; the running row is then 4.
    void tablepagebreak();
    // The table of the totals under the class column headings.
    void weightsummarytable();
};

}  // namespace exchange
