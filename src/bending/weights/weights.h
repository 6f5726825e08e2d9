#pragma once
// Weights of bar lines and of a whole bar list, as the detailing screen
// needs them: the plain weight of one line, the running total and the
// total-weight dialog, and the truck-weight check of a release.
//
// A plain line's weight is a whole number of pounds: pieces times length in
// feet times the material's pounds per unit (per piece for "Q" materials),
// rounded once, at the end. A bar list's total adds those whole pounds; in
// metric length mode the total is kept in kilograms and turned back into
// pounds, as the totals of the reports are.
#include <string>
#include <vector>

#include "bending/marks/linecounts.h"
#include "datafiles/records/records.h"

namespace bending {

// The weight of a line as a plain bar line, in whole pounds (linetotals in
// the job's length unit): 0 for a size the material table does not hold,
// except an accessory line (size ACC), which weighs its acclbs.
double lineweightplain(const datafiles::Barline& line);
// The weight of a line in pounds: a plain line's is lineweightplain; a
// function line weighs nothing, except in estimating mode, where it weighs
// the lines the engine generates from it.
double lineweight(const datafiles::Barline& line);
// As lineweight, writing the normalised function code back into the line
// (a code that names no function goes blank).
double lineweight(datafiles::Barline& line);
// The weight with the lengths in quarter inches (quarterinch) or
// millimetres; the line's code is normalised as for lineweight.
double lineweightcore(datafiles::Barline& line, bool quarterinch);
// lineweight increased by the waste percentage: settings line 67 when it
// is above 0 and not above 99, replaced by the line's size entry of
// markuppersize.txt (the coated column for an epoxy line or release) when
// that entry is not 0. Not rounded.
double lineweightwithwaste(const datafiles::Barline& line);
// 0 straight, 1 heavy bent, 2 light bent.
int bentclass(const datafiles::Barline& line);
// The weight in pounds of lines first..last of a bar list (element 0
// unused), function and comment lines weighing nothing.
double barlistweight(const std::vector<datafiles::Barline>& lines, int first, int last);

// "45,000 lbs = 22.5 tons".
std::string truckweighttext(double pounds);
// Compares the bar list's grand-total weight (the weight-totals array's)
// with the truck weight limit (settings line 253; 0 or less: no check; none
// in estimating mode). Over the limit (equal
// is not) sets tooheavy, sounds the alert and shows "Warning: Release
// exceeds truck weight: " with the weight; with ask the box has OK and
// Cancel (Cancel the default), and Cancel sets cancelled.
void warnreleasetooheavy(const std::vector<datafiles::Barline>& lines, bool& cancelled, bool& tooheavy, bool ask);

// The total weight of a bar list. Silent: nothing is asked or shown and
// weightresult gets the short text ("  1,234 lbs " or, for metric lengths,
// kilograms; trimmed when longer than 7 characters). Otherwise asks for a
// line range and shows the range's weight in pounds, tons, kilograms and
// metric tons under the title "Total Release Weight" and the range.
void totalweightdialog(bool silent, const std::vector<datafiles::Barline>& lines, std::string& weightresult,
                       const std::string& listname);

}  // namespace bending
