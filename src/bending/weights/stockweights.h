#pragma once
// How much of a bar list's rebar is stock-length bars and how much is not,
// for the weight notes at the end of the printouts, and the weight totals
// of a list's rebar or of its stock-length bars alone.
//
// A bar is stock when the bundling table lists its tag length for its size
// (isstocklengthbar), or by the tag lengths that always mean a stock bar
// (12000 and 18100 units; also 6000, 9000 and 18000 mm straight bars in
// hard-metric jobs).
#include <string>
#include <vector>

#include "bending/weights/weighttotals.h"
#include "datafiles/records/records.h"

namespace bending {

// Pounds of stock and of non-stock rebar in lines 1 to the end (element 0
// unused), with the waste allowance when withwaste; other materials are
// left out.
void stockweights(const std::string& tablename, const std::vector<datafiles::Barline>& lines, double& stock,
                  double& nonstock, bool withwaste);

// "  Stock Rebar lbs = ...  Non-Stock Rebar lbs = ...  Total Rebar lbs = ..."
// (kilograms in hard-metric jobs with metric lengths); empty unless
// settings line 207 is "Y".
std::string stockweightstext(const std::string& tablename, const std::vector<datafiles::Barline>& lines,
                             bool withwaste);

// The weight totals of the list's rebar lines only; with stockonly, of its
// stock-length bars by the "default" bundling table.
void weighttotalsbundled(const std::vector<datafiles::Barline>& lines, Weighttotalsarray& totals,
                         bool stockonly);

}  // namespace bending
