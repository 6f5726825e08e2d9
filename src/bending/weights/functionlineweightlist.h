#pragma once
// The list of the bar lines a function line generates, one 78-column line
// each with quantity, size, length, bend type, note and weight, written into
// the report file. The viewing form gives the weights per unit of the
// function line's multipliers, adds a summary line and shows the file; the
// listing form, read back by the estimating list, divides nothing and has
// no summary.
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace bending {

// generatedlines from 1 (element 0 unused). A step that fails leaves its
// field blank. In the viewing form a report file that cannot be written
// is said under the title and nothing is shown; in the listing form that
// failure raises platform::Error, so that no stale file is read back.
void functionlineweightlist(const datafiles::Barline& functionline,
                            const std::vector<datafiles::Barline>& generatedlines, const std::string& title,
                            bool viewing);

}  // namespace bending
