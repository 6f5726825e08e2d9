#pragma once
// How much of a bar list's rebar is stock-length bars and how much is not,
// for the weight notes at the end of the printouts.
//
// Stock-length tables by job are not in the program yet: a bar counts as
// stock only by the tag lengths that always mean a stock bar (12000 and
// 18100 units; also 6000, 9000 and 18000 mm straight bars in hard-metric
// jobs), and its weight is the plain line weight.
#include <string>
#include <vector>

#include "datafiles/records.h"

namespace bending {

// Pounds of stock and of non-stock rebar in lines 1 to the end (element 0
// unused); other materials are left out.
void stockweights(const std::string& tablename, const std::vector<datafiles::Barline>& lines, double& stock,
                  double& nonstock, bool withwaste);

// "  Stock Rebar lbs = ...  Non-Stock Rebar lbs = ...  Total Rebar lbs = ..."
// (kilograms in hard-metric jobs with metric lengths); empty unless
// settings line 207 is "Y".
std::string stockweightstext(const std::string& tablename, const std::vector<datafiles::Barline>& lines,
                             bool withwaste);

}  // namespace bending
