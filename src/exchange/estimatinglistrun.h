#pragma once
// One run of the weight summary printout: the caller's texts and totals,
// the heading date and page title of the run, and the running row of the
// table, shared by the run with its heading (estimatinglist.cpp) and the
// table (estimatingtable.cpp). Rows of the table are counted from the
// first row under the page heading (estlisttoprow).
#include <cstdint>
#include <string>

namespace bending {
class Weighttotalsarray;
}  // namespace bending

namespace exchange {

struct Estimatinglistrun {
    std::string headingtext1, headingtext2, headingtext3, drawingtext, headingcoating, gradetext;
    std::string reporttitle, headingline1, headingline2;
    const bending::Weighttotalsarray& weighttotals;
    bool seventyrowpages = false;
    bool grandtotalscall = false;

    std::string estlistlistdate;
    std::string estlistpagetitle;
    int16_t row = 0;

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
