#pragma once
// The fixed blocks beside the detailing list's weight summary and totals
// chart: the stock item numbers of a material, the receipt notice, the
// colour-code legend, the mill-test-report flags of the job, and the number
// of rows a totals chart needs. Positions are those of the page model of
// the detailing list; the callers choose where each block stands.
#include <cstdint>
#include <string>

#include "bending/weights/weighttotals.h"

namespace printing {

// The stock item number text of material m (empty when it has none): by
// smooth-bar number, by rebar size (the imperial size when the printout
// converts a metric-size job), or by mesh name.
void stockitemtable(std::string& text, int32_t material);
// The receipt line and the notice to the contractor and steel placer; the
// company line names who must authorise backcharges.
void receiptnoticeblock(const std::string& companyline);
// One line (n = 50, 52, ..., 62) of the colour-code legend at the column.
void colourcodeblock(int32_t n, double column);
// "MTR'S REQUIRED" (job's mtrrequired Y or D) and "DOMESTIC" (D).
void mtrflagsblock();
// Chart rows of the totals: one per material (and coating, with the
// breakout) that has weight, the totals row counted twice.
int32_t chartrowcount(const bending::Weighttotalsarray& totals, bool breakout);

// Material m's size as a chart's row names it: its short name, its size
// text, long name and grade under the detailing list's grade, and whether
// it is rebar (category R).
struct Chartsize {
    std::string shortname, sizetext, longname, grade;
    bool rebar = false;
};
Chartsize chartsize(int32_t material, const std::string& gradetext);

}  // namespace printing
