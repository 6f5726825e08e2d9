#pragma once
// The production report: the bar lists of the releases of the chosen jobs
// totalled by imperial bar size (straight and bent, two length breaks and
// seven length classes, one or more bends, tag batches), in tons, pieces
// and linear feet at once, then written as four fixed-width tables. The
// choices come from the job selection screen's kept variables (prod...).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace jobs {

// Columns of the totals table.
enum Productioncolumn : int {
    prodTotal = 1,
    prodStraight,
    prodBent,
    prodUnderbreak1,
    prodBetweenbreaks,
    prodOverbreak2,
    prodClass1,  // to prodClass1 + 6
    prodOnebend = prodClass1 + 7,
    prodMorebends,
    // Batch figures, tons slot and size rows only.
    prodBatches,
    prodLeastbatchtons,
    prodMostbatchtons,
    prodBatchlengthsum,
    prodShortestlength,
    prodLongestlength,
    prodColumns = prodLongestlength,
};

struct Productiontotals {
    // [unit 1 tons, 2 pieces, 3 linear feet][column][size row 1 to 20;
    // row 20 all sizes].
    std::array<std::array<std::array<double, 21>, prodColumns + 1>, 4> t{};
    double& at(int unit, int column, int row) { return t[unit][column][row]; }
    double at(int unit, int column, int row) const { return t[unit][column][row]; }
};

// The six length breaks of the question, as typed and as quarter inches.
struct Productionbreaks {
    std::vector<std::string> parts;  // from 1, untrimmed
    std::array<int32_t, 7> quarters{};  // from 1
};

// The length-break answer read as six rising whole-feet breaks; false
// when it is not.
bool readproductionbreaks(const std::string& answer, Productionbreaks& breaks);
// Adds up every chosen job of the job array (job line n at index n) by the
// kept choices. Opens each job as the current job; the caller puts the
// program back (Keepprogramstate).
void productiontotals(const std::vector<datafiles::Jobrecord>& jobs, const Productionbreaks& breaks,
                      Productiontotals& totals);
// The report file's text: four tables of 75-character CRLF lines.
std::string productionreporttext(const Productiontotals& totals, const Productionbreaks& breaks);

}  // namespace jobs
