#pragma once
// The estimating list: the weight summary printout of the job reports. A
// run shows the printer dialog, chooses the weight unit and page length,
// asks for the heading date when the settings say so, and lays the totals
// of a weight-totals array out on totals pages of the print preview: a
// heading block, the five class column groups, and the table by size and
// coating category. Positions are columns of 1/10 inch and rows of 1/8
// inch from the page corner (estimatingprint.h).
#include <cstdint>
#include <string>

namespace bending {
class Weighttotalsarray;
}  // namespace bending

namespace exchange {

// The pieces flag of the weight summary (-1 on, 0 off; 0 at start): the
// first column of each class group shows piece counts headed "Qty" instead
// of percentages headed "%". The order and job tracking reports set it
// around their printouts.
int16_t& summarypieces();

// Prints the weight summary of the totals (read only). The heading texts
// print in the left block of the page heading (the job reports pass them
// empty); weightsummary is true in every call; reporttitle names the
// printer dialog and heads the right block; headingline1 and headingline2
// are the left block's first and fifth rows. seventyrowpages makes pages
// of 70 rows; with it and without grandtotalscall the bent classes carry
// check marks. Cancel in the printer dialog prints nothing and leaves
// printcancelled set.
void printestimatinglist(const std::string& headingtext1, const std::string& headingtext2,
                         const std::string& headingtext3, const std::string& drawingtext,
                         const std::string& headingcoating, const std::string& gradetext, bool weightsummary,
                         const std::string& reporttitle, const bending::Weighttotalsarray& weighttotals,
                         const std::string& headingline1, const std::string& headingline2,
                         bool seventyrowpages, bool grandtotalscall);

// Has nothing to release; the job master screen calls it as it unloads.
void estlistunload();

}  // namespace exchange
